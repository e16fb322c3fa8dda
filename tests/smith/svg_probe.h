#pragma once
// Reading a chart back as XML, with xmllint (Debian libxml2-utils) as the independent
// parser: a document it rejects is not well-formed, and XPath finds elements by what
// they are rather than by how the text happens to be laid out.

#include <sstream>
#include <string>
#include <vector>

namespace koberlin::smith::test {

// What a picture (the chart, the plot) writes.
template <typename Picture>
std::string Render(const Picture& picture) {
  std::ostringstream out;
  picture.Write(out);
  return out.str();
}

class SvgProbe;

// Whether xmllint can be run. The cases that read a drawing back with it are peer checks,
// which begin with KOBERLIN_NEEDS_XMLLINT() so as to be skipped, saying why, without it.
bool XmllintFound();
#define KOBERLIN_NEEDS_XMLLINT()                \
  if (!::koberlin::smith::test::XmllintFound()) \
  GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed"

// The unit circle as the document states it; every other position is checked against it.
struct Rim {
  double cx;
  double cy;
  double r;
};
Rim UnitCircle(const SvgProbe& probe);

class SvgProbe {
 public:
  // Keeps `svg` in a temporary file for the probe's lifetime.
  explicit SvgProbe(const std::string& svg);
  ~SvgProbe();
  SvgProbe(const SvgProbe&) = delete;
  SvgProbe& operator=(const SvgProbe&) = delete;

  // "" when xmllint accepts the document, else its complaint.
  std::string WellFormedness() const;

  // The string value of an XPath 1.0 expression, and the same read as a number. Write
  // string literals in double quotes.
  std::string String(const std::string& xpath) const;
  double Number(const std::string& xpath) const;

 private:
  std::string path_;
};

// An XPath step for SVG elements named `name` ("circle"), whatever their namespace
// prefix: xmllint's --xpath cannot bind one.
std::string Svg(const std::string& name);

// An XPath for the mark whose tooltip begins with `head`.
std::string MarkTitled(const std::string& head);

}  // namespace koberlin::smith::test
