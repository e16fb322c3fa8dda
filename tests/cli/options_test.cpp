#include "cli/options.h"

#include <gtest/gtest.h>

namespace koberlin::cli {
namespace {

TEST(ParseOptions, AcceptsEveryModeAndForm) {
  struct Case {
    std::vector<std::string> args;
    TCalcMode mode;
    std::string z0;
    bool tsv;
    std::vector<std::string> values;
  } const cases[] = {
      {{"--from", "gamma", "0.2 + j0.3"}, cmReflCoeff, "50", false, {"0.2 + j0.3"}},
      {{"--from=rl", "--tsv", "30", "-30 < -124"}, cmReturnLoss, "50", true, {"30", "-30 < -124"}},
      {{"--z0", "75 - j5", "--from", "vswr"}, cmVSWR, "75 - j5", false, {}},
      {{"--from", "z", "--z0=", "--", "--5"}, cmImpedance, "", false, {"--5"}},
      // a dash and then a digit, ".", a blank or an imaginary marker starts a negative
      // entry, and "-" alone is a value too
      {{"--from", "rl", "-.5", "-j3", "-30", "- 30", "-"},
       cmReturnLoss,
       "50",
       false,
       {"-.5", "-j3", "-30", "- 30", "-"}},
      {{"-i2", "--from", "gamma", "-J1", "-I4", "-\t7", "-30 < -124"},
       cmReflCoeff,
       "50",
       false,
       {"-i2", "-J1", "-I4", "-\t7", "-30 < -124"}},
      {{"--z0", "-30", "--from", "z", "--", "-t"}, cmImpedance, "-30", false, {"-t"}},
  };
  for (const Case& c : cases) {
    std::string row;
    for (const std::string& arg : c.args) row += " [" + arg + "]";
    SCOPED_TRACE("arguments" + row);
    Options o;
    try {
      o = ParseOptions(c.args);
    } catch (const UsageError& e) {
      ADD_FAILURE() << "refused: " << e.what();
      continue;
    }
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.z0, c.z0);
    EXPECT_EQ(o.tsv, c.tsv);
    EXPECT_EQ(o.values, c.values);
  }
}

TEST(ParseOptions, RejectsWhatCannotRun) {
  // The whole reason, so that a command line refused for another fault than its own fails.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{}, "missing --from MODE or --touchstone FILE"},
      {{"30"}, "missing --from MODE or --touchstone FILE"},
      {{"--from"}, "option --from needs a value"},
      {{"--from", "db", "30"}, "unknown mode 'db' (use gamma, rl, vswr or z)"},
      {{"--from", "rl", "--z0"}, "option --z0 needs a value"},
      {{"--from", "rl", "--verbose", "30"}, "unknown option '--verbose'"},
      {{"--from", "rl", "--tsv=yes"}, "unknown option '--tsv=yes'"},
      // field names belong to the tab-separated form, also of Touchstone files
      {{"--from", "rl", "--header"}, "--header needs --tsv"},
      {{"--touchstone", "a.s1p", "--header"}, "--header needs --tsv"},
      {{"--touchstone", "a.s1p", "--from", "z"}, "--from and --touchstone exclude each other"},
      {{"--touchstone", "a.s1p", "--z0", "75"},
       "--z0 does not apply to Touchstone files: each gives its own"},
      {{"--touchstone"}, "option --touchstone needs a value"},
      {{"--touchstone", "-", "--ports", "0"}, "--ports needs a whole number of 1 or more, not '0'"},
      {{"--touchstone", "-", "--ports", "2x"},
       "--ports needs a whole number of 1 or more, not '2x'"},
      {{"--touchstone", "-", "--ports="}, "--ports needs a whole number of 1 or more, not ''"},
      {{"--from", "z", "--ports", "2"}, "--ports goes with --touchstone"},
      {{"--from", "z", "--smith"}, "option --smith needs a value"},
      {{"--from", "z", "--smith="}, "--smith needs a file name"},
      // standard output already holds the results
      {{"--from", "z", "--smith", "-"}, "--smith needs a file name"},
      // a second value would silently win over the first
      {{"--from", "z", "--from", "rl"}, "option --from may be given only once"},
      {{"--from=z", "--from=z"}, "option --from may be given only once"},
      {{"--from", "z", "--z0", "50", "--z0=75"}, "option --z0 may be given only once"},
      {{"--from", "z", "--smith", "a.svg", "--smith", "b.svg"},
       "option --smith may be given only once"},
      {{"--touchstone", "-", "--ports", "1", "--ports", "2"},
       "option --ports may be given only once"},
      // a dash and a letter is a mistyped option, not a value
      {{"--from", "z", "-t"}, "unknown option '-t'"},
      {{"--from", "z", "-help"}, "unknown option '-help'"},
      {{"--from", "z", "-x30"}, "unknown option '-x30'"},
      // standard input can be read through once only
      {{"--touchstone", "-", "--ports", "1", "-"}, "standard input ('-') may be given only once"},
      {{"--touchstone", "-", "--touchstone", "-", "--ports", "1"},
       "standard input ('-') may be given only once"},
  };
  for (const Case& c : cases) {
    std::string row;
    for (const std::string& arg : c.args) row += " [" + arg + "]";
    SCOPED_TRACE("arguments" + row);
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << "accepted, expected \"" << c.message << "\"";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ParseOptions, TouchstoneFilesFromTheOptionAndTheArguments) {
  const Options o = ParseOptions({"a.s1p", "--touchstone", "b.s2p", "--tsv", "--ports=3", "-"});
  EXPECT_EQ(o.touchstone_files, (std::vector<std::string>{"b.s2p", "a.s1p", "-"}));
  EXPECT_TRUE(o.values.empty());
  EXPECT_EQ(o.ports, 3U);
  EXPECT_TRUE(o.tsv);
}

TEST(ParseOptions, HelpAndVersionNeedNoMode) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"-h"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

TEST(ParseOptions, HeaderAndExtras) {
  const Options o = ParseOptions({"--extras", "--from", "z", "--header", "--tsv"});
  EXPECT_TRUE(o.extras);
  EXPECT_TRUE(o.header);
  EXPECT_FALSE(ParseOptions({"--from", "z"}).extras);
}

TEST(ParseOptions, SmithChartFile) {
  EXPECT_EQ(ParseOptions({"--from", "z", "--smith", "loads.svg", "50"}).smith, "loads.svg");
  EXPECT_EQ(ParseOptions({"--smith=-30.svg", "--from", "z"}).smith, "-30.svg");
  EXPECT_EQ(ParseOptions({"--from", "z", "50"}).smith, "");
}

}  // namespace
}  // namespace koberlin::cli
