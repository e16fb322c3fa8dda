#pragma once
// The typed entries' results as texts: labelled blocks, or tab-separated rows.

#include <memory>
#include <string>
#include <string_view>

#include "cli/entry_form.h"

namespace koberlin::cli {

// The tab-separated field names and a newline, in the order AppendTsv writes the fields.
std::string TsvHeader(bool extras);

// Append a result to `out`. In the tab-separated form a tab, carriage return, newline, NUL
// or backslash inside a text is escaped (\t, \r, \n, \0, \\) so that every row keeps its
// fields. With `extras` the mismatch loss and reflected power come before the error.
void AppendTsv(const run::Result& result, bool extras, std::string& out);
void AppendBlock(const run::Result& result, bool extras, std::string& out);

// "Label:" and `text` on a line, the texts of every label lined up in one column; control
// characters in the text (the entry's own box holds it as typed) are escaped.
void AppendLabelled(std::string_view label, std::string_view text, std::string& out);

// Blocks, an empty line between two; each error is also told on standard error.
std::unique_ptr<EntryForm> MakeBlockForm(bool extras);
// Rows, after a line of field names with `header`.
std::unique_ptr<EntryForm> MakeTsvEntryForm(bool extras, bool header);

}  // namespace koberlin::cli
