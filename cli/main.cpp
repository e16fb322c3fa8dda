// koberlin-cli: the calculator's flow for scripts and columns of values.

#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/options.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  using namespace koberlin::cli;
  const std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  try {
    options = ParseOptions(args);
  } catch (const UsageError& e) {
    std::cerr << "koberlin-cli: " << e.what() << "\n\n" << UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  return RunBatch(options, std::cin, std::cout, std::cerr);
}
