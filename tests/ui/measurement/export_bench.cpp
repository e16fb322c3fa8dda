// Not a test: how long each export of a network file takes, to be set beside the
// converter's run on the same file (koberlin-cli --touchstone FILE --csv, --smith, --plot).
//   QT_QPA_PLATFORM=offscreen ./export_bench FILE OUTPUT_FOLDER

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sweep/export_csv.h"
#include "sweep/export_svg.h"
#include "sweep/sweep.h"
#include "ui/measurement/sweep_loader.h"

int main(int argc, char** argv) {
  using namespace koberlin::measurement;
  using namespace koberlin::sweep;
  if (argc != 3) {
    std::fprintf(stderr, "usage: export_bench FILE OUTPUT_FOLDER\n");
    return 2;
  }
  std::vector<Sweep> sweeps(1);
  const LoadOutcome outcome = LoadSweep(argv[1], sweeps[0], {});
  if (outcome.kind != LoadOutcome::Kind::kRead) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  const std::string folder = argv[2];
  const std::pair<const char*, std::function<void()>> exports[] = {
      {"csv", [&] { ExportSweepCsv(folder + "/sweep.csv", sweeps, false); }},
      {"smith", [&] { ExportSmithSvg(folder + "/smith.svg", sweeps, {}); }},
      {"plot",
       [&] {
         ExportPlotSvg(folder + "/plot.svg", sweeps, koberlin::Quantity::kReturnLoss,
                       koberlin::plot::FrequencyScale::kLinear, {});
       }},
  };
  for (const auto& [name, write] : exports) {
    const auto start = std::chrono::steady_clock::now();
    write();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s: %.2f s\n", name, took.count());
  }
}
