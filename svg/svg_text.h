#pragma once
// The drawings' SVG kit, shared by the Smith chart and the frequency plot. Here, the two
// ways text reaches a drawing: numbers, written locale-free, and texts from users and
// files, made safe for XML whatever bytes they hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace koberlin::svg {

// Appends `value` in fixed point with at most two decimals, trailing zeros dropped
// ("470", "12.5", "-3.25"), with "." whatever the locale. A value that rounds to zero
// is written "0", never "-0".
void AppendNumber(double value, std::string& out);

// Appends ` name="value"`, the value written as by AppendNumber.
void AppendAttribute(std::string_view name, double value, std::string& out);

// The XML declaration and the opening <svg> tag of a picture `width` by `height` in the
// drawings' one font, and a newline: what the chart and the plot both start with.
void AppendSvgStart(double width, double height, std::string& out);

// Appends `text` as XML character data, fit for element content and for attribute
// values in double quotes: &, <, > and " become entities; bytes that are not well-formed
// UTF-8, control characters XML 1.0 forbids and the noncharacters U+FFFE and U+FFFF each
// become U+FFFD, so that any input still gives a well-formed document. A text longer
// than `max_bytes` is cut at a character boundary and ends in an ellipsis.
void AppendXmlText(std::string_view text, std::string& out,
                   std::size_t max_bytes = std::string_view::npos);

// `text` itself, or, if longer than `max_bytes`, its start and its end around an ellipsis,
// cut at character boundaries: for names whose end tells them apart ("ring.s2p S11").
std::string ShortenedInTheMiddle(std::string_view text, std::size_t max_bytes);

}  // namespace koberlin::svg
