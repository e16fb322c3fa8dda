#include "cli/uncertainty_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "matching/mismatch_uncertainty.h"
#include "tests/support/memory_streams.h"
#include "text/excerpt.h"
#include "text/shortest_decimal.h"

namespace koberlin::cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;

  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "status " << o.status << "\n--- out\n" << o.out << "--- err\n" << o.err;
  }
};

// The command line as parsed, standard input handed out in pieces that split its lines.
Outcome RunCli(const std::vector<std::string>& args, const std::string& input = "",
               int fail_at = 0) {
  io::test::StringInput in(input, 5);
  io::test::StringOutput out(fail_at), err;
  const int status = RunUncertainty(ParseOptions(args), in, out, err);
  return {status, out.text, err.text};
}

// A scratch folder of its own, the working folder for the test's run.
class UncertaintyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("koberlin_uncertainty_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  static void File(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

// The power meters' application notes of tests/matching/mismatch_uncertainty_test.cpp, now
// through the command line: Bird's source of VSWR 1.50 into a sensor of 1.20, and
// Agilent's reference and sensor of 1.05 each. The numbers are the library's to the bit.
TEST(UncertaintyRun, ApplicationNotesThroughTheCommandLine) {
  EXPECT_EQ(RunCli({"--from", "vswr", "--uncertainty-with", "1.2", "1.5"}),
            (Outcome{0,
                     "Entry:                  1.5\n"
                     "Other Port:             1.2\n"
                     "Upper Limit:            0.157 dB\n"
                     "Lower Limit:            -0.159 dB\n"
                     "Mismatch Loss:          0.177 dB\n"
                     "Other Mismatch Loss:    0.036 dB\n",
                     ""}));
  struct Case {
    const char *entry, *other;
  } const cases[] = {{"1.5", "1.2"}, {"1.05", "1.05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " and " + c.other);
    const matching::MismatchUncertainty figures = matching::WorkOutMismatchUncertainty(
        VSWRToGamma(ParseEntry(c.entry)), VSWRToGamma(ParseEntry(c.other)),
        matching::Phases::kUnknown);
    std::string row = std::string(c.entry) + "," + c.other;
    for (const Real6& value :
         {figures.product, figures.upper, figures.lower, figures.source_loss, figures.load_loss}) {
      row += ",";
      AppendShortestDecimal(value, row);
    }
    EXPECT_EQ(RunCli({"--from=vswr", "--csv", "--uncertainty-with", c.other, c.entry}),
              (Outcome{0,
                       "entry,other,gamma_product,upper_limit_db,lower_limit_db,"
                       "mismatch_loss_db,other_mismatch_loss_db,mismatch_error_db,"
                       "mismatch_factor_db,error\r\n" +
                           row + ",,,\r\n",
                       ""}));
  }
}

TEST(UncertaintyRun, TypedEntries) {
  const std::string aligned =  // Gs Gl = -0.25: the error on the upper limit
      "Upper Limit:            1.938 dB\n"
      "Lower Limit:            -2.499 dB\n"
      "Mismatch Loss:          1.249 dB\n"
      "Other Mismatch Loss:    1.249 dB\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    Outcome expected;
  } const cases[] = {
      {"gamma carries its phase: the error and the factor too, entries read from input",
       {"--from", "gamma", "--uncertainty-with", "j0.5"},
       "j0.5\n0.3 - j0.4\n",
       {0,
        "Entry:                  j0.5\n"
        "Other Port:             j0.5\n" +
            aligned +
            "Mismatch Error:         1.938 dB\n"
            "Mismatch Factor:        -4.437 dB\n"
            "\n"
            "Entry:                  0.3 - j0.4\n"
            "Other Port:             j0.5\n" +
            aligned +
            "Mismatch Error:         -1.788 dB\n"
            "Mismatch Factor:        -0.711 dB\n",
        ""}},
      {"a return loss is a magnitude, whatever angle it is typed with",
       {"--from", "rl", "--uncertainty-with", "6.0206 < 90", "6.0206 < 90"},
       "",
       {0,
        "Entry:                  6.0206 < 90\n"
        "Other Port:             6.0206 < 90\n"
        "Upper Limit:            1.938 dB\n"
        "Lower Limit:            -2.499 dB\n"
        "Mismatch Loss:          1.249 dB\n"
        "Other Mismatch Loss:    1.249 dB\n",
        ""}},
      {"impedances against the same Z0, as numbers",
       {"--from", "z", "--z0", "75", "--json", "--uncertainty-with", "50", "75", "37.5"},
       "",
       {0,
        "{\"entry\":\"75\",\"other\":\"50\",\"gamma_product\":0,\"upper_limit_db\":0,"
        "\"lower_limit_db\":0,\"mismatch_loss_db\":0,\"other_mismatch_loss_db\":0.177287669604,"
        "\"mismatch_error_db\":0,\"mismatch_factor_db\":-0.177287669604,\"error\":null}\n"
        "{\"entry\":\"37.5\",\"other\":\"50\",\"gamma_product\":0.0666666666666,"
        "\"upper_limit_db\":0.5605744720115,\"lower_limit_db\":-0.599264467549,"
        "\"mismatch_loss_db\":0.511525224475,\"other_mismatch_loss_db\":0.177287669604,"
        "\"mismatch_error_db\":-0.599264467549,\"mismatch_factor_db\":-0.0895484265302,"
        "\"error\":null}\n",
        ""}},
      {"an entry that fails is said after its block; the others go on",
       {"--from", "gamma", "--uncertainty-with", "0.5", "1e20", "0"},
       "",
       {1,
        "Entry:                  1e20\n"
        "Other Port:             0.5\n"
        "Error:                  Floating point overflow.\n"
        "\n"
        "Entry:                  0\n"
        "Other Port:             0.5\n"
        "Upper Limit:            0 dB\n"
        "Lower Limit:            0 dB\n"
        "Mismatch Loss:          0 dB\n"
        "Other Mismatch Loss:    1.249 dB\n"
        "Mismatch Error:         0 dB\n"
        "Mismatch Factor:        -1.249 dB\n",
        "koberlin-cli: 1e20: Floating point overflow.\n"}},
      {"numbers leave the failed entry's empty, and say nothing on standard error",
       {"--from", "gamma", "--csv", "--uncertainty-with", "0.5", "x"},
       "",
       {0,
        "entry,other,gamma_product,upper_limit_db,lower_limit_db,mismatch_loss_db,"
        "other_mismatch_loss_db,mismatch_error_db,mismatch_factor_db,error\r\n"
        "x,0.5,0,0,0,0,1.249387366084,0,-1.249387366084,\r\n",
        "koberlin-cli: warning: x: holds no number; reads as 0\n"}},
      {"--strict refuses a guessed entry, and a guessed other port before any",
       {"--from", "gamma", "--strict", "--csv", "--uncertainty-with", "0.5", "12k"},
       "",
       {1,
        "entry,other,gamma_product,upper_limit_db,lower_limit_db,mismatch_loss_db,"
        "other_mismatch_loss_db,mismatch_error_db,mismatch_factor_db,error\r\n"
        "12k,0.5,,,,,,,,'k' is not read\r\n",
        ""}},
      {"a guessed other port with --strict",
       {"--from", "gamma", "--strict", "--uncertainty-with", "0.5 ohm", "0.1"},
       "",
       {2, "", "koberlin-cli: --uncertainty-with '0.5 ohm': 'ohm' is not read\n"}},
      {"and without: said once",
       {"--from", "vswr", "--json", "--uncertainty-with", "2:1", "1"},
       "",
       {0,
        "{\"entry\":\"1\",\"other\":\"2:1\",\"gamma_product\":0,\"upper_limit_db\":0,"
        "\"lower_limit_db\":0,\"mismatch_loss_db\":0,\"other_mismatch_loss_db\":0.511525224475,"
        "\"mismatch_error_db\":null,\"mismatch_factor_db\":null,\"error\":null}\n",
        "koberlin-cli: warning: --uncertainty-with '2:1': ':1' is not read\n"}},
      {"a line too long is not echoed; its message shows its start",
       {"--from", "gamma", "--uncertainty-with", "0.5"},
       std::string((1 << 20) + 1, '7') + "\n0\n",
       {1,
        "Entry:                  \n"
        "Other Port:             0.5\n"
        "Error:                  line too long\n"
        "\n"
        "Entry:                  0\n"
        "Other Port:             0.5\n"
        "Upper Limit:            0 dB\n"
        "Lower Limit:            0 dB\n"
        "Mismatch Loss:          0 dB\n"
        "Other Mismatch Loss:    1.249 dB\n"
        "Mismatch Error:         0 dB\n"
        "Mismatch Factor:        -1.249 dB\n",
        "koberlin-cli: " + Excerpt(std::string(1 << 20, '7')) + ": line too long\n"}},
      {"an other port that fails leaves nothing to work out",
       {"--from", "gamma", "--uncertainty-with", "1e40", "0.1"},
       "",
       {1, "", "koberlin-cli: --uncertainty-with '1e40': Floating point overflow.\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunCli(c.args, c.input), c.expected);
  }
}

constexpr const char* kTableHeader =
    "Frequency (Hz)  Upper Limit  Lower Limit  Mismatch Loss  Other Mismatch Loss  "
    "Mismatch Error  Mismatch Factor  Error\n";

// Two ports at three frequencies: Gs Gl real and positive (the lower limit), -|Gs||Gl|
// (the upper one), and in between; the second file in other units and form.
constexpr const char* kSource = "# MHz S RI R 50\n100 0.2 0\n200 0 0.5\n300 0.3 -0.4\n";
constexpr const char* kLoad = "! sensor\n# GHz S MA R 50\n0.1 0.5 0\n0.2 0.5 90\n0.3 0.6 -30\n";

TEST_F(UncertaintyFiles, TwoFilesInEachForm) {
  File("a.s1p", kSource);
  File("b.s1p", kLoad);
  EXPECT_EQ(RunCli({"--touchstone", "a.s1p", "--uncertainty-with", "b.s1p"}),
            (Outcome{0,
                     std::string(kTableHeader) +
                         "100000000       0.828 dB     -0.915 dB    0.177 dB       1.249 dB    "
                         "         -0.915 dB       -0.512 dB\n"
                         "200000000       1.938 dB     -2.499 dB    1.249 dB       1.249 dB    "
                         "         1.938 dB        -4.437 dB\n"
                         "300000000       2.279 dB     -3.098 dB    1.249 dB       1.938 dB    "
                         "         0.078 dB        -3.266 dB\n",
                     ""}));
  const std::string numbers[] = {
      "\"frequency_hz\":100000000,\"gamma_product\":0.1,\"upper_limit_db\":0.827853703167,"
      "\"lower_limit_db\":-0.915149811217,\"mismatch_loss_db\":0.177287669604,"
      "\"other_mismatch_loss_db\":1.249387366084,\"mismatch_error_db\":-0.915149811217,"
      "\"mismatch_factor_db\":-0.511525224471,",
      "\"frequency_hz\":200000000,\"gamma_product\":0.25,\"upper_limit_db\":1.938200260161,"
      "\"lower_limit_db\":-2.49877473217,\"mismatch_loss_db\":1.249387366084,"
      "\"other_mismatch_loss_db\":1.249387366084,\"mismatch_error_db\":1.938200260161,"
      "\"mismatch_factor_db\":-4.43697499233,",
      "\"frequency_hz\":300000000,\"gamma_product\":0.3,\"upper_limit_db\":2.278867046145,"
      "\"lower_limit_db\":-3.09803919972,\"mismatch_loss_db\":1.249387366084,"
      "\"other_mismatch_loss_db\":1.938200260165,\"mismatch_error_db\":0.0784625298137,"
      "\"mismatch_factor_db\":-3.266050156064,"};
  std::string json;
  for (const std::string& row : numbers) json += "{" + row + "\"error\":null}\n";
  // The other file from standard input.
  EXPECT_EQ(RunCli({"--touchstone", "a.s1p", "--json", "--uncertainty-with", "-"}, kLoad),
            (Outcome{0, json, ""}));
  // CSV holds the same numbers, in the same order, the file from standard input.
  EXPECT_EQ(RunCli({"--touchstone", "-", "--csv", "--uncertainty-with", "b.s1p"}, kSource).out,
            "frequency_hz,gamma_product,upper_limit_db,lower_limit_db,mismatch_loss_db,"
            "other_mismatch_loss_db,mismatch_error_db,mismatch_factor_db,error\r\n"
            "100000000,0.1,0.827853703167,-0.915149811217,0.177287669604,1.249387366084,"
            "-0.915149811217,-0.511525224471,\r\n"
            "200000000,0.25,1.938200260161,-2.49877473217,1.249387366084,1.249387366084,"
            "1.938200260161,-4.43697499233,\r\n"
            "300000000,0.3,2.278867046145,-3.09803919972,1.249387366084,1.938200260165,"
            "0.0784625298137,-3.266050156064,\r\n");
}

// Files that do not go together: the rows before the fault, then the fault at its line.
TEST_F(UncertaintyFiles, FilesThatDoNotAgree) {
  File("a.s1p", kSource);
  const std::string rows[] = {
      "100000000       0.828 dB     -0.915 dB    0.177 dB       1.249 dB             -0.915 dB "
      "      -0.512 dB\n",
      "200000000       1.938 dB     -2.499 dB    1.249 dB       1.249 dB             1.938 dB  "
      "      -4.437 dB\n",
      "300000000       2.279 dB     -3.098 dB    1.249 dB       1.938 dB             0.078 dB  "
      "      -3.266 dB\n"};
  struct Case {
    const char* what;
    std::string other;
    std::string out;
    std::string err;
  } const cases[] = {
      {"another frequency", "# GHz S MA R 50\n0.1 0.5 0\n0.25 0.5 90\n", rows[0],
       "koberlin-cli: b.s1p:3: frequency 250000000 Hz does not match a.s1p:3 (200000000 Hz)\n"},
      {"a lower one", "# GHz S MA R 50\n0.1 0.5 0\n0.15 0.5 90\n", rows[0],
       "koberlin-cli: b.s1p:3: frequency 150000000 Hz does not match a.s1p:3 (200000000 Hz)\n"},
      {"one frequency fewer", "# GHz S MA R 50\n0.1 0.5 0\n0.2 0.5 90\n", rows[0] + rows[1],
       "koberlin-cli: b.s1p: ends before a.s1p:4 (300000000 Hz)\n"},
      {"one more", std::string(kLoad) + "0.4 0.1 0\n", rows[0] + rows[1] + rows[2],
       "koberlin-cli: b.s1p:6: frequency 400000000 Hz after a.s1p ended\n"},
      {"another reference", "# GHz S MA R 75\n0.1 0.5 0\n", "",
       "koberlin-cli: b.s1p:2: reference 75 ohms where a.s1p has 50 ohms; both ports need the "
       "same\n"},
      {"two ports",
       "[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 1\n[Network Data]\n0.1 0.5 0 0 0 0 0 0.5 0\n[End]\n",
       "", "koberlin-cli: b.s1p:7: 2 ports; --uncertainty-with compares one-port files\n"},
      {"a malformed file", "# GHz S MA R 50\n0.1 0.5\n", "",
       "koberlin-cli: b.s1p:2: expected 3 numbers, found 2\n"},
      {"an entry the flow refuses: the next frequency follows",
       "# GHz S RI R 50\n0.1 0.5 0\n0.2 1e20 1e20\n0.3 0 0\n",
       rows[0] + "200000000" + std::string(102, ' ') +
           "Floating point overflow.\n"
           "300000000       0 dB         0 dB         1.249 dB       0 dB                 0 dB     "
           "       -1.249 dB\n",
       "koberlin-cli: b.s1p:3: Floating point overflow.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    File("b.s1p", c.other);
    const Outcome outcome = RunCli({"--touchstone", "a.s1p", "--uncertainty-with", "b.s1p"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out, kTableHeader + c.out);
  }
  EXPECT_EQ(RunCli({"--touchstone", "a.s1p", "--uncertainty-with", "none.s1p"}),
            (Outcome{3, "", "koberlin-cli: cannot open none.s1p: No such file or directory\n"}));
  // Output that fails stops the run at once, said once.
  File("b.s1p", kLoad);
  EXPECT_EQ(
      RunCli({"--touchstone", "a.s1p", "--uncertainty-with", "b.s1p"}, "", 1),
      (Outcome{3, "", "koberlin-cli: cannot write to standard output: No space left on device\n"}));
}

// Rows go out as the files are read, not once they end: before each read of standard
// input everything worked out so far has been written, in pieces of a block or so.
TEST_F(UncertaintyFiles, RowsAreWrittenAsTheFilesAreRead) {
  std::string source = "# Hz S RI R 50\n";
  std::string load = source;
  for (int f = 1; f <= 20000; ++f) {
    source += std::to_string(f) + " 0.2 0.1\n";
    load += std::to_string(f) + " -0.3 0.4\n";
  }
  File("a.s1p", source);
  io::test::StringInput in(load, 4096);
  io::test::StringOutput out, err;
  std::vector<std::size_t> written;  // at each read
  in.on_read = [&] { written.push_back(out.text.size()); };
  Options options = ParseOptions({"--touchstone", "a.s1p", "--csv", "--uncertainty-with", "-"});
  EXPECT_EQ(RunUncertainty(options, in, out, err), 0);
  EXPECT_EQ(err.text, "");
  EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'), 20001);
  ASSERT_GT(written.size(), 50U);
  EXPECT_EQ(written.back(), out.text.size());  // all of it before the end is seen
  // Halfway through the input, about half of the rows are out.
  const std::size_t half = written[written.size() / 2];
  EXPECT_GT(half, out.text.size() / 3);
  EXPECT_LT(half, out.text.size() * 2 / 3);
}

}  // namespace
}  // namespace koberlin::cli
