#include "cli/touchstone_run.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "cli/batch.h"
#include "cli/row_slots.h"
#include "core/float_error.h"
#include "touchstone/file_error.h"
#include "touchstone/port_entry.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

using touchstone::FileError;
using touchstone::Point;
using touchstone::Reader;

// Flushing every so often keeps memory flat on files of millions of frequencies.
constexpr std::size_t kFlushSize = 1 << 16;

// How standard input is named in messages and in the file field.
constexpr const char* kStandardInput = "<stdin>";

constexpr const char* kTsvHeader =
    "frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
    "mismatch_loss\treflected_power\terror\n";

// The table's columns: heading and width. Texts longer than the width push the rest of
// their line along rather than being cut.
struct Column {
  const char* heading;
  std::size_t width;
};
constexpr Column kColumns[] = {
    {"Frequency (Hz)", 14}, {"Port", 4},  {"Reflection Coefficient", 22}, {"Impedance", 24},
    {"Return Loss", 25},    {"VSWR", 22}, {"Mismatch Loss", 13},          {"Reflected Power", 15},
    {"Error", 0},
};

void AppendCell(std::string_view text, std::size_t column, std::string& out) {
  out += text;
  if (kColumns[column].width == 0) return;  // the last column
  out.append(text.size() < kColumns[column].width ? kColumns[column].width - text.size() : 0, ' ');
  out += "  ";
}

void AppendTableHeading(std::string& out) {
  for (std::size_t c = 0; c < std::size(kColumns); ++c) AppendCell(kColumns[c].heading, c, out);
  while (out.back() == ' ') out.pop_back();
  out += '\n';
}

class TouchstoneWriter {
 public:
  TouchstoneWriter(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), slots_("", row_) {}

  // Converts one file; false if it could not be read to its end.
  bool Convert(const std::string& name, std::istream& in) {
    Reader reader(in, name, options_.ports);
    if (!options_.tsv) {
      if (options_.touchstone_files.size() > 1) {
        if (!first_file_) pending_ += '\n';
        pending_ += "==> " + name + " <==\n";
      }
      AppendTableHeading(pending_);
    }
    first_file_ = false;
    try {
      while (reader.Next(point_)) {
        for (std::size_t port = 0; port < point_.reflections.size(); ++port) {
          ConvertPort(reader, port);
        }
      }
    } catch (const FileError& e) {
      Fail(e.what());
      return false;
    }
    return true;
  }

  void Fail(const std::string& message) {
    Flush();  // the rows before the fault come first
    err_ << "koberlin-cli: " << message << '\n';
    failed_ = true;
  }

  void Flush() {
    out_ << pending_;
    pending_.clear();
  }

  int Status() const { return failed_ ? 1 : 0; }

 private:
  void ConvertPort(const Reader& reader, std::size_t port) {
    for (std::string* text :
         {&row_.refl_coeff, &row_.impedance, &row_.return_loss, &row_.vswr, &row_.error}) {
      text->clear();
    }
    CalcValues values;
    try {
      touchstone::ConvertEntry(reader.header(), port, point_.reflections[port], slots_, values);
    } catch (const FloatingPointError& e) {
      row_.error.assign(e.what()).append(".");
      failed_ = true;
    }
    frequency_.clear();
    point_.frequency.AppendHertz(frequency_);
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), port + 1).ptr;
    const std::string_view port_text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    if (options_.tsv) {
      AppendTsvRow(reader.name(), port_text);
    } else {
      AppendTableRow(port_text);
      if (!row_.error.empty()) {
        err_ << "koberlin-cli: " << reader.name() << ':' << point_.line << ": port " << port_text
             << ": " << row_.error << '\n';
      }
    }
    if (pending_.size() >= kFlushSize) Flush();
  }

  void AppendTsvRow(const std::string& name, std::string_view port) {
    if (!tsv_header_written_) {
      if (options_.touchstone_files.size() > 1) pending_ += "file\t";
      pending_ += kTsvHeader;
      tsv_header_written_ = true;
    }
    if (options_.touchstone_files.size() > 1) {
      AppendEscaped(name, pending_);
      pending_ += '\t';
    }
    pending_.append(frequency_).append(1, '\t').append(port).append(1, '\t');
    for (const std::string* field : {&row_.refl_coeff, &row_.impedance, &row_.return_loss,
                                     &row_.vswr, &mismatch_loss_, &reflected_power_}) {
      pending_ += *field;
      pending_ += '\t';
    }
    pending_ += row_.error;
    pending_ += '\n';
  }

  void AppendTableRow(std::string_view port) {
    std::size_t column = 0;
    for (std::string_view text :
         {std::string_view(frequency_), port, std::string_view(row_.refl_coeff),
          std::string_view(row_.impedance), std::string_view(row_.return_loss),
          std::string_view(row_.vswr), std::string_view(mismatch_loss_),
          std::string_view(reflected_power_), std::string_view(row_.error)}) {
      AppendCell(text, column++, pending_);
    }
    while (pending_.back() == ' ') pending_.pop_back();
    pending_ += '\n';
  }

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  Row row_;
  RowSlots slots_;
  Point point_;
  std::string frequency_;
  std::string mismatch_loss_;
  std::string reflected_power_;
  std::string pending_;
  bool first_file_ = true;
  bool tsv_header_written_ = false;
  bool failed_ = false;
};

}  // namespace

int RunTouchstone(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  TouchstoneWriter writer(options, out, err);
  for (const std::string& name : options.touchstone_files) {
    if (name == "-") {
      writer.Convert(kStandardInput, in);
      continue;
    }
    std::ifstream file(name, std::ios::binary);
    if (!file) {
      writer.Fail(name + ": " + std::strerror(errno));
      continue;
    }
    writer.Convert(name, file);
  }
  writer.Flush();
  out.flush();
  return writer.Status();
}

}  // namespace koberlin::cli
