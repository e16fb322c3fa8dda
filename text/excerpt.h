#pragma once
// Texts from a user or a file shown to a person, where a terminal would act on a control
// character (ESC [2J clears the screen): quoted in messages on standard error, where a
// megabyte line would also bury the message, and written as fields of tab-separated rows.

#include <string>
#include <string_view>

namespace koberlin {

// `text` with every byte outside printable ASCII written as an escape: \t, \n, \r, or
// \xHH; a backslash becomes \\ so that an escape in the text cannot pass for one of these.
std::string Escaped(std::string_view text);
// The same, appended to `out`.
void AppendEscaped(std::string_view text, std::string& out);

// The first 40 bytes of `text`, escaped, followed by "..." when there were more.
std::string Excerpt(std::string_view text);

// `text` as a field of a tab-separated row, appended to `out`. It differs from
// AppendEscaped in two ways: a NUL is written \0, and UTF-8 passes unchanged, bar the C1
// controls U+0080 to U+009F, whose two bytes are written \xc2\x80 to \xc2\x9f. Every field
// of every row comes through here, so a text with nothing to escape costs a scan of eight
// bytes at a step and one copy.
void AppendTsvEscaped(std::string_view text, std::string& out);

}  // namespace koberlin
