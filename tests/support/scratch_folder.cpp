#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace koberlin::test {
namespace {

std::string Shown(const std::string& bytes) {
  if (bytes.size() <= 4096) return bytes;
  return std::to_string(bytes.size()) + " bytes, hash " +
         std::to_string(std::hash<std::string>{}(bytes));
}

}  // namespace

Folder::Folder() {
  std::string pattern = ::testing::TempDir() + "koberlin-output-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
  path_ = pattern;
}

Folder::~Folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::string_view bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    struct stat status {};
    lstat(path.c_str(), &status);
    std::array<char, 8> mode{};
    std::snprintf(mode.data(), mode.size(), "%04o ", status.st_mode & 07777);
    std::string& shown = entries[entry.path().filename().string()];
    if (S_ISLNK(status.st_mode)) {
      shown = "link to " + std::filesystem::read_symlink(path).string();
    } else if (S_ISREG(status.st_mode)) {
      shown = mode.data() + ("file " + Shown(ReadFile(path)));
    } else if (S_ISDIR(status.st_mode)) {
      shown = mode.data() + std::string("folder");
    } else {
      shown = mode.data() + std::string("other");
    }
  }
  return entries;
}

std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

}  // namespace koberlin::test
