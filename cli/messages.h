#pragma once
// The converter's messages on standard error, each one line in the same form.

#include <string_view>

#include "io/streams.h"

namespace koberlin::cli {

// Standard error: a message that cannot be written there has nowhere left to go, so a
// failure is ignored and the exit status alone tells.
class MessageOutput final : public io::Output {
 public:
  void Write(std::string_view bytes) override;
};

// Writes "koberlin-cli: MESSAGE" and a newline to `err`, the form of every message.
void WriteMessage(io::Output& err, std::string_view message);

}  // namespace koberlin::cli
