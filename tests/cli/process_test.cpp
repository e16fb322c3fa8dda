// koberlin-cli as a script sees it: arguments, standard streams and the exit status.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <span>
#include <string>

namespace {

// Status holds the shell's exit code, or -1 when the pipe could not be opened or the shell did not
// exit normally, as when a signal killed it; out holds every byte read from the pipe.
struct Outcome {
  int status;
  std::string out;
};

// The converter as a shell command; a cross build runs it in its emulator.
std::string Cli() {
  // The launcher macro is placed unquoted, so it may expand to nothing or to several words. The
  // converter's path is put in single quotes, so a path with spaces stays one word.
  return std::string(KOBERLIN_CLI_LAUNCHER) + " '" + std::string(KOBERLIN_CLI) + "'";
}

// Runs a shell script and collects what it writes to standard output.
Outcome RunShell(const std::string& script) {
  // popen runs the script through the shell and connects only its standard output to the pipe.
  // Standard error reaches the result only when the script itself merges it.
  FILE* pipe = popen(script.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  // fread returns 0 at end of stream or on a read error, which ends the loop. Output of any length
  // is gathered 4096 bytes at a time.
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // pclose waits for the shell and returns its wait status. The whole output is read first, so a
  // child that writes more than the pipe holds is never left blocked while the test waits.
  const int status = pclose(pipe);
  // Worked example: a shell that exits with 2 gives status 2, and one killed by a signal gives -1,
  // which no case expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A script in which the converter is the shell function C, its expected status and output
// (standard error merged), each run in a fresh temporary folder.
struct ScriptCase {
  const char* what;
  // The script runs as the body of a brace group, so it may hold several commands joined by ';',
  // '&&' or '|'.
  std::string script;
  // The group's status is that of its last command, so when a case ends in a pipe the status is
  // that of the command after it.
  int status;
  std::string out;
};

void ExpectScripts(std::span<const ScriptCase> cases) {
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs in its own new directory from mktemp -d, so files such as d.s1p never meet
    // those of another case. The brace group lets one 2>&1 cover C and every other command. "$@"
    // passes each argument to the converter unchanged.
    const Outcome r = RunShell("cd \"$(mktemp -d)\" && C() { " + Cli() + " \"$@\"; } && { " +
                               c.script + "; } 2>&1");
    EXPECT_EQ(r.status, c.status);
    // Output is compared exactly, with standard error interleaved in the order in which the
    // converter wrote it.
    EXPECT_EQ(r.out, c.out);
  }
}

// Runs koberlin-cli with `args` (already quoted for the shell) and `input` (a printf
// format) on standard input, standard error merged into the output.
Outcome RunCli(const std::string& args, const std::string& input = "") {
  // The input sits inside single quotes as printf's format, so "\\n" in the source reaches printf
  // as \n and becomes a newline. A single quote or '%' in the input would be taken by the shell or
  // by printf. With the empty default, the converter reads an empty standard input.
  return RunShell("printf '" + input + "' | " + Cli() + " " + args + " 2>&1");
}

TEST(CliProcess, TsvOfSeveralEntriesWithAnOverflow) {
  // The shell passes the quoted '0.2 + j0.3' as one entry. The middle entry overflows, so its row
  // keeps empty number columns and holds the message in the last one. The other rows still print,
  // and the one failed entry makes the status 1.
  const Outcome r = RunCli("--from gamma --tsv '0.2 + j0.3' 1e39 0");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "0.2 + j0.3\t59.589 + j41.096 ohms\t8.861 dB + <56.310 degs\t2.128 + <56.310 degs\t\n"
            "1e39\t\t\t\tFloating point overflow.\n"
            "0\t50.000 + j0 ohms\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n");
}

TEST(CliProcess, ReadsEntriesFromStandardInput) {
  // With no entries as arguments, each line of standard input is one entry. Worked example with
  // --z0 75: a VSWR of 2 gives |gamma| = (2-1)/(2+1) = 0.333 and Z = 75*(1+1/3)/(1-1/3) = 150
  // ohms.
  const Outcome r = RunCli("--from vswr --z0 75 --tsv", "2\\n3 < 90\\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0.333 + j0\t150.000 + j0 ohms\t9.542 dB + <0 degs\t2\t\n"
            "-0.000 + j0.500\t45.000 + j60.000 ohms\t6.021 dB + <90.000 degs\t3 < 90\t\n");
}

// Each case pairs arguments with an exit status and the text the merged output must start with.
// Usage errors end with status 2 and the "Try" line.
TEST(CliProcess, ExitStatusesAndUsage) {
  struct Case {
    const char* args;
    int status;
    const char* starts_with;
  } const cases[] = {
      {"--from rl 30", 0, "Reflection Coefficient: 0.032 + j0\n"},
      {"--from db 30", 2,
       "koberlin-cli: unknown mode 'db' (use gamma, rl, vswr or z)\nTry 'koberlin-cli --help'.\n"},
      {"--from rl --bogus 30", 2,
       "koberlin-cli: unknown option '--bogus'\nTry 'koberlin-cli --help'.\n"},
      {"30", 2,
       "koberlin-cli: missing --from MODE or --touchstone FILE\nTry 'koberlin-cli --help'.\n"},
      {"--from z --header 5", 2,
       "koberlin-cli: --header needs --tsv\nTry 'koberlin-cli --help'.\n"},
      // a load no network matches fails its entry, and the reason follows its block
      {"--from z --match 1G j50", 1,
       "Reflection Coefficient: 0 + j1.000\n"
       "Return Loss:            0 dB + <90.000 degs\n"
       "VSWR:                   1000000000000.000 + <90.000 degs\n"
       "Impedance:              j50\n"
       "Error:                  the load has no resistance (R <= 0): no lossless network "
       "matches it\n"
       "koberlin-cli: j50: the load has no resistance (R <= 0): no lossless network matches "
       "it\n"},
      {"--from z --match 1G --tsv 50", 2,
       "koberlin-cli: --match with typed entries writes no --tsv: use --csv or --json\n"},
      {"--help", 0, "usage: koberlin-cli --from MODE"},
      {"-h", 0, "usage: koberlin-cli --from MODE"},
      {"--version", 0, "koberlin-cli " KOBERLIN_VERSION "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    // rfind with a start position of 0 returns 0 only when the output begins with the prefix. The
    // rest, such as the full help text, is left unchecked, and the whole output is printed on
    // failure.
    EXPECT_EQ(r.out.rfind(c.starts_with, 0), 0U) << r.out;
  }
}

// Command lines and inputs that once were misread, silently or at a cost: each now gives
// a whole, stated outcome. Standard error is merged into the output.
// --csv and --json: whole outputs, the guard values as numbers, a failed entry's empty
// numbers, CSV and JSON quoting of the entry as typed, and standard error as with --tsv.
TEST(CliProcess, NumbersForTools) {
  // Typed entries put "entry," before this CSV heading, and Touchstone runs put
  // "file,frequency_hz,port,". Every CSV line ends in CR LF, while the warnings on standard error
  // end in LF only.
  const std::string columns =
      "gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,vswr,mismatch_loss_db,"
      "reflected_power_pct,error\r\n";
  // In JSON Lines, a failed entry has every number field null and its message in "error".
  const std::string nulls =
      "\"gamma_re\":null,\"gamma_im\":null,\"gamma_mag\":null,\"gamma_deg\":null,\"z_re\":null,"
      "\"z_im\":null,\"return_loss_db\":null,\"vswr\":null,\"mismatch_loss_db\":null,"
      "\"reflected_power_pct\":null";
  const ScriptCase cases[] = {
      {"typed entries as CSV", "C --from gamma --csv '0.2 + j0.3' 1e39 'a,\"b' 1 -0.5", 1,
       "entry," + columns +
           "0.2 + j0.3,0.2,0.3,0.3605551275464,56.3099324739,59.58904109587,41.095890411,"
           "8.86056647693,2.127712936886,0.604807473815,12.99999999999,\r\n"
           "1e39,,,,,,,,,,,Floating point overflow.\r\n"
           "\"a,\"\"b\",0,0,0,0,50,0,400,1,0,0,\r\n"
           "koberlin-cli: warning: a,\"b: holds no number; reads as 0\n"
           "1,1,0,1,0,1000000000000,0,0,1000000000000,200,100,\r\n"
           "-0.5,-0.5,0,0.5,180,16.6666666667,0,6.02059991328,3,1.249387366084,25,\r\n"},
      {"a line too long is not echoed",
       "{ head -c 1100000 /dev/zero | tr '\\0' 7; printf '\\n0.5\\n'; } | C --from gamma --csv", 1,
       "entry," + columns + ",,,,,,,,,,,line too long\r\n" +
           "0.5,0.5,0,0.5,0,150,0,6.02059991328,3,1.249387366084,25,\r\n"},
      {"--header changes no CSV", "C --from vswr --csv --header 2", 0,
       "entry," + columns +
           "2,0.3333333333335,0,0.3333333333335,0,100,0,9.54242509439,2,0.511525224475,"
           "11.11111111112,\r\n"},
      {"typed entries as JSON Lines", "C --from gamma --json 0.2 1e39 \"$(printf 'x\\ty\\351')\"",
       1,
       "{\"entry\":\"0.2\",\"gamma_re\":0.2,\"gamma_im\":0,\"gamma_mag\":0.2,\"gamma_deg\":0,"
       "\"z_re\":75,\"z_im\":0,\"return_loss_db\":13.97940008673,\"vswr\":1.5,"
       "\"mismatch_loss_db\":0.177287669604,\"reflected_power_pct\":4,\"error\":null}\n"
       "{\"entry\":\"1e39\"," +
           nulls +
           ",\"error\":\"Floating point overflow.\"}\n"
           "{\"entry\":\"x\\ty\\ufffd\",\"gamma_re\":0,\"gamma_im\":0,\"gamma_mag\":0,\"gamma_"
           "deg\":0,"
           "\"z_re\":50,\"z_im\":0,\"return_loss_db\":400,\"vswr\":1,\"mismatch_loss_db\":0,"
           "\"reflected_power_pct\":0,\"error\":null}\n"
           "koberlin-cli: warning: x\\ty\\xe9: holds no number; reads as 0\n"},
      {"Touchstone files as CSV, a file column first",
       "printf '2 .5 0\\n1 .5 0\\n' > d.s1p; printf '# DB\\n1 -inf 0\\n' > i.s1p; "
       "C --touchstone d.s1p i.s1p --csv",
       1,
       "file,frequency_hz,port," + columns +
           "d.s1p,2000000000,1,0.5,0,0.5,0,150,0,6.02059991328,3,1.249387366084,25,\r\n"
           "koberlin-cli: d.s1p:2: the frequency goes down: 1000000000 Hz after 2000000000 Hz\n"
           "i.s1p,1000000000,1,0,0,0,0,50,0,400,1,0,0,\r\n"},
      // cos 90° as stored is not 0, and the numbers say so where the texts show 0
      {"a Touchstone file as JSON Lines",
       "printf '# kHz S MA R 75\\n2.5 1 90\\n' > m.s1p; C --touchstone m.s1p --json", 0,
       "{\"frequency_hz\":2500,\"port\":1,\"gamma_re\":-5.10338095907e-12,\"gamma_im\":1,"
       "\"gamma_mag\":1,\"gamma_deg\":90,\"z_re\":0,\"z_im\":74.9999999995,\"return_loss_db\":0,"
       "\"vswr\":1000000000000,\"mismatch_loss_db\":200,\"reflected_power_pct\":100,"
       "\"error\":null}\n"},
  };
  ExpectScripts(cases);
}

TEST(CliProcess, HostileCommandLinesAndEntries) {
  // Every usage error ends with this line after its message.
  const std::string try_help = "Try 'koberlin-cli --help'.\n";
  const std::string tsv_heading =
      "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
      "mismatch_loss\treflected_power\terror\n";
  // The labelled table of a Touchstone run prints this heading even when no row follows.
  const std::string table_heading =
      "Frequency (Hz)  Port  Reflection Coefficient  Impedance                 Return Loss       "
      "         VSWR                    Mismatch Loss  Reflected Power  Error\n";
  // This prints 1,100,000 '7' digits and a newline, then "0.5". Both parts go through one pipe
  // because they share a brace group.
  const std::string long_line = "{ head -c 1100000 /dev/zero | tr '\\0' 7; printf '\\n0.5\\n'; }";
  const ScriptCase cases[] = {
      {"a single-dash word that is no value", "C -t", 2,
       "koberlin-cli: unknown option '-t'\n" + try_help},
      {"the same after a mode", "C --from z -x 50", 2,
       "koberlin-cli: unknown option '-x'\n" + try_help},
      {"negative values stay values", "C --from gamma --tsv -.5 -j3", 0,
       "-.5\t16.667 + j0 ohms\t6.021 dB + <180.000 degs\t3.000 + <180.000 degs\t\n"
       "-j3\t-40.000 - j30.000 ohms\t-9.542 dB - <90.000 degs\t"
       "1000000000000.000 - <90.000 degs\t\n"},
      {"a second chart", "C --from z --smith a.svg --smith b.svg 1", 2,
       "koberlin-cli: option --smith may be given only once\n" + try_help},
      {"a second mode", "C --from z --from rl 1", 2,
       "koberlin-cli: option --from may be given only once\n" + try_help},
      {"standard input twice", "C --touchstone - - --ports 1", 2,
       "koberlin-cli: standard input ('-') may be given only once\n" + try_help},
      {"field names without the tab-separated form", "C --touchstone x.s1p --header", 2,
       "koberlin-cli: --header needs --tsv\n" + try_help},
      {"terminal control sequences in an echoed entry",
       "printf '\\033]0;t\\007x\\n\\033[2J\\n' | C --from z --tsv", 0,
       "-1.000 + j0\t\\x1b]0;t\\x07x\t0 dB + <180.000 degs\t1000000000000.000 + <180.000 degs\t\n"
       "koberlin-cli: warning: \\x1b]0;t\\x07x: '\\x1b]0;t\\x07x' is not read\n"
       "-1.000 + j0\t\\x1b[2J\t0 dB + <180.000 degs\t1000000000000.000 + <180.000 degs\t\n"
       "koberlin-cli: warning: \\x1b[2J: '\\x1b[2J' is not read\n"},
      {"a C1 control in UTF-8 is escaped, a degree sign is not",
       "printf '\\302\\2331\\n1\\302\\260\\n' | C --from gamma --tsv 2>/dev/null | cut -f1", 0,
       "\\xc2\\x9b1\n1\302\260\n"},
      {"a line past the cap fails alone", long_line + " | C --from gamma --tsv", 1,
       "\t\t\t\tline too long\n"
       "0.5\t150.000 + j0 ohms\t6.021 dB + <0 degs\t3.000 + <0 degs\t\n"},
      {"and in the labelled form, named by its start",
       long_line + " | C --from gamma 2>&1 | head -6", 0,
       "Reflection Coefficient: \n"
       "Return Loss:            \n"
       "VSWR:                   \n"
       "Impedance:              \n"
       "Error:                  line too long\n"
       "koberlin-cli: 7777777777777777777777777777777777777777...: line too long\n"},
      {"a second port count no longer reads references past the list",
       "printf '[Version] 2.0\\n[Number of Ports] 1\\n[Reference] 75\\n[Number of Ports] 3\\n"
       "[Number of Frequencies] 1\\n[Network Data]\\n1' > r.s3p; printf ' 0%.0s' $(seq 18) >> "
       "r.s3p; "
       "C --touchstone r.s3p",
       1, table_heading + "koberlin-cli: r.s3p:4: a second [Number of Ports]\n"},
      {"a file without data",
       ": > e.s1p; printf '# MHz\\n' > o.s1p; C --touchstone e.s1p o.s1p --tsv", 1,
       "file\t" + tsv_heading +
           "koberlin-cli: e.s1p: no network data\n"
           "koberlin-cli: o.s1p: no network data\n"},
      {"frequencies that cannot be right",
       "printf '2 .5 0\\n1 .5 0\\n' > d.s1p; printf -- '-100000000 .5 0\\n' > n.s1p; "
       "C --touchstone d.s1p n.s1p --tsv",
       1,
       "file\t" + tsv_heading +
           "d.s1p\t2000000000\t1\t0.500 + j0\t150.000 + j0 ohms\t"
           "6.021 dB + <0 degs\t3.000 + <0 degs\t1.249 dB\t25.000 %\t\n"
           "koberlin-cli: d.s1p:2: the frequency goes down: 1000000000 Hz after 2000000000 Hz\n"
           "koberlin-cli: n.s1p:1: negative frequency: '-100000000'\n"},
      {"references that cannot be right",
       "printf '# R 0\\n1 .5 0\\n' > z.s1p; printf '# R -50\\n1 .5 0\\n' > m.s1p; "
       "C --touchstone z.s1p m.s1p --tsv",
       1,
       "file\t" + tsv_heading +
           "koberlin-cli: z.s1p:1: option line: R needs a resistance greater than 0, found '0'\n"
           "koberlin-cli: m.s1p:1: option line: R needs a resistance greater than 0, found "
           "'-50'\n"},
      {"-inf dB is a perfect match",
       "printf '# DB\\n1 -inf 0\\n' > i.s1p; C --touchstone i.s1p --tsv", 0,
       tsv_heading + "1000000000\t1\t0 + j0\t50.000 + j0 ohms\t400.000 dB + <0 degs\t"
                     "1.000 + <0 degs\t0 dB\t0 %\t\n"},
      {"port counts the converter cannot know",
       "printf '1 0 0\\n' > x.s10001p; printf '1 0 0\\n' | C --touchstone x.s10001p - --tsv", 1,
       "file\t" + tsv_heading +
           "koberlin-cli: x.s10001p:1: the name gives more ports than are read (at most 10000)\n"
           "koberlin-cli: <stdin>:1: the number of ports is unknown (standard input needs --ports "
           "N)\n"},
      {"what the window only guesses is said once per entry, a copied result is not",
       "C --from z --tsv 12k 1,5 '59.589 + j41.096 ohms'", 0,
       "-0.613 + j0\t12k\t4.252 dB + <180.000 degs\t4.167 + <180.000 degs\t\n"
       "koberlin-cli: warning: 12k: 'k' is not read\n"
       "-0.961 + j0\t1,5\t0.347 dB + <180.000 degs\t50.000 + <180.000 degs\t\n"
       "koberlin-cli: warning: 1,5: ',5' is not read\n"
       "0.200 + j0.300\t59.589 + j41.096 ohms\t8.861 dB + <56.310 degs\t2.128 + <56.310 degs\t\n"},
      {"and with --strict is the entry's error", "C --from z --tsv --strict 75+10j 50", 1,
       "\t75+10j\t\t\t'75+10' is not a number; reads as 0\n"
       "0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n"},
      {"a guessed Z0 with --strict stops the run", "C --from z --strict --z0 '50 ohmz' 1", 2,
       "koberlin-cli: --z0 '50 ohmz': 'ohmz' is not read\n"},
      {"input without a line end ends the run", "C --from gamma --tsv < /dev/zero", 3,
       "\t\t\t\tline too long\n"
       "koberlin-cli: cannot read standard input: a line runs on past 1 GiB with no end; the "
       "rest is not read\n"},
  };
  ExpectScripts(cases);
}

// A failure is never reported as success: each dead stream gives its reason on standard
// error and status 3, whatever was to be written.
TEST(CliProcess, StreamFailures) {
  // The test compares the full output, so each message must match down to the system's error text.
  const std::string write_error = "koberlin-cli: cannot write to standard output: ";
  const std::string read_error = "koberlin-cli: cannot read standard input: ";
  struct Case {
    const char* redirections;
    int status;
    std::string out;
  } const cases[] = {
      {"--from z 50 2>&1 >/dev/full", 3, write_error + "No space left on device\n"},
      {"--from z 50 2>&1 >&-", 3, write_error + "Bad file descriptor\n"},
      {"--help 2>&1 >/dev/full", 3, write_error + "No space left on device\n"},
      {"--version 2>&1 >&-", 3, write_error + "Bad file descriptor\n"},
      {"--from z 2>&1 </", 3, read_error + "Is a directory\n"},
      {"--from z 2>&1 <&-", 3, read_error + "Bad file descriptor\n"},
      // Standard input is not read when the entries are arguments; nothing to write is
      // nothing lost.
      {"--from z --tsv 50 2>&1 <&-", 0, "0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n"},
      {"--from z </dev/null 2>&1 >&-", 0, ""},
      // The chart is written after the results; a path that cannot be created stops the
      // run before any.
      {"--from z --tsv --smith /dev/full 50 2>&1", 3,
       "0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n"
       "koberlin-cli: cannot write to /dev/full: No space left on device\n"},
      {"--from z --smith /nonexistent/chart.svg 50 2>&1", 3,
       "koberlin-cli: cannot create /nonexistent/chart.svg: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redirections);
    // RunShell is called without a 2>&1 of its own, so each case's redirections alone decide what
    // is captured.
    const Outcome r = RunShell(Cli() + " " + c.redirections);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
  }
}

// With SIGPIPE ignored a closed pipe is a write error like any other: the run ends at once
// rather than converting an endless input into nowhere.
TEST(CliProcess, ClosedPipeEndsTheRun) {
  // exec 3>&1 keeps the captured pipe as descriptor 3, so the converter's messages and the echoed
  // status bypass "| head -1 >/dev/null". trap '' PIPE makes the children ignore SIGPIPE, so a
  // write fails instead of killing. head exits after one line and closes the pipe. timeout 20
  // bounds a converter that never stops.
  const Outcome r =
      RunShell("exec 3>&1; trap '' PIPE; yes 50 2>/dev/null | { timeout 20 " + Cli() +
               " --from z --tsv 2>&3; echo \"status $?\" >&3; } | head -1 >/dev/null");
  EXPECT_EQ(r.out, "koberlin-cli: cannot write to standard output: Broken pipe\nstatus 3\n");
}

TEST(CliProcess, LabelledErrorsFollowTheirBlocksAndAreEscaped) {
  // The labelled form puts a blank line between blocks. A failed entry shows only the field it was
  // typed in, here Return Loss, then an Error line and its message on standard error. Worked
  // example: 30 dB gives |gamma| 0.032, VSWR 1.032/0.968 = 1.065 and Z = 50*1.065 = 53.27 ohms.
  EXPECT_EQ(RunCli("--from rl 30 1e39 5").out,
            "Reflection Coefficient: 0.032 + j0\n"
            "Return Loss:            30\n"
            "VSWR:                   1.065 + <0 degs\n"
            "Impedance:              53.266 + j0 ohms\n"
            "\n"
            "Reflection Coefficient: \n"
            "Return Loss:            1e39\n"
            "VSWR:                   \n"
            "Impedance:              \n"
            "Error:                  Floating point overflow.\n"
            "koberlin-cli: 1e39: Floating point overflow.\n"
            "\n"
            "Reflection Coefficient: 0.562 + j0\n"
            "Return Loss:            5\n"
            "VSWR:                   3.570 + <0 degs\n"
            "Impedance:              178.489 + j0 ohms\n");
  // printf turns \033 into an ESC byte, which both the block and the messages show as \x1b. The
  // failed entry makes the status 1.
  const Outcome escaped = RunCli("--from z", "1e39\\033[2J\\n");
  EXPECT_EQ(escaped.status, 1);
  EXPECT_EQ(escaped.out,
            "Reflection Coefficient: \n"
            "Return Loss:            \n"
            "VSWR:                   \n"
            "Impedance:              1e39\\x1b[2J\n"
            "Error:                  Floating point overflow.\n"
            "koberlin-cli: 1e39\\x1b[2J: Floating point overflow.\n"
            "koberlin-cli: warning: 1e39\\x1b[2J: '\\x1b[2J' is not read\n");
}

TEST(CliProcess, LoneCarriageReturnsEndLines) {
  // A lone CR ends a line as LF does. Worked example: 0.2 ohms against 50 gives gamma
  // (0.2-50)/(0.2+50) = -0.992 and VSWR 50/0.2 = 250.
  EXPECT_EQ(RunCli("--from z --tsv", "50\\r0.2\\r").out,
            "0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n"
            "-0.992 + j0\t0.2\t0.069 dB + <180.000 degs\t250.000 + <180.000 degs\t\n");
}

// With Z0 = 0 every impedance gives a coefficient just below 1 (ZToGamma's guard), whose
// loss is large but finite.
TEST(CliProcess, Z0WithoutANumberIsReadAsZeroAndSaidOnce) {
  // Two entries produce one warning. --header gives field names without frequency or port for
  // typed entries, and --extras adds the mismatch-loss and reflected-power columns.
  EXPECT_EQ(RunCli("--from z --z0 ohms --tsv --header --extras 100 100").out,
            "koberlin-cli: warning: --z0 'ohms' holds no number; Z0 reads as 0, as in the window\n"
            "reflection_coefficient\timpedance\treturn_loss\tvswr\tmismatch_loss\treflected_power\t"
            "error\n"
            "1.000 + j0\t100\t0.000 dB + <0 degs\t1000000000000.000 + <0 degs\t114.391 dB\t"
            "100.000 %\t\n"
            "1.000 + j0\t100\t0.000 dB + <0 degs\t1000000000000.000 + <0 degs\t114.391 dB\t"
            "100.000 %\t\n");
  // An empty --z0 gives the same numbers with no warning.
  EXPECT_EQ(RunCli("--from z --z0 '' --tsv 100").out,
            "1.000 + j0\t100\t0.000 dB + <0 degs\t1000000000000.000 + <0 degs\t\n");
}

// A chart of entries from standard input that an XML parser accepts, whatever the entries
// hold.
TEST(CliProcess, SmithChartOfStandardInput) {
  // command -v fails when xmllint cannot be found, and the test is then skipped rather than
  // failed.
  if (RunShell("command -v xmllint").status != 0) {
    GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
  }
  const std::string chart = ::testing::TempDir() + "process_chart.svg";
  // The input holds '<', '&', '>', a control byte and a byte that is not valid UTF-8, which the
  // chart must escape for xmllint to accept it. Each step runs only if the one before succeeded,
  // and xmllint's messages are merged, so a parse error shows in out.
  const Outcome r = RunShell(
      "printf '50\\n25 + j25\\n<&>\\001\\377\\n' | " + Cli() + " --from z --tsv --smith '" + chart +
      "' >/dev/null && xmllint --noout '" + chart + "' 2>&1 && grep -c '<title>' '" + chart + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "4\n");  // the document's title and a tooltip for each entry
  // EXPECT failures do not return early, so the chart is removed either way.
  std::remove(chart.c_str());
}

// The Touchstone example of --help is what the program writes.
TEST(CliProcess, TouchstoneExampleOfTheHelp) {
  const std::string help = RunCli("--help").out;
  // The help must hold both lines with this exact indent. The file's text lies between them, and
  // the expected output runs from the second to the first blank line.
  const std::size_t cat = help.find("  $ cat antenna.s1p\n");
  const std::size_t run = help.find("  $ koberlin-cli --touchstone antenna.s1p --tsv\n");
  ASSERT_NE(cat, std::string::npos);
  ASSERT_NE(run, std::string::npos);
  // Each line loses its first two characters and keeps its newline, so "  abc\n" becomes "abc\n".
  // Every line of the block must end in a newline.
  const auto unindented = [](std::string text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      out += text.substr(at + 2, end - at - 2) + "\n";
      at = end + 1;
    }
    return out;
  };
  const std::size_t cat_end = help.find('\n', cat) + 1;
  const std::string file = unindented(help.substr(cat_end, run - cat_end));
  const std::size_t run_end = help.find('\n', run) + 1;
  // Adding 1 to the position of "\n\n" ends the slice just after the last output line, so the
  // blank line is left out.
  const std::string output = unindented(help.substr(run_end, help.find("\n\n", run) + 1 - run_end));
  // printf '%s' writes the example literally, so a '%' or a backslash in it is not read as a
  // format. The text still sits in single quotes.
  const Outcome r = RunShell("cd \"$(mktemp -d)\" && printf '%s' '" + file + "' > antenna.s1p && " +
                             Cli() + " --touchstone antenna.s1p --tsv");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, output);
}

TEST(CliProcess, TouchstoneFromStandardInput) {
  const Outcome r =
      RunCli("--touchstone - --ports 1 --tsv", "# kHz S RI R 75\\r1 0 0\\r\\n2 0.5\\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.out,
      "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
      "mismatch_loss\treflected_power\terror\n"
      "1000\t1\t0 + j0\t75.000 + j0 ohms\t400.000 dB + <0 degs\t1.000 + <0 degs\t0 dB\t0 %\t\n"
      "koberlin-cli: <stdin>:3: expected 3 numbers, found 2\n");
}

// A stream that can be read once (standard input, a named pipe) is matched as the file
// it carries: the converter keeps a copy to read it twice.
TEST(CliProcess, MatchedSweepOfAPipeAsOfTheFile) {
  const ScriptCase cases[] = {
      {"a file, standard input and a named pipe",
       "printf '# kHz S RI R 50\\n100 0.2 0\\n200 0.3 0.1\\n' > a.s1p; "
       "C --touchstone a.s1p --match 150k --csv > file.txt 2>&1; "
       "C --touchstone - --ports 1 --match 150k --csv < a.s1p 2>&1 | sed 's/<stdin>/a.s1p/' | "
       "cmp - file.txt && mkfifo p && { cat a.s1p > p & } && "
       "C --touchstone p --ports 1 --match 150k --csv 2>&1 | "
       "sed 's/^koberlin-cli: p /koberlin-cli: a.s1p /' | cmp - file.txt && cat file.txt",
       0,
       "frequency_hz,port,gamma_re,gamma_im,gamma_mag,gamma_deg,z_re,z_im,return_loss_db,vswr,"
       "mismatch_loss_db,reflected_power_pct,error\r\n"
       "koberlin-cli: a.s1p port 1: matched at 100 kHz (the sample nearest to 150 kHz) with "
       "network 1 of 2: shunt 15.005 nF next to the load, then series 56.270 uH\n"
       "100000,1,9.51022735075e-27,-9.75203945375e-14,9.75203945375e-14,0,50,"
       "-9.75203945375e-12,260.2180910073,1,0,9.51022735075e-25,\r\n"
       "200000,1,-0.1428992921408,0.409547806941,0.433762162786,109.2348851692,27.53999045407,"
       "27.7857666542,7.25496668636,2.532084697552,0.905239984223,18.8149613865,\r\n"},
  };
  ExpectScripts(cases);
}

}  // namespace

// The converter hands --uncertainty-with to its own run, typed and with files.
TEST(CliProcess, MismatchUncertainty) {
  // Worked example: VSWR 1.5 and 1.2 give gammas 0.2 and 0.0909, whose product is 0.0182.
  // 20*log10(1.0182) = 0.157 dB and 20*log10(0.9818) = -0.159 dB. The loss for 0.2 is
  // -10*log10(1-0.04) = 0.177 dB.
  const ScriptCase cases[] = {
      {"typed entries", "C --from vswr --uncertainty-with 1.2 1.5", 0,
       "Entry:                  1.5\n"
       "Other Port:             1.2\n"
       "Upper Limit:            0.157 dB\n"
       "Lower Limit:            -0.159 dB\n"
       "Mismatch Loss:          0.177 dB\n"
       "Other Mismatch Loss:    0.036 dB\n"},
      {"a file from standard input against another",
       "printf '# MHz S RI\\n100 0.2 0\\n' > b.s1p; printf '# MHz S RI\\n100 0.5 0\\n' | "
       "C --touchstone - --json --uncertainty-with b.s1p",
       0,
       "{\"frequency_hz\":100000000,\"gamma_product\":0.1,\"upper_limit_db\":0.827853703167,"
       "\"lower_limit_db\":-0.915149811217,\"mismatch_loss_db\":1.249387366084,"
       "\"other_mismatch_loss_db\":0.177287669604,\"mismatch_error_db\":-0.915149811217,"
       "\"mismatch_factor_db\":-0.511525224471,\"error\":null}\n"},
  };
  ExpectScripts(cases);
}
