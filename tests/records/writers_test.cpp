// The CSV and JSON writers field by field: quoting, escaping and numbers.

#include <gtest/gtest.h>

#include <string>

#include "records/csv_record.h"
#include "records/json_object.h"
#include "text/number_reader.h"

namespace koberlin::records {
namespace {

Real6 Stored(const char* text) {
  return Real6::Store(*ReadNumber(text));
}

TEST(CsvField, QuotesOnlyWhatMustBe) {
  struct Case {
    std::string text;
    std::string field;
  } const cases[] = {
      {"", ""},
      {"0.2 + j0.3", "0.2 + j0.3"},
      {"30 < 45", "30 < 45"},
      {"1,5", "\"1,5\""},                    // a comma
      {"say \"hi\"", "\"say \"\"hi\"\"\""},  // a quote, doubled inside
      {"a\rb", "\"a\rb\""},                  // CR
      {"a\nb", "\"a\nb\""},                  // LF
      {"tab\there", "tab\there"},            // a tab is data in CSV
      {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
      {"\xC3\xA9\xFF", "\xC3\xA9\xFF"},  // bytes as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string out = "x,";
    AppendCsvField(c.text, out);
    EXPECT_EQ(out, "x," + c.field);
  }
}

TEST(CsvRecord, JoinsFieldsAndEndsWithCrLf) {
  std::string out;
  {
    CsvRecord record(out);
    record.Text("a,b");
    record.Number(Stored("0.2"));
    record.Empty();
    record.Integer(12);
    record.Number(Stored("-1e-7"));
    record.End();
  }
  {
    CsvRecord record(out);  // one empty field would be an empty line, which is no record
    record.Empty();
    record.End();
  }
  {
    CsvRecord record(out);
    record.Empty();
    record.Empty();
    record.End();
  }
  EXPECT_EQ(out, "\"a,b\",0.2,,12,-1e-7\r\n\"\"\r\n,\r\n");
}

TEST(JsonString, EscapesAsRfc8259Asks) {
  struct Case {
    std::string text;
    std::string json;
  } const cases[] = {
      {"", R"("")"},
      {"0.2 + j0.3", R"("0.2 + j0.3")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t", R"("\n\r\t")"},
      {std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\x7F\""},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA1", "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA1\""},
      // not UTF-8: a stray continuation, a cut sequence, an overlong form, a surrogate,
      // beyond U+10FFFF, a byte that never starts one
      {"\x80", R"("\ufffd")"},
      {"\xE2\x82", R"("\ufffd\ufffd")"},
      {"\xC0\xAF", R"("\ufffd\ufffd")"},
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"a\xFF"
       "b",
       R"("a\ufffdb")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string out;
    AppendJsonString(c.text, out);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonObject, WritesMembersInOrderOnOneLine) {
  std::string out;
  {
    JsonObject object(out);
    object.Text("entry", "1,5");
    object.Number("gamma_re", Stored("0.2"));
    object.Number("vswr", Stored("1e12"));
    object.Raw("frequency_hz", "2450000000.5");
    object.Integer("port", 2);
    object.Null("error");
    object.End();
  }
  {
    JsonObject object(out);
    object.End();
  }
  EXPECT_EQ(out,
            "{\"entry\":\"1,5\",\"gamma_re\":0.2,\"vswr\":1000000000000,"
            "\"frequency_hz\":2450000000.5,\"port\":2,\"error\":null}\n{}\n");
}

}  // namespace
}  // namespace koberlin::records
