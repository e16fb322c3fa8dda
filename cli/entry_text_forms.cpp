#include "cli/entry_text_forms.h"

#include <algorithm>
#include <string_view>

#include "text/excerpt.h"

namespace koberlin::cli {
namespace {

// The quantities a row or block holds: the four, and the extras when asked for.
std::size_t QuantitiesWritten(bool extras) {
  return extras ? kQuantityCount : kShownCount;
}

class BlockForm final : public EntryForm {
 public:
  explicit BlockForm(bool extras) : extras_(extras) {}
  void StartRun(std::string&) override {}
  void Add(const std::string&, const run::Result& result, bool first, std::string& out) override {
    if (!first) out += '\n';
    AppendBlock(result, extras_, out);
  }
  bool TellsErrors() const override { return true; }

 private:
  bool extras_;
};

class TsvEntryForm final : public EntryForm {
 public:
  TsvEntryForm(bool extras, bool header) : extras_(extras), header_(header) {}
  void StartRun(std::string& out) override {
    if (header_) out += TsvHeader(extras_);
  }
  void Add(const std::string&, const run::Result& result, bool, std::string& out) override {
    AppendTsv(result, extras_, out);
  }
  bool TellsErrors() const override { return false; }

 private:
  bool extras_;
  bool header_;
};

}  // namespace

void AppendLabelled(std::string_view label, std::string_view text, std::string& out) {
  // The labels line up in a column one wider than the longest, "Reflection Coefficient:".
  constexpr std::size_t kLabelWidth = 24;
  out.append(label).append(": ");
  out.append(kLabelWidth - std::min(kLabelWidth, label.size() + 2), ' ');
  AppendEscaped(text, out);
  out += '\n';
}

std::string TsvHeader(bool extras) {
  std::string header;
  for (std::size_t q = 0; q < QuantitiesWritten(extras); ++q) {
    header.append(kQuantities[q].field).append(1, '\t');
  }
  return header + "error\n";
}

void AppendTsv(const run::Result& result, bool extras, std::string& out) {
  for (std::size_t q = 0; q < QuantitiesWritten(extras); ++q) {
    AppendTsvEscaped(result.texts[q], out);
    out += '\t';
  }
  out += result.error;
  out += '\n';
}

void AppendBlock(const run::Result& result, bool extras, std::string& out) {
  // Labelled as in the window, in its order.
  for (const Quantity quantity : kWindowOrder) {
    AppendLabelled(InfoOf(quantity).label, result.text(quantity), out);
  }
  for (std::size_t q = kShownCount; q < QuantitiesWritten(extras); ++q) {
    AppendLabelled(kQuantities[q].label, result.texts[q], out);
  }
  if (result.failed()) AppendLabelled("Error", result.error, out);
}

std::unique_ptr<EntryForm> MakeBlockForm(bool extras) {
  return std::make_unique<BlockForm>(extras);
}

std::unique_ptr<EntryForm> MakeTsvEntryForm(bool extras, bool header) {
  return std::make_unique<TsvEntryForm>(extras, header);
}

}  // namespace koberlin::cli
