#pragma once
// Records of comma-separated values as RFC 4180 has them: fields joined by ",", a record
// ended by CR LF, and a field quoted only when it holds a comma, a quote, CR or LF, its
// quotes then doubled. Numbers are stored values in their shortest exact decimal.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/real6.h"

namespace koberlin::records {

// One record, appended to `out` field by field. Never throws (beyond allocation).
class CsvRecord {
 public:
  explicit CsvRecord(std::string& out) : out_(out) {}

  void Text(std::string_view text);
  void Number(const Real6& value);
  void Integer(std::size_t value);
  void Empty() { Separate(); }
  // Ends the record; a record of one empty field would be an empty line, so it is written "".
  void End();

 private:
  void Separate();

  std::string& out_;
  std::size_t fields_ = 0;
  bool any_text_ = false;
};

// The field as RFC 4180 writes it, appended to `out`.
void AppendCsvField(std::string_view text, std::string& out);

}  // namespace koberlin::records
