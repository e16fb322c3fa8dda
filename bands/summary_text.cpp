#include "bands/summary_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "text/frequency_text.h"

namespace koberlin::bands {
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

// "7.207 dB at 2.4 GHz (VSWR 2.535)"
void AppendFigures(const Extreme& extreme, std::string& out) {
  AppendFixed(extreme.return_loss_db, 3, out);
  out += " dB at ";
  AppendHertz(extreme.hertz, kSummaryHertz, out);
  out += " (VSWR ";
  AppendFixed(extreme.vswr, 3, out);
  out += ")";
}

void AppendExtreme(std::string_view caption, std::size_t width, const Extreme& extreme,
                   std::string& out) {
  AppendCaption(caption, width, out);
  AppendFigures(extreme, out);
  out += '\n';
}

}  // namespace

SummaryWords::SummaryWords(Limit limit) : min_width_hz_(limit.min_width_hz) {
  caption_ = limit.kind == Limit::Kind::kVswr ? "VSWR <= " : "return loss >= ";
  AppendShortest(limit.value, caption_);
  if (limit.kind == Limit::Kind::kReturnLoss) caption_ += " dB";
  width_ = std::max(kWorst.size(), caption_.size()) + 2;
}

void SummaryWords::AppendPort(std::size_t number, const PortSummary& port, std::string& out,
                              const std::function<void()>& after_band) const {
  out.append("Port ").append(std::to_string(number)).append(": ");
  AppendHertz(port.low_hz(), kSummaryHertz, out);
  out += " to ";
  AppendHertz(port.high_hz(), kSummaryHertz, out);
  out.append(", ").append(std::to_string(port.samples()));
  out += port.samples() == 1 ? " sample" : " samples";
  if (port.failed() != 0) out.append(", ").append(std::to_string(port.failed())).append(" failed");
  out += '\n';
  if (!port.has_figures()) return;
  AppendExtreme(kWorst, width_, port.worst(), out);
  AppendExtreme("best match", width_, port.best(), out);
  if (min_width_hz_ > 0) {
    AppendCaption("min band width", width_, out);
    AppendHertz(min_width_hz_, kSummaryHertz, out);
    out.append(": closer bands joined, ")
        .append(std::to_string(port.dropped()))
        .append(" narrower dropped\n");
  }
  AppendCaption(caption_, width_, out);
  if (port.bands().empty()) out += "no band\n";
  for (std::size_t b = 0; b < port.bands().size(); ++b) {
    const Band& band = port.bands()[b];
    if (b != 0) out.append(width_ + 2, ' ');
    AppendHertz(band.low_hz, kSummaryHertz, out);
    out += " to ";
    AppendHertz(band.high_hz, kSummaryHertz, out);
    out += ", width ";
    AppendHertz(Width(band), kSummaryHertz, out);
    out += " (";
    AppendFixed(100 * RelativeWidth(band), 2, out);
    out += " %)";
    // A joined band spans gaps that miss the limit: its worst sample says by how much.
    if (b < port.joins().size() && port.joins()[b].bands > 1) {
      out.append(", ").append(std::to_string(port.joins()[b].bands)).append(" joined, worst ");
      AppendFigures(port.joins()[b].worst, out);
    }
    out += '\n';
    after_band();
  }
}

}  // namespace koberlin::bands
