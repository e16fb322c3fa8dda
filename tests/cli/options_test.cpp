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
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.z0, c.z0);
    EXPECT_EQ(o.tsv, c.tsv);
    EXPECT_EQ(o.values, c.values);
  }
}

TEST(ParseOptions, RejectsWhatCannotRun) {
  const std::vector<std::string> bad[] = {
      {},                                        // no mode
      {"30"},                                    // still no mode
      {"--from"},                                // mode without its value
      {"--from", "db", "30"},                    // unknown mode
      {"--from", "rl", "--z0"},                  // Z0 without its value
      {"--from", "rl", "--verbose", "30"},       // unknown option
      {"--from", "rl", "--tsv=yes"},             // a switch with a value
      {"--from", "rl", "--header"},              // field names belong to the tab-separated form
      {"--touchstone", "a.s1p", "--from", "z"},  // two inputs at once
      {"--touchstone", "a.s1p", "--z0", "75"},   // each file gives its own references
      {"--touchstone"},                          // no file
      {"--touchstone", "-", "--ports", "0"},     // no ports
      {"--touchstone", "-", "--ports", "2x"},    // not a count
      {"--from", "z", "--ports", "2"},           // ports of no file
      {"--from", "z", "--smith"},                // a chart without its file
      {"--from", "z", "--smith="},               // an empty file name
      {"--from", "z", "--smith", "-"},           // standard output already holds the results
  };
  for (const auto& args : bad) EXPECT_THROW(ParseOptions(args), UsageError);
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
