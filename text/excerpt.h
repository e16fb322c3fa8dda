#pragma once
// Texts from a user or a file shown to a person, where a terminal would act on a control
// character (ESC [2J clears the screen), and quoted in messages on standard error, where a
// megabyte line would also bury the message.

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

}  // namespace koberlin
