// Set-up documents of the right shape with a value of the wrong kind in each
// place: each is refused with its reason and never throws, and a control is
// read only under its own section (a check box under "texts" is none of the
// fields, a field under "switches" none of the switches).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "io/setup_file.h"

namespace kalvo {
namespace {

// Runs JSON texts through parseSetup and checks the variant it returns, a SetupFile or a
// SetupError, without touching a file. A table of rows drives one parameterised test for the
// refused documents, and a single accepted document shows where the values land. The last test
// skips parsing: it builds SetupError values by hand and checks the sentence describe makes of
// each.
struct Malformed {
  // Becomes the test's name through the lambda that ends the table, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  std::string json;
  SetupError::Kind kind;
  // Compared exactly: the key or control at fault, and empty for NotSetup, which names none.
  std::string detail;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Malformed.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class MalformedSetUp : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSetUp, IsRefusedWithItsReason) {
  const Malformed& c = GetParam();
  SetupResult r;
  // r is declared before the macro because the statement runs in a block of its own, and the
  // checks below still need the result.
  ASSERT_NO_THROW(r = parseSetup(c.json));
  // Has to stop the test: std::get on the other alternative would throw std::bad_variant_access.
  ASSERT_TRUE(std::holds_alternative<SetupError>(r)) << "accepted";
  EXPECT_EQ(std::get<SetupError>(r).kind, c.kind);
  EXPECT_EQ(std::get<SetupError>(r).detail, c.detail);
}

// Without the opening brace or a trailing comma: each row that uses it adds the brace, its own ",
// " and the closing brace.
const std::string kHead = R"("format": "kalvo-setup", "version": 2)";

// The name is judged before the value: "Text4": true under "switches" is an UnknownControl
// although true suits a switch, while "Option5": "true" there is a known name with a WrongType
// value.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedSetUp,
    ::testing::Values(
        Malformed{"FormatANumber", R"({"format": 3, "version": 2})", SetupError::NotSetup, ""},
        Malformed{"FormatNull", R"({"format": null, "version": 2})", SetupError::NotSetup, ""},
        Malformed{"FormatInAList", R"({"format": ["kalvo-setup"], "version": 2})", SetupError::NotSetup, ""},
        Malformed{"FormatAnObject", R"({"format": {"kalvo-setup": 1}, "version": 2})", SetupError::NotSetup, ""},
        Malformed{"JustAText", R"("kalvo-setup")", SetupError::NotSetup, ""},
        Malformed{"VersionAFraction", R"({"format": "kalvo-setup", "version": 1.5})", SetupError::WrongType, "version"},
        Malformed{"VersionTrue", R"({"format": "kalvo-setup", "version": true})", SetupError::WrongType, "version"},
        Malformed{"VersionNegative", R"({"format": "kalvo-setup", "version": -1})", SetupError::WrongType, "version"},
        Malformed{"CheckAmongTexts", "{" + kHead + R"(, "texts": {"Check3": "1"}})", SetupError::UnknownControl,
                  "Check3"},
        Malformed{"OptionAmongTexts", "{" + kHead + R"(, "texts": {"Option5": "1"}})", SetupError::UnknownControl,
                  "Option5"},
        Malformed{"ButtonAmongTexts", "{" + kHead + R"(, "texts": {"Command1": "1"}})", SetupError::UnknownControl,
                  "Command1"},
        Malformed{"ReadableNameAmongTexts", "{" + kHead + R"(, "texts": {"Xk": "1"}})", SetupError::UnknownControl,
                  "Xk"},
        Malformed{"TempoAmongTexts", "{" + kHead + R"(, "texts": {"Tempo": "максимум"}})", SetupError::UnknownControl,
                  "Tempo"},
        Malformed{"FieldAmongSwitches", "{" + kHead + R"(, "switches": {"Text4": true}})", SetupError::UnknownControl,
                  "Text4"},
        Malformed{"OptionBeyondTheWindow", "{" + kHead + R"(, "switches": {"Option20": true}})",
                  SetupError::UnknownControl, "Option20"},
        Malformed{"CheckZero", "{" + kHead + R"(, "switches": {"Check0": true}})", SetupError::UnknownControl,
                  "Check0"},
        Malformed{"TextNull", "{" + kHead + R"(, "texts": {"Text4": null}})", SetupError::WrongType, "Text4"},
        Malformed{"TextAList", "{" + kHead + R"(, "texts": {"Text4": ["1000"]}})", SetupError::WrongType, "Text4"},
        Malformed{"SwitchAText", "{" + kHead + R"(, "switches": {"Option5": "true"}})", SetupError::WrongType,
                  "Option5"},
        Malformed{"SwitchNull", "{" + kHead + R"(, "switches": {"Check17": null}})", SetupError::WrongType, "Check17"},
        Malformed{"TempoANumber", "{" + kHead + R"(, "switches": {"Tempo": 2}})", SetupError::WrongType, "Tempo"},
        Malformed{"SwitchesAList", "{" + kHead + R"(, "switches": [true]})", SetupError::WrongType, "switches"},
        Malformed{"TextsAText", "{" + kHead + R"(, "texts": "Text4=5"})", SetupError::WrongType, "texts"},
        Malformed{"DescriptionAList", "{" + kHead + R"(, "description": ["a"]})", SetupError::WrongType, "description"},
        Malformed{"TitleNull", "{" + kHead + R"(, "title": null})", SetupError::WrongType, "title"}),
    [](const auto& test) { return std::string(test.param.name); });

// What each section may hold is read into its own place: a field's text as
// it stands, a check box and an option into theirs, the tempo as its item.
TEST(WellFormedSetUp, EachControlIntoItsOwnPlace) {
  // Text3, Check3 and Option3 share the number 3 on purpose: a control stored in the wrong map
  // would show up in the comparisons below.
  auto r = parseSetup("{" + kHead + R"(, "title": "", "texts": {"Text3": "0,5", "Text41": "2.5"},
      "switches": {"Check3": false, "Option3": true, "Check13": true, "Tempo": "максимум"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  const SetupFile& s = std::get<SetupFile>(r);
  EXPECT_EQ(s.title, "");
  // Version 1 would turn a comma number into a point one, "0,5" into "0.5".
  EXPECT_EQ(s.texts, (std::map<int, std::string>{{3, "0,5"}, {41, "2.5"}})) << "version 2 keeps the text as typed";
  // Whole maps are compared, so a stray entry fails too, and Check3 has to be present as false,
  // not left out.
  EXPECT_EQ(s.checks, (std::map<int, bool>{{3, false}, {13, true}}));
  EXPECT_EQ(s.options, (std::map<int, bool>{{3, true}}));
  EXPECT_EQ(s.tempo, "максимум");
  // A key the document lacks stays unset, unlike the title, which was given as an empty text.
  EXPECT_FALSE(s.description);
}

// Every refusal names the file, and its detail where it has one (the byte, the
// number, the key, the control, the frame), in both languages; no two kinds
// read alike.
TEST(SetUpRefusalMessages, NameTheFileAndTheDetailInBothLanguages) {
  struct Kind {
    SetupError::Kind kind;
    std::string detail, expected;
  };
  // Only WrongType carries an expected text here. CannotRead, TooLarge, NotSetup and CannotWrite
  // have no detail, so their wording alone must tell them apart.
  const Kind kinds[] = {{SetupError::CannotRead, "", ""},           {SetupError::TooLarge, "", ""},
                        {SetupError::NotJson, "417", ""},           {SetupError::NumberTooLarge, "1e999", ""},
                        {SetupError::DuplicateKey, "Text44x", ""},  {SetupError::NotSetup, "", ""},
                        {SetupError::NewerVersion, "77", ""},       {SetupError::UnknownKey, "extra", ""},
                        {SetupError::UnknownControl, "Check3", ""}, {SetupError::WrongType, "Text4", "a text"},
                        {SetupError::Contradiction, "Frame3", ""},  {SetupError::CannotWrite, "", ""}};
  for (Language lang : {Language::Russian, Language::English}) {
    // Made anew for each language, so sentences are compared only within one language.
    std::set<std::string> seen;
    for (const Kind& k : kinds) {
      const std::string text = describe(SetupError{k.kind, k.detail, k.expected}, "/d/опыт.kalvo", lang);
      SCOPED_TRACE(text);
      EXPECT_NE(text.find("/d/опыт.kalvo"), std::string::npos);
      // An empty detail would be found at position 0 of any text, so the check would prove
      // nothing.
      if (!k.detail.empty()) {
        EXPECT_NE(text.find(k.detail), std::string::npos);
      }
      EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
      // insert gives false in second when an earlier kind already produced the same sentence.
      EXPECT_TRUE(seen.insert(text).second) << "another kind reads alike";
    }
  }
}

}  // namespace
}  // namespace kalvo
