// The files the converter writes: its chart must survive every run that does not finish,
// its outputs must never be its inputs, and its temporary files must go whatever ends the
// run.
//
// They may run as root: no file is written outside a folder of their own, and no chart is
// ever pointed at /dev, where a faulty rename would replace a device with a regular file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

using koberlin::test::Folder;
using koberlin::test::ModeOf;
using koberlin::test::NamesStartingWith;
using koberlin::test::ReadFile;
using koberlin::test::Snapshot;
using koberlin::test::WriteFile;

// Long enough for a loaded build machine, short enough that a hung run fails the test
// rather than ctest.
constexpr std::chrono::seconds kLimit{10};

// The converter as a shell command; a cross build runs it in its emulator.
std::string Cli() {
  return std::string(KOBERLIN_CLI_LAUNCHER) + " '" + std::string(KOBERLIN_CLI) + "'";
}

// How a run ended ("status 3", "killed by signal 13"), and what it wrote.
struct Outcome {
  std::string ending;
  std::string out;
  std::string err;
};

// A shell script started in `folder`, its three standard streams pipes of the test's own,
// and every ending signal at its default whatever the test runner set. Scripts that must
// be signalled themselves `exec` the converter, so that its process is this one.
class Process {
 public:
  Process(const std::string& script, const std::string& folder) {
    std::array<int, 2> in{};
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 ||
        pipe2(err.data(), O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe2: " << std::strerror(errno);
      return;
    }
    pid_ = fork();
    if (pid_ < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
    if (pid_ == 0) {
      // Its own process group, so that a run that hangs is killed with all it started.
      setpgid(0, 0);
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      // No run here writes a file of a megabyte: a fault that feeds a run its own output
      // is stopped there, by SIGXFSZ, rather than filling the disk.
      const rlimit file_size{1 << 20, 1 << 20};
      setrlimit(RLIMIT_FSIZE, &file_size);
      for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
        std::signal(signal_number, SIG_DFL);
      }
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (chdir(folder.c_str()) == 0) execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
      _exit(127);
    }
    if (pid_ > 0) setpgid(pid_, pid_);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }

  ~Process() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {in_, out_, err_}) {
      if (fd >= 0) close(fd);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  void CloseInput() { CloseFd(in_); }
  // Leaves no reader on its standard output: its next write meets a closed pipe.
  void CloseOutput() { CloseFd(out_); }

  // Reads its output until it ends, at most kLimit.
  Outcome Wait() {
    Outcome outcome;
    if (pid_ <= 0) return {"not started", "", ""};
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (out_ >= 0 || err_ >= 0) {
      std::array<pollfd, 2> fds = {pollfd{out_, POLLIN, 0}, pollfd{err_, POLLIN, 0}};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      const int ready =
          left.count() > 0 ? poll(fds.data(), fds.size(), static_cast<int>(left.count())) : 0;
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return {"timed out", outcome.out, outcome.err};
      }
      Drain(fds[0], out_, outcome.out);
      Drain(fds[1], err_, outcome.err);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    outcome.ending = WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                       : "killed by signal " + std::to_string(WTERMSIG(status));
    return outcome;
  }

 private:
  static void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }

  static void Drain(const pollfd& polled, int& fd, std::string& text) {
    if (fd < 0 || polled.revents == 0) return;
    std::array<char, 4096> buffer{};
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      text.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      CloseFd(fd);
    }
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
};

// Runs a script with nothing on its standard input.
Outcome RunScript(const std::string& script, const std::string& folder) {
  Process process(script, folder);
  process.CloseInput();
  return process.Wait();
}

constexpr std::string_view kOldChart =
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><!-- the chart of an earlier run --></svg>\n";
constexpr std::string_view kAntenna = "# MHz S MA R 50\n100 0.2 45\n200 0.5 -90\n";

// A folder holding a chart from an earlier run, with permission bits of its own, and the
// inputs of the runs that must leave it alone.
class ChartFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under a user-mode emulator the forked child of the test hangs before it can start
    // the shell (qemu-user and fork in an emulated process); the converter's file handling
    // is the same code there, and these runs are made on every native build.
    if (!std::string_view(KOBERLIN_CLI_LAUNCHER).empty()) {
      GTEST_SKIP() << "real processes are not started under an emulator";
    }
    WriteFile(folder_ / "chart.svg", kOldChart, 0640);
    WriteFile(folder_ / "ant.s1p", kAntenna);
    WriteFile(folder_ / "sensor.s1p", "# MHz S MA R 50\n100 0.1 0\n200 0.1 0\n");
    WriteFile(folder_ / "bad.s1p", "# MHz S MA R 50\n100 0.5\n");
    WriteFile(folder_ / "vals.txt", "0.2 + j0.3\n");
    std::string entries;
    for (int i = 0; i < 2000; ++i) entries += "50\n";
    WriteFile(folder_ / "entries.txt", entries);
  }

  // A run refused before any work: it ends as `ending`, writes `err` and nothing else,
  // and leaves the folder exactly as it was.
  void ExpectRefused(const std::string& script, const std::string& ending, const std::string& err) {
    const auto before = Snapshot(folder_.path());
    const Outcome outcome = RunScript(script, folder_.path());
    EXPECT_EQ(outcome.ending, ending);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, err);
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }

  Folder folder_;
};

// A run that does not finish keeps the old chart as it was and leaves no temporary file:
// a chart is the whole of a run or nothing.
TEST_F(ChartFolder, ChartSurvivesARunThatDoesNotFinish) {
  const std::string cli = "exec " + Cli();
  const std::string not_written =
      "koberlin-cli: chart.svg: not written, as not every file was read through\n";
  struct Case {
    const char* what;
    std::string script;
    bool output_closed;
    std::string ending;
    std::string err;
  } const cases[] = {
      {"output full", cli + " --from z --smith chart.svg 75 >/dev/full", false, "status 3",
       "koberlin-cli: cannot write to standard output: No space left on device\n"},
      {"Touchstone output full", cli + " --touchstone ant.s1p --smith chart.svg >/dev/full", false,
       "status 3", "koberlin-cli: cannot write to standard output: No space left on device\n"},
      {"closed pipe", cli + " --from z --smith chart.svg <entries.txt", true,
       "killed by signal " + std::to_string(SIGPIPE), ""},
      {"closed pipe, SIGPIPE ignored",
       "trap '' PIPE; " + cli + " --from z --smith chart.svg <entries.txt", true, "status 3",
       "koberlin-cli: cannot write to standard output: Broken pipe\n"},
      {"unreadable input", cli + " --from z --smith chart.svg </", false, "status 3",
       "koberlin-cli: cannot read standard input: Is a directory\n"},
      {"missing Touchstone file", cli + " --touchstone missing.s1p --smith chart.svg >/dev/null",
       false, "status 3",
       "koberlin-cli: cannot open missing.s1p: No such file or directory\n" + not_written},
      {"malformed Touchstone file", cli + " --touchstone bad.s1p --smith chart.svg >/dev/null",
       false, "status 1", "koberlin-cli: bad.s1p:2: expected 3 numbers, found 2\n" + not_written},
      {"malformed Touchstone file, plot",
       cli + " --touchstone bad.s1p ant.s1p --plot chart.svg >/dev/null", false, "status 1",
       "koberlin-cli: bad.s1p:2: expected 3 numbers, found 2\n" + not_written},
      // The last file read through is not enough.
      {"malformed file before a good one",
       cli + " --touchstone bad.s1p ant.s1p --smith chart.svg >/dev/null", false, "status 1",
       "koberlin-cli: bad.s1p:2: expected 3 numbers, found 2\n" + not_written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(folder_.path());
    Process process(c.script, folder_.path());
    if (c.output_closed) process.CloseOutput();
    process.CloseInput();
    const Outcome outcome = process.Wait();
    EXPECT_EQ(outcome.ending, c.ending);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

// Signals that end a run typed at a terminal: the temporary file goes, and the process
// still dies by the signal, so that the shell and `wait` see why.
TEST_F(ChartFolder, ChartSurvivesASignal) {
  // Every signal whose default action ends the process: a terminal's, kill's, a timer's,
  // a resource limit's, the user's own and a real-time one.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                  SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF, SIGABRT, SIGRTMIN + 1}) {
    SCOPED_TRACE(signal_number);
    const auto before = Snapshot(folder_.path());
    Process process("exec " + Cli() + " --from z --smith chart.svg", folder_.path());
    // Its temporary file exists only once its handlers are in place; a signal before
    // that would prove nothing.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (NamesStartingWith(folder_.path(), ".chart.svg.").empty() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(NamesStartingWith(folder_.path(), ".chart.svg.").size(), 1U);
    ASSERT_EQ(kill(process.pid(), signal_number), 0);
    const Outcome outcome = process.Wait();
    EXPECT_EQ(outcome.ending, "killed by signal " + std::to_string(signal_number));
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Snapshot(folder_.path()), before);
  }
}

// The positive control of the two tests above: a run that finishes does replace the chart,
// with what a fresh chart gets and the old one's permission bits.
TEST_F(ChartFolder, FinishedRunReplacesTheChartKeepingItsMode) {
  struct Case {
    const char* what;
    const char* args;
  } const cases[] = {
      {"entries", "--from z 75 '25 + j25' --smith"},
      {"Touchstone", "--touchstone ant.s1p --smith"},
      {"Touchstone plot", "--touchstone ant.s1p --rl-limit 10 --plot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string run = Cli() + " " + c.args + " ";
    EXPECT_EQ(RunScript(run + "fresh.svg >/dev/null", folder_.path()).ending, "status 0");
    const Outcome outcome = RunScript(run + "chart.svg >/dev/null", folder_.path());
    EXPECT_EQ(outcome.ending, "status 0");
    EXPECT_EQ(outcome.err, "");
    const std::string fresh = ReadFile(folder_ / "fresh.svg");
    EXPECT_TRUE(fresh.starts_with("<?xml")) << fresh;
    EXPECT_EQ(ReadFile(folder_ / "chart.svg"), fresh);
    EXPECT_EQ(ModeOf(folder_ / "chart.svg"), 0640U);
    EXPECT_TRUE(NamesStartingWith(folder_.path(), ".").empty());
    WriteFile(folder_ / "chart.svg", kOldChart, 0640);
  }
}

// A chart that cannot be written stops the run before it converts anything.
TEST_F(ChartFolder, ChartThatCannotBeWrittenRefusedBeforeAnyWork) {
  std::filesystem::create_directory(folder_ / "folder.svg");
  // Root may write any file; another user is refused the read-only chart even though the
  // folder would let it rename a new one over it.
  const bool root = geteuid() == 0;
  if (root && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv needed as root";
  const std::string as_other_user =
      root ? "exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " : "exec ";
  chmod(folder_.path().c_str(), 0777);
  chmod((folder_ / "chart.svg").c_str(), 0444);
  struct Case {
    std::string script;
    std::string err;
  } const cases[] = {
      {"exec " + Cli() + " --from z --smith folder.svg 75",
       "koberlin-cli: cannot create folder.svg: Is a directory\n"},
      {as_other_user + Cli() + " --from z --smith chart.svg 75",
       "koberlin-cli: cannot create chart.svg: Permission denied\n"},
      // A name's control characters are shown escaped, never raw to a terminal.
      {"exec " + Cli() + " --from z --smith \"$(printf 'missing/\\033[2J.svg')\" 75",
       "koberlin-cli: cannot create missing/\\x1b[2J.svg: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ExpectRefused(c.script, "status 3", c.err);
  }
}

// An output that is an input would destroy it or feed the run its own output: refused as a
// usage error, before anything is read or written. Links, hard or symbolic, are the same
// file under another name.
TEST_F(ChartFolder, OutputThatIsAnInputRefused) {
  std::filesystem::create_symlink("ant.s1p", folder_ / "link.s1p");
  std::filesystem::create_hard_link(folder_ / "ant.s1p", folder_ / "hard.s1p");
  WriteFile(folder_ / "out.txt", "earlier output\n");
  const std::string cli = Cli();
  const std::string try_help = "\nTry 'koberlin-cli --help'.\n";
  struct Case {
    std::string script;
    std::string err;
  } const cases[] = {
      {cli + " --touchstone ant.s1p --smith ant.s1p",
       "koberlin-cli: the chart 'ant.s1p' would replace the input 'ant.s1p'"},
      {cli + " --touchstone vals.txt ant.s1p --smith ant.s1p",
       "koberlin-cli: the chart 'ant.s1p' would replace the input 'ant.s1p'"},
      {cli + " --touchstone ant.s1p --smith link.s1p",
       "koberlin-cli: the chart 'link.s1p' would replace the input 'ant.s1p'"},
      {cli + " --touchstone ant.s1p --smith hard.s1p",
       "koberlin-cli: the chart 'hard.s1p' would replace the input 'ant.s1p'"},
      {cli + " --from gamma --smith vals.txt <vals.txt",
       "koberlin-cli: the chart 'vals.txt' would replace standard input"},
      {cli + " --touchstone - --ports 1 --smith ant.s1p <ant.s1p",
       "koberlin-cli: the chart 'ant.s1p' would replace standard input"},
      {cli + " --from z --smith out.txt 50 >>out.txt",
       "koberlin-cli: the chart 'out.txt' would replace standard output"},
      {cli + " --touchstone ant.s1p --plot link.s1p",
       "koberlin-cli: the plot 'link.s1p' would replace the input 'ant.s1p'"},
      {cli + " --touchstone ant.s1p --plot out.txt >>out.txt",
       "koberlin-cli: the plot 'out.txt' would replace standard output"},
      {cli + " --touchstone ant.s1p --smith ./both.svg --plot both.svg",
       "koberlin-cli: the plot and the chart would be the same file 'both.svg'"},
      {cli + " --from z <vals.txt >>vals.txt",
       "koberlin-cli: standard output would write over standard input"},
      {cli + " --touchstone ant.s1p >>link.s1p",
       "koberlin-cli: standard output would write over the input 'ant.s1p'"},
      // The other port's file is an input as much as the first: opened read-write, the
      // header would land on it; appended to, the rows.
      {cli + " --touchstone ant.s1p --uncertainty-with sensor.s1p --csv 1<>sensor.s1p",
       "koberlin-cli: standard output would write over the input 'sensor.s1p'"},
      {cli + " --touchstone ant.s1p --uncertainty-with sensor.s1p >>sensor.s1p",
       "koberlin-cli: standard output would write over the input 'sensor.s1p'"},
      {cli + " --touchstone ant.s1p --uncertainty-with - <sensor.s1p >>sensor.s1p",
       "koberlin-cli: standard output would write over standard input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ExpectRefused(c.script, "status 2", c.err + try_help);
  }
}

// A chart named by a symbolic link is written where the link leads, and the link stays: a
// dangling link names the file to create; a loop, or a link into a missing folder, is
// refused as opening it would be.
TEST_F(ChartFolder, ChartThroughALinkKeepsTheLink) {
  std::filesystem::create_directory(folder_ / "drawn");
  std::filesystem::create_symlink("drawn/new.svg", folder_ / "dangling.svg");
  std::filesystem::create_symlink("dangling.svg", folder_ / "twice.svg");
  std::filesystem::create_symlink("loop-b.svg", folder_ / "loop-a.svg");
  std::filesystem::create_symlink("loop-a.svg", folder_ / "loop-b.svg");
  std::filesystem::create_symlink("missing/new.svg", folder_ / "nowhere.svg");

  const Outcome outcome =
      RunScript(Cli() + " --from z --smith twice.svg 50 >/dev/null", folder_.path());
  EXPECT_EQ(outcome.ending, "status 0");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(std::filesystem::read_symlink(folder_ / "twice.svg"), "dangling.svg");
  EXPECT_EQ(std::filesystem::read_symlink(folder_ / "dangling.svg"), "drawn/new.svg");
  EXPECT_TRUE(ReadFile(folder_ / "drawn/new.svg").starts_with("<?xml"));
  EXPECT_TRUE(NamesStartingWith(folder_ / "drawn", ".").empty());

  ExpectRefused(Cli() + " --from z --smith loop-a.svg 50", "status 3",
                "koberlin-cli: cannot create loop-a.svg: Too many levels of symbolic links\n");
  ExpectRefused(Cli() + " --touchstone ant.s1p --plot nowhere.svg", "status 3",
                "koberlin-cli: cannot create nowhere.svg: No such file or directory\n");
}

// Entries given as arguments leave standard input unread, so it may be the very file
// standard output appends to.
TEST_F(ChartFolder, StandardInputUnreadIsNoInput) {
  const Outcome outcome =
      RunScript(Cli() + " --from z --tsv 50 <vals.txt >>vals.txt", folder_.path());
  EXPECT_EQ(outcome.ending, "status 0");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(ReadFile(folder_ / "vals.txt"),
            "0.2 + j0.3\n0 + j0\t50\t400.000 dB + <0 degs\t1.000 + <0 degs\t\n");
}

// The vertices of a chart's traces, in the order drawn. A long trace is drawn as several
// polylines, each starting where the one before ended; that shared vertex counts once.
std::vector<std::string> TraceVertices(const std::string& svg) {
  std::vector<std::string> vertices;
  constexpr std::string_view kStart = "<polyline points=\"";
  for (std::size_t at = svg.find(kStart); at != std::string::npos; at = svg.find(kStart, at)) {
    at += kStart.size();
    std::istringstream points(svg.substr(at, svg.find('"', at) - at));
    bool first = true;
    for (std::string point; points >> point; first = false) {
      if (!(first && !vertices.empty() && vertices.back() == point)) vertices.push_back(point);
    }
  }
  return vertices;
}

// A sweep of more vertices than the chart keeps in memory spills them to a file without a
// name in TMPDIR: where TMPDIR leads nowhere the run fails and the old chart stays, and
// where it is a folder, nothing is left in it.
TEST_F(ChartFolder, LongSweepSpillsIntoTmpdir) {
  std::string sweep = "# MHz S MA R 50\n";
  for (int i = 1; i <= 5000; ++i) {
    // Angles far enough apart that every sample is a vertex of the trace.
    sweep += std::to_string(i) + " 0.5 " + std::to_string(i * 37 % 360) + "\n";
  }
  WriteFile(folder_ / "sweep.s1p", sweep);
  std::filesystem::create_directory(folder_ / "spill");
  const std::string run =
      " && exec " + Cli() + " --touchstone sweep.s1p --smith chart.svg >/dev/null";

  const auto before = Snapshot(folder_.path());
  const Outcome failed =
      RunScript("export TMPDIR='" + folder_ / "missing" + "'" + run, folder_.path());
  EXPECT_EQ(failed.ending, "status 3");
  EXPECT_EQ(failed.err,
            "koberlin-cli: cannot keep the chart's traces: cannot create the chart's temporary "
            "file in " +
                (folder_ / "missing") + ": No such file or directory\n");
  EXPECT_EQ(Snapshot(folder_.path()), before);

  const Outcome spilled =
      RunScript("export TMPDIR='" + folder_ / "spill" + "'" + run, folder_.path());
  EXPECT_EQ(spilled.ending, "status 0");
  EXPECT_EQ(spilled.err, "");
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "spill"));
  // Every vertex comes back from the spill, in order: the first sample's (37 degrees) and
  // the last one's (320 degrees), on the circle |S11| = 0.5 of radius 200 about (470, 450).
  const std::vector<std::string> vertices = TraceVertices(ReadFile(folder_ / "chart.svg"));
  ASSERT_EQ(vertices.size(), 5000U);
  EXPECT_EQ(vertices.front(), "629.73,329.64");
  EXPECT_EQ(vertices.back(), "623.21,578.56");
  EXPECT_TRUE(NamesStartingWith(folder_.path(), ".").empty());
}

}  // namespace
