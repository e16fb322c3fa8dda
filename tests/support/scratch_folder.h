#pragma once
// Folders of a test's own, and the files in them read and written and compared whole.

#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace koberlin::test {

// A folder of the test's own, removed with all it holds.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes, mode_t mode = 0644);
std::string ReadFile(const std::string& path);
// The permission bits, or 0 if there is no such file.
mode_t ModeOf(const std::string& path);

// Each entry of a folder with its kind, permission bits and bytes (a link's target), so
// that comparing two shows any file changed, added, replaced or left behind. Past a few
// kilobytes, a file's bytes are shown by length and hash, which a failing test prints in
// no time.
std::map<std::string, std::string> Snapshot(const std::string& folder);

// The names in `folder` that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix);

}  // namespace koberlin::test
