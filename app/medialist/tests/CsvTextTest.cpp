// The CSV text's pieces: quoting, splitting lines and values, the ".csv" rule, kinds.
#include <gtest/gtest.h>

#include "CsvText.h"
#include "app/Text.h"

namespace {

using namespace medialist;
using Values = std::vector<std::string>;

// Each value is written with AppendValue and split back with SplitValues, so every case checks
// both directions. "say \"hi\"" is wrapped in quotes and its inner quotes doubled, giving "\"say
// \"\"hi\"\"\"". "  1.46 Kb  " and "" hold no semicolon or quote, so they are written as they
// stand, spaces included.
TEST(CsvText, OnlyValuesHoldingSemicolonsOrQuotesAreQuoted) {
  const std::pair<std::string, std::string> cases[] = {
      {"Alien (1979)", "Alien (1979)"}, {"", ""},          {"Rock; Pop", "\"Rock; Pop\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""}, {";", "\";\""}, {"  1.46 Kb  ", "  1.46 Kb  "}};
  for (const auto& [value, written] : cases) {
    std::string line;
    AppendValue(line, value);
    EXPECT_EQ(line, written);
    EXPECT_EQ(SplitValues(line), Values{value}) << written;
  }
}

TEST(CsvText, ValuesSplitAtSemicolonsOutsideQuotes) {
  // The second value's semicolon stays inside its quotes, the empty third value comes from ";;",
  // and the doubled quote in the fourth reads back as one quote.
  EXPECT_EQ(SplitValues("a;\"b;c\";;\"d\"\"e\""), (Values{"a", "b;c", "", "d\"e"}));
  // Three semicolons separate four values, and each of them is empty.
  EXPECT_EQ(SplitValues(";;;"), (Values{"", "", "", ""}));
  // An empty line still gives one empty value.
  EXPECT_EQ(SplitValues(""), Values{""});
  EXPECT_EQ(SplitValues("a\"b;c"), (Values{"a\"b", "c"}));  // a quote inside an unquoted value stays
  EXPECT_EQ(SplitValues("\"open;end"), Values{"open;end"});  // an unclosed quote runs to the line's end
}

TEST(CsvText, LinesEndAtCrLfCrOrLf) {
  using Lines = std::vector<std::string_view>;
  const auto texts = [](std::string_view text) {
    Lines lines;
    for (const TextLine& line : SplitLines(text)) lines.push_back(line.text);
    return lines;
  };
  EXPECT_EQ(texts("a\r\nb\r\n\r\nc\r\n"), (Lines{"a", "b", "", "c"}));
  EXPECT_EQ(texts("a\nb\n\nc\n"), (Lines{"a", "b", "", "c"}));
  // Line endings may be mixed within one text: "\r\n" counts as one ending, and a lone "\r" or
  // "\n" counts as one too.
  EXPECT_EQ(texts("a\rb\r\nc\nd"), (Lines{"a", "b", "c", "d"}));
  // Unlike SplitValues, empty text gives no lines at all.
  EXPECT_EQ(texts(""), Lines{});
}

TEST(CsvText, DotCsvIsAppendedUnlessTheExtensionIsCsv) {
  EXPECT_EQ(WithCsvExtension("D:\\list.txt"), "D:\\list.txt.csv");
  EXPECT_EQ(WithCsvExtension("D:\\list"), "D:\\list.csv");
  // The extension is compared without regard to case, so ".CSV" and ".cSv" keep the name
  // unchanged.
  EXPECT_EQ(WithCsvExtension("D:\\list.CSV"), "D:\\list.CSV");
  EXPECT_EQ(WithCsvExtension("D:\\list.cSv"), "D:\\list.cSv");
  // Only the last part of the path counts, so ".csv" in a folder name does not stop the extension
  // from being added.
  EXPECT_EQ(WithCsvExtension("D:\\a.csv\\list"), "D:\\a.csv\\list.csv");
}

TEST(CsvText, KindsComeFromTheTypeText) {
  // The type text is matched with regard to case: "bd-rip" and "" both fall to kind 0, like
  // "Unknown".
  const std::pair<const char*, uint8_t> cases[] = {{"BD-Rip", 1},     {"DVD-Rip", 2}, {"Video-File", 3},
                                                   {"Music-File", 4}, {"Unknown", 0}, {"bd-rip", 0},
                                                   {"", 0}};
  for (const auto& [type, kind] : cases) EXPECT_EQ(static_cast<uint8_t>(KindOfType(type)), kind) << type;
}

}  // namespace
