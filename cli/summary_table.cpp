#include <string>

#include "bands/summary_text.h"
#include "cli/sweep_summary.h"
#include "io/block_size.h"

namespace koberlin::cli {
namespace {

class SummaryTable final : public SummaryWriter {
 public:
  SummaryTable(bands::Limit limit, bool several_files)
      : several_files_(several_files), words_(limit) {}

  void Write(std::string_view file, bool first, std::span<const bands::PortSummary> ports,
             std::string& out, const std::function<void()>& hand_on) override {
    if (several_files_) {
      if (!first) out += '\n';
      out.append("==> ").append(file).append(" <==\n");
    }
    if (ports.empty()) out += "no samples\n";
    for (std::size_t p = 0; p < ports.size(); ++p) {
      words_.AppendPort(p + 1, ports[p], out, [&] {
        if (out.size() >= io::kBlockSize) hand_on();
      });
    }
  }

 private:
  bool several_files_;
  bands::SummaryWords words_;
};

}  // namespace

std::unique_ptr<SummaryWriter> MakeSummaryTable(bands::Limit limit, bool several_files) {
  return std::make_unique<SummaryTable>(limit, several_files);
}

}  // namespace koberlin::cli
