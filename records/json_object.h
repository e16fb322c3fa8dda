#pragma once
// JSON Lines: one object per line, members in the order written. Strings are escaped as
// RFC 8259 asks (quote, backslash and control characters) and bytes that are not UTF-8
// become U+FFFD, so that any JSON reader takes the line. Numbers are stored values in
// their shortest exact decimal; JSON has no empty number, so a value that is not there is
// null.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/real6.h"

namespace koberlin::records {

// One object, appended to `out` member by member; `name`s are written as given, so they
// must need no escaping. Never throws (beyond allocation).
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  // Goes on with an object whose opening and first members `out` ends with already, as
  // members shared by several objects, written once, leave it.
  struct Continued {};
  JsonObject(std::string& out, Continued) : out_(out), first_(false) {}

  void Text(std::string_view name, std::string_view text);
  void Number(std::string_view name, const Real6& value);
  void Integer(std::string_view name, std::size_t value);
  void Null(std::string_view name);
  // `number` as it is: the caller has it in JSON's number form already.
  void Raw(std::string_view name, std::string_view number);
  // Ends the object and its line.
  void End() { out_ += "}\n"; }

 private:
  void Name(std::string_view name);

  std::string& out_;
  bool first_ = true;
};

// The text as a JSON string, quotes included, appended to `out`.
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace koberlin::records
