#include "cli/sweep_table.h"

#include <array>

#include "cli/table_line.h"

namespace koberlin::cli {
namespace {

// A line's cells: the frequency, the port, the quantities in the table's order, and the
// error, which ends the line.
using Cells = std::array<std::string_view, kQuantityCount + 3>;
constexpr std::array<std::size_t, std::tuple_size_v<Cells>> kWidths{14, 4,  22, 24, 25,
                                                                    22, 13, 15, 0};

class TableForm final : public SweepForm {
 public:
  TableForm(bool several_files, bool transmission)
      : several_files_(several_files), transmission_(transmission) {}

  void StartFile(std::string_view file, bool first, std::string& out) override {
    if (several_files_) {
      if (!first) out += '\n';
      out.append("==> ").append(file).append(" <==\n");
    }
    Cells cells;
    cells[0] = "Frequency (Hz)";
    cells[1] = "Port";
    for (std::size_t q = 0; q < kQuantityCount; ++q) cells[q + 2] = kQuantities[q].label;
    cells.back() = "Error";
    AppendTableLine(cells, kWidths, out);
    if (!transmission_) return;
    Cells transmission_cells;
    for (std::size_t t = 0; t < kTransmissionQuantities.size(); ++t) {
      transmission_cells[t + 2] = InfoOf(kTransmissionQuantities[t]).label;
    }
    AppendTableLine(transmission_cells, kWidths, out);
  }

  void Add(const SweepSample& sample, std::string& out) override {
    Cells cells;
    cells[0] = sample.frequency;
    cells[1] = sample.port_text;
    for (std::size_t q = 0; q < kQuantityCount; ++q) cells[q + 2] = sample.result.texts[q];
    cells.back() = sample.result.error;
    AppendTableLine(cells, kWidths, out);
  }

  void AddTransmission(const TransmissionSample& sample, std::string& out) override {
    Cells cells;
    cells[0] = sample.frequency;
    cells[1] = sample.path_text;
    cells[2] = sample.result.gain_text;
    cells[3] = sample.result.phase_text;
    cells[4] = sample.result.delay_text;
    cells.back() = sample.result.error;
    AppendTableLine(cells, kWidths, out);
  }

  bool TellsErrors() const override { return true; }

 private:
  bool several_files_;
  bool transmission_;
};

class TsvForm final : public SweepForm {
 public:
  TsvForm(bool several_files, bool transmission)
      : several_files_(several_files), transmission_(transmission) {}

  // Even a run without a single row says what its rows would hold.
  void StartRun(std::string& out) override {
    if (several_files_) out += "file\t";
    out += "frequency_hz\tport\t";
    for (std::size_t q = 0; q < kQuantityCount; ++q)
      out.append(kQuantities[q].field).append(1, '\t');
    if (transmission_) {
      for (const Quantity quantity : kTransmissionQuantities) {
        out.append(InfoOf(quantity).field).append(1, '\t');
      }
    }
    out += "error\n";
  }

  void Add(const SweepSample& sample, std::string& out) override {
    if (several_files_) out.append(sample.file).append(1, '\t');
    out.append(sample.frequency).append(1, '\t').append(sample.port_text).append(1, '\t');
    for (const std::string& text : sample.result.texts) out.append(text).append(1, '\t');
    if (transmission_) out += "\t\t\t";
    out.append(sample.result.error).append(1, '\n');
  }

  void AddTransmission(const TransmissionSample& sample, std::string& out) override {
    if (several_files_) out.append(sample.file).append(1, '\t');
    out.append(sample.frequency).append(1, '\t').append(sample.path_text).append(1, '\t');
    out.append(kQuantityCount, '\t');
    const run::Transmission& result = sample.result;
    out.append(result.gain_text).append(1, '\t').append(result.phase_text).append(1, '\t');
    out.append(result.delay_text).append(1, '\t').append(result.error).append(1, '\n');
  }

  bool TellsErrors() const override { return false; }

 private:
  bool several_files_;
  bool transmission_;
};

}  // namespace

std::unique_ptr<SweepForm> MakeTableForm(bool several_files, bool transmission) {
  return std::make_unique<TableForm>(several_files, transmission);
}

std::unique_ptr<SweepForm> MakeTsvForm(bool several_files, bool transmission) {
  return std::make_unique<TsvForm>(several_files, transmission);
}

}  // namespace koberlin::cli
