# Cross-compiling for 64-bit ARM Linux with Debian's aarch64-linux-gnu compilers and the
# arm64 libraries installed beside the native ones (dpkg --add-architecture arm64).
# Whatever the build runs for the target (GoogleTest's listing of the test cases at build
# time, and ctest) goes through qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# Libraries and CMake packages from the arm64 multiarch folders (/usr/lib/aarch64-linux-gnu),
# and pkg-config reads the arm64 .pc files only; headers are shared with the host.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
