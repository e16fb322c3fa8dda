#include "records/csv_record.h"

#include <algorithm>
#include <charconv>

#include "text/shortest_decimal.h"

namespace koberlin::records {

void AppendCsvField(std::string_view text, std::string& out) {
  // One pass over the bytes: find_first_of would search the four for each of them.
  const bool quoted = std::any_of(text.begin(), text.end(), [](char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
  });
  if (!quoted) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void CsvRecord::Separate() {
  if (fields_++ != 0) out_ += ',';
}

void CsvRecord::Text(std::string_view text) {
  Separate();
  if (!text.empty()) any_text_ = true;
  AppendCsvField(text, out_);
}

void CsvRecord::Number(const Real6& value) {
  Separate();
  any_text_ = true;
  AppendShortestDecimal(value, out_);
}

void CsvRecord::Integer(std::size_t value) {
  Separate();
  any_text_ = true;
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void CsvRecord::End() {
  if (fields_ == 1 && !any_text_) out_ += "\"\"";
  out_ += "\r\n";
}

}  // namespace koberlin::records
