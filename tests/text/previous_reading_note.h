#pragma once
// The note on a forgiving reading as it was before the shared number scan, kept as the
// reference that the current one is compared with.

#include <string>
#include <string_view>

#include "text/reading_note.h"  // kNoNumberNote

namespace koberlin::previous {

std::string ReadingNote(std::string_view entry);

}  // namespace koberlin::previous
