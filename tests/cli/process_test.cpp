// koberlin-cli as a script sees it: arguments, standard streams and the exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string out;
};

// Runs koberlin-cli with `args` (already quoted for the shell) and `input` on standard
// input, standard error merged into the output.
Outcome RunCli(const std::string& args, const std::string& input = "") {
  const std::string command =
      "printf '" + input + "' | '" + std::string(KOBERLIN_CLI) + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CliProcess, TsvOfSeveralEntriesWithAnOverflow) {
  const Outcome r = RunCli("--from gamma --tsv '0.2 + j0.3' 1e39 0");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "0.2 + j0.3\t59.589 + j41.096 ohms\t8.861 dB + <56.310 degs\t2.128 + <56.310 degs\t\n"
            "1e39\t\t\t\tFloating point overflow.\n"
            "0\t50.000 + j0 ohms\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n");
}

TEST(CliProcess, ReadsEntriesFromStandardInput) {
  const Outcome r = RunCli("--from vswr --z0 75 --tsv", "2\\n3 < 90\\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0.333 + j0\t150.000 + j0 ohms\t9.542 dB + <0 degs\t2\t\n"
            "-0.000 + j0.500\t45.000 + j60.000 ohms\t6.021 dB + <90.000 degs\t3 < 90\t\n");
}

TEST(CliProcess, ExitStatusesAndUsage) {
  struct Case {
    const char* args;
    int status;
    const char* starts_with;
  } const cases[] = {
      {"--from rl 30", 0, "Reflection Coefficient: 0.032 + j0\n"},
      {"--from db 30", 2, "koberlin-cli: unknown mode 'db' (use gamma, rl, vswr or z)\n\nusage:"},
      {"--from rl --bogus 30", 2, "koberlin-cli: unknown option '--bogus'\n\nusage:"},
      {"30", 2, "koberlin-cli: missing --from MODE\n\nusage:"},
      {"--help", 0, "usage: koberlin-cli --from MODE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out.rfind(c.starts_with, 0), 0U) << r.out;
  }
}

}  // namespace
