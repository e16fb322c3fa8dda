#pragma once
// Texts to compare two scans of the number grammar on: the inputs of a fuzz corpus, and
// random text of the grammar's pieces, blanks, letters, long digit runs and every byte value.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace koberlin::test {

// Every input of fuzz/corpus/<name>, in a stable order.
inline std::vector<std::string> CorpusInputs(std::string_view name) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(KOBERLIN_FUZZ_CORPUS) / name)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> inputs;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

// Up to 16 pieces: signs, points, exponent letters and "$", blanks, letters, markers, a
// unit word, digits alone and in runs of up to 40, exponents at and past the readers' and
// the note's limits, and any byte.
inline std::string RandomScanText(std::mt19937& random) {
  static const std::string_view kPieces[] = {"+",
                                             "-",
                                             ".",
                                             "e",
                                             "E",
                                             "$",
                                             " ",
                                             "\t",
                                             "x",
                                             "j",
                                             "i",
                                             "A",
                                             "f",
                                             "<",
                                             "/",
                                             "ohms",
                                             "0",
                                             "5",
                                             "9",
                                             "e3999",
                                             "e4000",
                                             "e-4000",
                                             "e4998",
                                             "e-4999",
                                             "e$1386",
                                             "E+$7ff",
                                             "e1000000",
                                             "e99999999999",
                                             "1.18973149535723176e4932"};
  std::string text;
  for (auto n = random() % 17; n > 0; --n) {
    switch (random() % 4) {
      case 0:
        text += static_cast<char>(random() % 256);
        break;
      case 1:
        for (auto run = random() % 41; run > 0; --run) {
          text += static_cast<char>(random() % 3 == 0 ? '0' : '0' + random() % 10);
        }
        break;
      default:
        text += kPieces[random() % std::size(kPieces)];
    }
  }
  return text;
}

}  // namespace koberlin::test
