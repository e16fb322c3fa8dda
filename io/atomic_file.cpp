#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "io/streams.h"

namespace koberlin::io {
namespace {

// The temporary files a signal must remove, in storage fixed beforehand: a signal handler
// may not allocate. A run writes one or two files at a time.
constexpr std::size_t kSlots = 4;
constexpr std::size_t kPathBytes = 4096;
std::array<std::array<char, kPathBytes>, kSlots> g_paths;
std::array<volatile std::sig_atomic_t, kSlots> g_in_use;

// Every signal whose default action ends the process and that a handler may catch: the
// terminal's and kill's, the timers' and resource limits' (SIGALRM, SIGXCPU, SIGXFSZ), the
// user's, and a fault's (after which the process still dies by the signal, with its core).
// The real-time signals end it too.
constexpr std::array kEndingSignals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
    SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT,
};

extern "C" void RemoveTemporaryFiles(int signal_number) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (g_in_use[i] != 0) unlink(g_paths[i].data());
  }
  // SA_RESETHAND has put the default action back, so the signal, delivered again once the
  // handler returns, ends the process as it would have: the shell sees 128 + its number.
  raise(signal_number);
}

// Takes over `signal_number` where it still has its default action. One ignored by
// whoever started the run (nohup, trap '' PIPE) stays ignored, and one that has a handler
// already (a sanitizer's fault report, a host program's own) keeps it.
void InstallHandler(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = RemoveTemporaryFiles;
  sigfillset(&action.sa_mask);
  action.sa_flags = static_cast<int>(SA_RESETHAND);
  sigaction(signal_number, &action, nullptr);
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal_number : kEndingSignals) InstallHandler(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    InstallHandler(signal_number);
  }
}

// Runs `change` with every signal held back, so that a handler never sees a slot half
// written.
template <typename Change>
void WithSignalsBlocked(Change change) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  change();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

int Register(const std::string& path) {
  int slot = -1;
  WithSignalsBlocked([&] {
    for (std::size_t i = 0; i < kSlots && path.size() < kPathBytes; ++i) {
      if (g_in_use[i] != 0) continue;
      path.copy(g_paths[i].data(), path.size());
      g_paths[i][path.size()] = '\0';
      g_in_use[i] = 1;
      slot = static_cast<int>(i);
      return;
    }
  });
  return slot;
}

void Unregister(int slot) {
  if (slot < 0) return;
  WithSignalsBlocked([&] { g_in_use[static_cast<std::size_t>(slot)] = 0; });
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel (fs.protected_symlinks) follows a link in a sticky folder that anyone may
// write, such as /tmp, only when the link is the folder owner's or the follower's own:
// another user's link there may point anywhere. Resolving links here must not get around
// that.
bool MayFollow(const std::string& link_path, const struct stat& link) {
  struct stat folder {};
  if (stat(FolderOf(link_path).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == folder.st_uid || link.st_uid == geteuid();
}

// As the kernel's own limit on the links followed in one path (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// The file a symbolic link points to is the one to replace; the link stays. Throws
// StreamError, as opening the link would fail, for a link that may not be followed.
std::string Destination(const std::string& path, const std::string& name) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  const auto fail = [&](int error) {
    throw StreamError("cannot create " + name + ": " + std::strerror(error));
  };
  // Followed link by link, as open(O_CREAT) would: a dangling link names the file to
  // create, in its target's folder, and a loop is refused rather than the link replaced.
  std::string current = path;
  for (int links = 0; lstat(current.c_str(), &status) == 0 && S_ISLNK(status.st_mode); ++links) {
    if (links == kMaxLinks) fail(ELOOP);
    if (!MayFollow(current, status)) fail(EACCES);
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size());
    if (length < 0) fail(errno);
    if (static_cast<std::size_t>(length) == buffer.size()) fail(ENAMETOOLONG);
    const std::string target(buffer.data(), static_cast<std::size_t>(length));
    current = target.starts_with('/') ? target : FolderOf(current) + "/" + target;
  }
  char* const resolved = realpath(current.c_str(), nullptr);
  if (resolved == nullptr) return current;  // the file the dangling link names
  std::string whole(resolved);
  std::free(resolved);
  return whole;
}

std::string BaseOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The mode a new file gets from open(..., 0666): what the user's umask lets through.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path, std::string name)
    : name_(std::move(name)), destination_(Destination(path, name_)) {
  const auto fail = [&](int error) {
    throw StreamError("cannot create " + name_ + ": " + std::strerror(error));
  };
  // What opening the destination itself would have refused is refused before any work,
  // rather than when the rename comes.
  struct stat status {};
  if (stat(destination_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) fail(EISDIR);
    if (!S_ISREG(status.st_mode)) {
      // A device or a pipe (/dev/stdout, a FIFO) holds nothing to lose, and renaming over
      // it would replace the device itself: it is written directly.
      fd_ = open(destination_.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd_ < 0) fail(errno);
      return;
    }
    if (access(destination_.c_str(), W_OK) != 0) fail(errno);
  }
  InstallHandlers();
  std::string temporary = FolderOf(destination_) + "/." + BaseOf(destination_) + ".XXXXXX";
  // Registered before it exists, so that no signal can come between its creation and
  // its registration.
  WithSignalsBlocked([&] {
    fd_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd_ >= 0) slot_ = Register(temporary);
  });
  if (fd_ < 0) fail(errno);
  temporary_ = std::move(temporary);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
  Unregister(slot_);
}

void AtomicFile::Commit() {
  const auto fail = [&](int error) {
    throw StreamError("cannot write to " + name_ + ": " + std::strerror(error));
  };
  if (temporary_.empty()) {  // written directly
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) fail(errno);
    return;
  }
  struct stat status {};
  const bool replaces = stat(destination_.c_str(), &status) == 0;
  if (replaces && fchown(fd_, status.st_uid, status.st_gid) != 0) {
    // Only root may give a file away; others keep the group where they belong to it, and
    // otherwise the file becomes their own, as a copy would.
    const int group_kept = fchown(fd_, static_cast<uid_t>(-1), status.st_gid);
    static_cast<void>(group_kept);
  }
  const mode_t mode = replaces ? status.st_mode & 07777 : NewFileMode();
  if (fchmod(fd_, mode) != 0 || fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  fd_ = -1;
  // A file system may report a failed write only when the file is closed.
  if (close(fd) != 0) fail(errno);
  if (rename(temporary_.c_str(), destination_.c_str()) != 0) fail(errno);
  temporary_.clear();
  Unregister(slot_);
  slot_ = -1;
}

}  // namespace koberlin::io
