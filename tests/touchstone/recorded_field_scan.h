#pragma once
// What the field scan and the frequency reader make of a line, as the rows of
// data/field_scan.tsv record it; record_field_scan.cpp writes that table.

#include <string>
#include <string_view>

#include "touchstone/frequency.h"
#include "touchstone/tokens.h"

namespace koberlin::touchstone::test {

// A plain decimal with each run of more than 8 zeros written "0{<count>}", which keeps
// the far scale's hundred places short.
inline std::string ShortZeros(const std::string& hertz) {
  std::string out;
  for (std::size_t i = 0; i < hertz.size();) {
    std::size_t end = i;
    while (end < hertz.size() && hertz[end] == '0') ++end;
    if (end - i > 8) {
      out += "0{" + std::to_string(end - i) + '}';
      i = end;
    } else {
      out += hertz[i++];
    }
  }
  return out;
}

// A token as a frequency at each scale a file's unit gives, from Hz to GHz, and one far off
// so that the place limits are met: the plain decimals, or "no" where Read refuses it ("no-"
// when it has taken a minus sign all the same), separated by commas; a single "no" or "no-"
// when every scale refuses it alike.
inline std::string DescribeFrequencies(std::string_view token) {
  std::string out;
  std::string refused;
  bool all_refused = true;
  for (const int power : {0, 3, 9, -95}) {
    if (!out.empty()) out += ',';
    Frequency frequency;
    if (frequency.Read(token, power)) {
      std::string hertz;
      frequency.AppendHertz(hertz);
      out += ShortZeros(hertz);
      all_refused = false;
    } else {
      const std::string no = frequency.negative() ? "no-" : "no";
      all_refused = all_refused && (refused.empty() || refused == no);
      refused = no;
      out += no;
    }
  }
  return all_refused ? refused : out;
}

// A field as "<whether a number: n or ->, <whether IsNumberToken: t or -> frequencies".
inline std::string DescribeToken(bool is_number, std::string_view token) {
  std::string out;
  out += is_number ? 'n' : '-';
  out += IsNumberToken(token) ? 't' : '-';
  out += ' ';
  return out + DescribeFrequencies(token);
}

// Each field of the line as "<offset>+<length> " and DescribeToken, then "end <offset>"
// where the scan finds no more, then the whole line as one token; separated by " ; ".
inline std::string DescribeFieldScan(std::string_view line) {
  std::string out;
  std::string_view rest = line;
  for (;;) {
    const Field field = NextNumberField(rest);
    const auto offset = std::to_string(field.text.data() - line.data());
    if (field.text.empty()) {
      out += "end " + offset;
      break;
    }
    out += offset + '+' + std::to_string(field.text.size()) + ' ' +
           DescribeToken(field.is_number, field.text) + " ; ";
    if (rest.data() != field.text.data() + field.text.size()) return out + "rest misplaced";
  }
  return out + " ; line " + DescribeToken(IsNumberToken(line), line);
}

}  // namespace koberlin::touchstone::test
