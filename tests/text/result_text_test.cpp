#include "text/result_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace koberlin {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
  ResultText text;
  for (const std::string& part : parts) {
    if (part.size() == 1) {
      text.Append(part[0]);
    } else {
      text.Append(part);
    }
  }
  return text.ToString();
}

// A polar pair whose first unit is unit_length characters long: the 255th character may
// fall anywhere in it, and the second half is cut as it stands.
TEST(ResultTextTest, CutsAPairWhereverThe255thCharacterFalls) {
  const struct {
    std::size_t unit_length;
    const char* tail;  // what follows "1.000 " and the unit
  } cases[] = {
      {300, ""},                // the first half is cut
      {249, ""},                // the first half fills the text
      {247, " +"},              // inside the joiner
      {245, " + <"},            // just after it
      {240, " + <1.000"},       // after the second number
      {236, " + <1.000 deg"},   // inside the second unit
      {200, " + <1.000 degs"},  // nothing cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit_length);
    const std::string unit(c.unit_length, 'x');
    const std::string whole = Joined({"1.000", " ", unit, " + <", "1.000", " ", "degs"});
    EXPECT_EQ(whole, ("1.000 " + unit + c.tail).substr(0, kResultLength));
  }
}

// Against a string cut once at the end, over parts of every length the copy treats apart
// (1 to 3, 4 to 7, 8 to 16, longer), joined until well past the limit.
TEST(ResultTextTest, AgreesWithAStringCutAtTheEnd) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  std::uniform_int_distribution<int> letter('!', '~');
  for (int run = 0; run < 2000; ++run) {
    std::vector<std::string> parts;
    std::string model;
    while (model.size() < kResultLength + 50) {
      std::string part(length(random), ' ');
      for (char& c : part) c = static_cast<char>(letter(random));
      model += part;
      parts.push_back(std::move(part));
    }
    ASSERT_EQ(Joined(parts), model.substr(0, kResultLength)) << "run " << run;
  }
}

}  // namespace
}  // namespace koberlin
