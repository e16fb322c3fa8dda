#include "tests/smith/svg_probe.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace koberlin::smith::test {
namespace {

struct Outcome {
  int status;
  std::string out;
};

Outcome Run(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  return {pclose(pipe), out};
}

// Single quotes for the shell; the expressions here hold none of their own.
std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

}  // namespace

bool XmllintFound() {
  static const bool found = Run("command -v xmllint").status == 0;
  return found;
}

SvgProbe::SvgProbe(const std::string& svg) {
  path_ = ::testing::TempDir() + "chart-XXXXXX";
  const int fd = mkstemp(path_.data());
  if (fd < 0) throw std::runtime_error("cannot create a file in " + ::testing::TempDir());
  close(fd);
  std::ofstream(path_, std::ios::binary) << svg;
}

SvgProbe::~SvgProbe() {
  std::remove(path_.c_str());
}

std::string SvgProbe::WellFormedness() const {
  const Outcome r = Run("xmllint --noout " + Quoted(path_));
  return r.status == 0 ? "" : r.out.empty() ? "xmllint failed" : r.out;
}

std::string SvgProbe::String(const std::string& xpath) const {
  const Outcome r = Run("xmllint --xpath " + Quoted("string(" + xpath + ")") + " " + Quoted(path_));
  // xmllint ends the value with a newline of its own, and reports an empty result as an
  // error, which reads as "".
  if (r.status != 0 || r.out.empty()) return "";
  return r.out.substr(0, r.out.size() - 1);
}

double SvgProbe::Number(const std::string& xpath) const {
  const std::string text = String(xpath);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{}) throw std::runtime_error("not a number: '" + text + "' from " + xpath);
  return value;
}

std::string Svg(const std::string& name) {
  return "*[local-name()=\"" + name + "\"]";
}

std::string MarkTitled(const std::string& head) {
  return "//*[starts-with(" + Svg("title") + ", \"" + head + "\")]";
}

Rim UnitCircle(const SvgProbe& probe) {
  const std::string circle = "//" + Svg("circle") + "[@id=\"unit-circle\"]";
  return {probe.Number(circle + "/@cx"), probe.Number(circle + "/@cy"),
          probe.Number(circle + "/@r")};
}

}  // namespace koberlin::smith::test
