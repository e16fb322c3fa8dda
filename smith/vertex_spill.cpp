#include "smith/vertex_spill.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace koberlin::smith {
namespace {

constexpr std::size_t kBatch = 4096;  // records per write and per read

[[noreturn]] void ThrowFileError(const std::string& what) {
  throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(), what);
}

// TMPDIR, as users set it for scratch files (std::tmpfile would ignore it), else /tmp.
std::string SpillFolder() {
  const char* const folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// A file without a name in SpillFolder(). Unlinked at once, it goes when closed, even
// after a crash.
std::FILE* AnonymousFile() {
  std::string path = SpillFolder() + "/koberlin-chart-XXXXXX";
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  unlink(path.c_str());
  std::FILE* const file = fdopen(fd, "w+b");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace

void VertexSpill::Append(std::size_t trace, ChartPoint at) {
  pending_.push_back(
      {static_cast<std::uint32_t>(trace), static_cast<float>(at.x), static_cast<float>(at.y)});
  if (pending_.size() >= kBatch) Flush();
}

void VertexSpill::Flush() {
  if (!file_) {
    errno = 0;
    file_.reset(AnonymousFile());
    if (!file_) ThrowFileError("cannot create the chart's temporary file in " + SpillFolder());
  }
  errno = 0;
  if (std::fwrite(pending_.data(), sizeof(Record), pending_.size(), file_.get()) !=
      pending_.size()) {
    ThrowFileError("cannot write the chart's temporary file");
  }
  pending_.clear();
}

void VertexSpill::ForEach(std::size_t trace, const std::function<void(ChartPoint)>& visit) const {
  const auto visit_batch = [&](const Record* records, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (records[i].trace == trace) visit({records[i].x, records[i].y});
    }
  };
  if (file_) {
    errno = 0;
    if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
      ThrowFileError("cannot read the chart's temporary file");
    }
    std::array<Record, kBatch> batch{};
    std::size_t count = 0;
    while ((count = std::fread(batch.data(), sizeof(Record), batch.size(), file_.get())) > 0) {
      visit_batch(batch.data(), count);
    }
    if (std::ferror(file_.get()) != 0) ThrowFileError("cannot read the chart's temporary file");
    // Later appends go to the end again.
    if (std::fseek(file_.get(), 0, SEEK_END) != 0) {
      ThrowFileError("cannot read the chart's temporary file");
    }
  }
  visit_batch(pending_.data(), pending_.size());
}

}  // namespace koberlin::smith
