#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "cli/sweep_summary.h"
#include "io/block_size.h"
#include "records/csv_record.h"
#include "records/json_object.h"
#include "text/shortest_decimal.h"

namespace koberlin::cli {
namespace {

// A frequency, or a figure worked out from frequencies: the shortest text that reads back
// as the same double, plain from 1e-6 up to below 1e15 as the stored values are written.
std::string Decimal(double value) {
  const double magnitude = std::fabs(value);
  const bool plain = value == 0 || (magnitude >= 1e-6 && magnitude < 1e15);
  std::array<char, 400> digits{};
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                  plain ? std::chars_format::fixed : std::chars_format::general)
                        .ptr;
  return std::string(static_cast<const char*>(digits.data()), end);
}

std::string_view LimitName(bands::Limit limit) {
  return limit.kind == bands::Limit::Kind::kVswr ? "vswr" : "return_loss_db";
}

// Whether bands are joined under a minimum width: only then do the records carry it, and
// each band what it joins, so that the records without one stay as they were.
bool Joins(bands::Limit limit) {
  return limit.min_width_hz > 0;
}

// A row per band, the port's figures repeated on each; a port without a band has one row
// with the band's fields empty, and a port whose samples all failed has its figures empty.
class SummaryCsv final : public SummaryWriter {
 public:
  SummaryCsv(bands::Limit limit, bool several_files)
      : limit_(limit), several_files_(several_files) {}

  void StartRun(std::string& out) override {
    records::CsvRecord record(out);
    if (several_files_) record.Text("file");
    for (const char* name :
         {"port", "start_hz", "stop_hz", "samples", "failed", "worst_frequency_hz",
          "worst_return_loss_db", "worst_vswr", "best_frequency_hz", "best_return_loss_db",
          "best_vswr", "limit", "limit_value", "band_low_hz", "band_high_hz", "band_width_hz",
          "band_relative_width"}) {
      record.Text(name);
    }
    if (Joins(limit_)) {
      for (const char* name :
           {"min_band_width_hz", "bands_dropped", "band_joined", "band_worst_frequency_hz",
            "band_worst_return_loss_db", "band_worst_vswr"}) {
        record.Text(name);
      }
    }
    record.End();
  }

  void Write(std::string_view file, bool /*first*/, std::span<const bands::PortSummary> ports,
             std::string& out, const std::function<void()>& hand_on) override {
    for (std::size_t p = 0; p < ports.size(); ++p) {
      const bands::PortSummary& port = ports[p];
      const std::size_t rows = std::max<std::size_t>(port.bands().size(), 1);
      for (std::size_t b = 0; b < rows; ++b) {
        records::CsvRecord record(out);
        if (several_files_) record.Text(file);
        record.Integer(p + 1);
        record.Text(Decimal(port.low_hz()));
        record.Text(Decimal(port.high_hz()));
        record.Integer(port.samples());
        record.Integer(port.failed());
        for (const bands::Extreme* extreme : {&port.worst(), &port.best()}) {
          if (port.has_figures()) {
            record.Text(Decimal(extreme->hertz));
            record.Number(Real6::FromDouble(extreme->return_loss_db));
            record.Number(Real6::FromDouble(extreme->vswr));
          } else {
            for (int i = 0; i < 3; ++i) record.Empty();
          }
        }
        record.Text(LimitName(limit_));
        record.Text(Decimal(limit_.value));
        if (b < port.bands().size()) {
          const bands::Band& band = port.bands()[b];
          record.Text(Decimal(band.low_hz));
          record.Text(Decimal(band.high_hz));
          record.Text(Decimal(bands::Width(band)));
          record.Text(Decimal(bands::RelativeWidth(band)));
        } else {
          for (int i = 0; i < 4; ++i) record.Empty();
        }
        if (Joins(limit_)) {
          record.Text(Decimal(limit_.min_width_hz));
          record.Integer(port.dropped());
          if (b < port.joins().size()) {
            const bands::Join& join = port.joins()[b];
            record.Integer(join.bands);
            record.Text(Decimal(join.worst.hertz));
            record.Number(Real6::FromDouble(join.worst.return_loss_db));
            record.Number(Real6::FromDouble(join.worst.vswr));
          } else {
            for (int i = 0; i < 4; ++i) record.Empty();
          }
        }
        record.End();
        if (out.size() >= io::kBlockSize) hand_on();
      }
    }
  }

 private:
  bands::Limit limit_;
  bool several_files_;
};

// An object per port, its bands an array of objects; null for the figures of a port
// whose samples all failed.
class SummaryJson final : public SummaryWriter {
 public:
  SummaryJson(bands::Limit limit, bool several_files)
      : limit_(limit), several_files_(several_files) {}

  void Write(std::string_view file, bool /*first*/, std::span<const bands::PortSummary> ports,
             std::string& out, const std::function<void()>& hand_on) override {
    for (std::size_t p = 0; p < ports.size(); ++p) {
      const bands::PortSummary& port = ports[p];
      out += '{';
      if (several_files_) {
        out += "\"file\":";
        records::AppendJsonString(file, out);
        out += ',';
      }
      out.append("\"port\":").append(std::to_string(p + 1));
      Member("start_hz", Decimal(port.low_hz()), out);
      Member("stop_hz", Decimal(port.high_hz()), out);
      Member("samples", std::to_string(port.samples()), out);
      Member("failed", std::to_string(port.failed()), out);
      Extreme("worst", port, port.worst(), out);
      Extreme("best", port, port.best(), out);
      out += ",\"limit\":";
      records::AppendJsonString(LimitName(limit_), out);
      Member("limit_value", Decimal(limit_.value), out);
      if (Joins(limit_)) {
        Member("min_band_width_hz", Decimal(limit_.min_width_hz), out);
        Member("bands_dropped", std::to_string(port.dropped()), out);
      }
      out += ",\"bands\":[";
      for (std::size_t b = 0; b < port.bands().size(); ++b) {
        const bands::Band& band = port.bands()[b];
        if (b != 0) out += ',';
        out.append("{\"low_hz\":").append(Decimal(band.low_hz));
        Member("high_hz", Decimal(band.high_hz), out);
        Member("width_hz", Decimal(bands::Width(band)), out);
        Member("relative_width", Decimal(bands::RelativeWidth(band)), out);
        if (b < port.joins().size()) {
          const bands::Join& join = port.joins()[b];
          Member("joined", std::to_string(join.bands), out);
          Member("worst_frequency_hz", Decimal(join.worst.hertz), out);
          Member("worst_return_loss_db",
                 ShortestDecimal(Real6::FromDouble(join.worst.return_loss_db)), out);
          Member("worst_vswr", ShortestDecimal(Real6::FromDouble(join.worst.vswr)), out);
        }
        out += '}';
        if (out.size() >= io::kBlockSize) hand_on();
      }
      out += "]}\n";
    }
  }

 private:
  static void Member(std::string_view name, std::string_view value, std::string& out) {
    out.append(",\"").append(name).append("\":").append(value);
  }

  static void Extreme(std::string_view which, const bands::PortSummary& port,
                      const bands::Extreme& extreme, std::string& out) {
    const std::string prefix(which);
    if (!port.has_figures()) {
      for (const char* name : {"_frequency_hz", "_return_loss_db", "_vswr"}) {
        Member(prefix + name, "null", out);
      }
      return;
    }
    Member(prefix + "_frequency_hz", Decimal(extreme.hertz), out);
    Member(prefix + "_return_loss_db", ShortestDecimal(Real6::FromDouble(extreme.return_loss_db)),
           out);
    Member(prefix + "_vswr", ShortestDecimal(Real6::FromDouble(extreme.vswr)), out);
  }

  bands::Limit limit_;
  bool several_files_;
};

}  // namespace

std::unique_ptr<SummaryWriter> MakeSummaryCsv(bands::Limit limit, bool several_files) {
  return std::make_unique<SummaryCsv>(limit, several_files);
}

std::unique_ptr<SummaryWriter> MakeSummaryJson(bands::Limit limit, bool several_files) {
  return std::make_unique<SummaryJson>(limit, several_files);
}

}  // namespace koberlin::cli
