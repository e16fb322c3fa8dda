#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "cli/sweep_summary.h"
#include "io/block_size.h"

namespace koberlin::cli {
namespace {

void AppendFixed(double value, int decimals, std::string& out) {
  std::array<char, 64> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, decimals);
  if (ec != std::errc()) {
    out += "?";  // not reached: a stored value has at most 39 digits before the point
    return;
  }
  out.append(digits.data(), end);
}

// "2.43725 GHz": six significant digits under the largest prefix that leaves a unit or
// more, trailing zeros dropped.
void AppendHertz(double hertz, std::string& out) {
  struct Prefix {
    double scale;
    const char* unit;
  };
  constexpr std::array<Prefix, 5> kPrefixes{
      {{1e12, " THz"}, {1e9, " GHz"}, {1e6, " MHz"}, {1e3, " kHz"}, {1, " Hz"}}};
  Prefix prefix = kPrefixes.back();
  for (const Prefix& p : kPrefixes) {
    if (std::fabs(hertz) >= p.scale) {
      prefix = p;
      break;
    }
  }
  const double scaled = hertz / prefix.scale;
  const int whole_digits =
      scaled == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(scaled)))) + 1;
  const std::size_t start = out.size();
  AppendFixed(scaled, std::max(0, 6 - whole_digits), out);
  if (out.find('.', start) != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  out += prefix.unit;
}

// "2", "1.5": the shortest text that reads back as the value.
void AppendShortest(double value, std::string& out) {
  std::array<char, 32> digits{};
  out.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
}

constexpr std::string_view kWorst = "worst return loss";

// The caption, then blanks to the column where every line's figures start.
void AppendCaption(std::string_view caption, std::size_t width, std::string& out) {
  out.append("  ").append(caption).append(width - caption.size(), ' ');
}

void AppendExtreme(std::string_view caption, std::size_t width, const bands::Extreme& extreme,
                   std::string& out) {
  AppendCaption(caption, width, out);
  AppendFixed(extreme.return_loss_db, 3, out);
  out += " dB at ";
  AppendHertz(extreme.hertz, out);
  out += " (VSWR ";
  AppendFixed(extreme.vswr, 3, out);
  out += ")\n";
}

class SummaryTable final : public SummaryWriter {
 public:
  SummaryTable(bands::Limit limit, bool several_files) : several_files_(several_files) {
    caption_ = limit.kind == bands::Limit::Kind::kVswr ? "VSWR <= " : "return loss >= ";
    AppendShortest(limit.value, caption_);
    if (limit.kind == bands::Limit::Kind::kReturnLoss) caption_ += " dB";
    width_ = std::max(kWorst.size(), caption_.size()) + 2;
  }

  void Write(std::string_view file, bool first, std::span<const bands::PortSummary> ports,
             std::string& out, const std::function<void()>& hand_on) override {
    if (several_files_) {
      if (!first) out += '\n';
      out.append("==> ").append(file).append(" <==\n");
    }
    if (ports.empty()) out += "no samples\n";
    for (std::size_t p = 0; p < ports.size(); ++p) WritePort(p + 1, ports[p], out, hand_on);
  }

 private:
  void WritePort(std::size_t number, const bands::PortSummary& port, std::string& out,
                 const std::function<void()>& hand_on) const {
    out.append("Port ").append(std::to_string(number)).append(": ");
    AppendHertz(port.low_hz(), out);
    out += " to ";
    AppendHertz(port.high_hz(), out);
    out.append(", ").append(std::to_string(port.samples()));
    out += port.samples() == 1 ? " sample" : " samples";
    if (port.failed() != 0)
      out.append(", ").append(std::to_string(port.failed())).append(" failed");
    out += '\n';
    if (!port.has_figures()) return;
    AppendExtreme(kWorst, width_, port.worst(), out);
    AppendExtreme("best match", width_, port.best(), out);
    AppendCaption(caption_, width_, out);
    if (port.bands().empty()) out += "no band\n";
    for (std::size_t b = 0; b < port.bands().size(); ++b) {
      const bands::Band& band = port.bands()[b];
      if (b != 0) out.append(width_ + 2, ' ');
      AppendHertz(band.low_hz, out);
      out += " to ";
      AppendHertz(band.high_hz, out);
      out += ", width ";
      AppendHertz(bands::Width(band), out);
      out += " (";
      AppendFixed(100 * bands::RelativeWidth(band), 2, out);
      out += " %)\n";
      if (out.size() >= io::kBlockSize) hand_on();
    }
  }

  bool several_files_;
  std::string caption_;  // of the bands' lines: "VSWR <= 2"
  std::size_t width_;    // of the captions' column
};

}  // namespace

std::unique_ptr<SummaryWriter> MakeSummaryTable(bands::Limit limit, bool several_files) {
  return std::make_unique<SummaryTable>(limit, several_files);
}

}  // namespace koberlin::cli
