// The owner of the test programs' precompiled header (tests/CMakeLists.txt): a program of
// no tests, whose main is GoogleTest's.
