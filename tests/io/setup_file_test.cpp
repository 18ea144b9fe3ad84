// Set-up files: the document both ways, every kind of bad file, all or nothing
// on the panel, tolerance of files that lack controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/memory_panel.h"
#include "core/model.h"
#include "core/setup/window_load.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

// A window at its opening state, with the point as decimal sign. Tests rely on its defaults, such
// as Text4 at 1000, Check6 off and options 6 and 12 on, to tell a changed control from an
// untouched one.
struct Window {
  Model model;
  MemoryPanel panel;
  Window() { LoadWindow(model, panel); }
};

// Leaves out the braces, so that each case can add keys, close the object or cut it short. It is
// 37 bytes long, which the positions expected in the table depend on.
std::string header() { return R"("format": "kalvo-setup", "version": 1)"; }

struct BadCase {
  // Also becomes the end of the gtest name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  std::string json;
  SetupError::Kind kind;
  // What it holds depends on the kind: a byte position for NotJson, the key or control at fault
  // for most others, the number as spelled in the file for NumberTooLarge, the version for
  // NewerVersion, and nothing for NotSetup.
  std::string detail;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSetUp : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSetUp, IsRefusedWithItsReason) {
  const auto& c = GetParam();
  auto r = parseSetup(c.json);
  // An ASSERT leaves the test on failure, so the std::get below is not reached with the wrong
  // alternative, where it would throw.
  ASSERT_TRUE(std::holds_alternative<SetupError>(r));
  const auto& e = std::get<SetupError>(r);
  EXPECT_EQ(e.kind, c.kind);
  EXPECT_EQ(e.detail, c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadSetUp,
    ::testing::Values(
        BadCase{"NotJson", "Text1=5", SetupError::NotJson, "1"},
        BadCase{"CutShort", "{" + header() + ", \"texts\": {", SetupError::NotJson, "51"},
        BadCase{"InvalidUtf8", "{" + header() + ", \"title\": \"\xff\"}", SetupError::NotJson, "51"},
        BadCase{"AnArray", "[1, 2]", SetupError::NotSetup, ""},
        BadCase{"NoFormat", R"({"version": 1})", SetupError::NotSetup, ""},
        BadCase{"OtherFormat", R"({"format": "kalvo-study", "version": 1})", SetupError::NotSetup, ""},
        BadCase{"NewerVersion", R"({"format": "kalvo-setup", "version": 3})", SetupError::NewerVersion, "3"},
        BadCase{"NoVersion", R"({"format": "kalvo-setup"})", SetupError::WrongType, "version"},
        BadCase{"VersionAsText", R"({"format": "kalvo-setup", "version": "1"})", SetupError::WrongType, "version"},
        BadCase{"VersionZero", R"({"format": "kalvo-setup", "version": 0})", SetupError::WrongType, "version"},
        BadCase{"UnknownKey", "{" + header() + R"(, "text": {}})", SetupError::UnknownKey, "text"},
        BadCase{"UnknownField", "{" + header() + R"(, "texts": {"Text6": "1"}})", SetupError::UnknownControl, "Text6"},
        BadCase{"ReadOutField", "{" + header() + R"(, "texts": {"Text31": "1"}})", SetupError::UnknownControl,
                "Text31"},
        BadCase{"ButtonAsSwitch", "{" + header() + R"(, "switches": {"Command1": true}})", SetupError::UnknownControl,
                "Command1"},
        BadCase{"CheckAsText", "{" + header() + R"(, "switches": {"Check22": true}})", SetupError::UnknownControl,
                "Check22"},
        BadCase{"NumberForText", "{" + header() + R"(, "texts": {"Text4": 1000}})", SetupError::WrongType, "Text4"},
        BadCase{"NumberForCheck", "{" + header() + R"(, "switches": {"Check6": 1}})", SetupError::WrongType, "Check6"},
        BadCase{"TextsAsList", "{" + header() + R"(, "texts": ["1"]})", SetupError::WrongType, "texts"},
        BadCase{"TitleAsNumber", "{" + header() + R"(, "title": 5})", SetupError::WrongType, "title"},
        BadCase{"UnknownTempo", "{" + header() + R"(, "switches": {"Tempo": "быстро"}})", SetupError::WrongType,
                "Tempo"},
        // Numbers beyond the doubles: the JSON reader cannot hold them at all.
        BadCase{"VersionBeyondDoubles", R"({"format": "kalvo-setup", "version": 1e309})", SetupError::NumberTooLarge,
                "1e309"},
        BadCase{"NegativeBeyondDoubles", "{" + header() + R"(, "texts": {"Text4": -1e400}})",
                SetupError::NumberTooLarge, "-1e400"},
        BadCase{"BeyondDoublesAsTitle", "{" + header() + R"(, "title": 1E+309})", SetupError::NumberTooLarge, "1E+309"},
        BadCase{"BeyondDoublesDeepInAList", "{" + header() + R"(, "extra": [[{"a": 2e308}]]})",
                SetupError::NumberTooLarge, "2e308"},
        // Two equal keys: the reader would keep the last one silently.
        BadCase{"TitleTwice", "{" + header() + R"(, "title": "a", "title": "b"})", SetupError::DuplicateKey, "title"},
        BadCase{"FieldTwice", "{" + header() + R"(, "texts": {"Text4": "1", "Text5": "2", "Text4": "3"}})",
                SetupError::DuplicateKey, "Text4"},
        BadCase{"SwitchTwice", "{" + header() + R"(, "switches": {"Check6": true, "Check6": false}})",
                SetupError::DuplicateKey, "Check6"},
        BadCase{"FormatTwice", R"({"format": "kalvo-setup", "format": "kalvo-setup", "version": 1})",
                SetupError::DuplicateKey, "format"},
        // Bytes after the document: the JSON reader would stop at a NUL as at
        // the end of a C string and take the rest for nothing.
        BadCase{"NulAndGarbageAfterTheDocument", "{" + header() + std::string("}\0garbage", 9), SetupError::NotJson,
                "40"},
        BadCase{"NulAlone", "{" + header() + std::string("}\0", 2), SetupError::NotJson, "40"},
        BadCase{"NulBeforeTheDocument", std::string("\0{", 2) + header() + "}", SetupError::NotJson, "1"},
        BadCase{"GarbageAfterTheDocument", "{" + header() + "} x", SetupError::NotJson, "41"},
        BadCase{"SecondDocument", "{" + header() + "}{}", SetupError::NotJson, "40"},
        // Control characters, escaped in the JSON, in any text: the separators
        // the page once joined fields by, an escape sequence, DEL, a newline.
        BadCase{"UnitSeparatorInAField", "{" + header() + R"(, "texts": {"Text1": "1\u001f999"}})",
                SetupError::ControlCharacter, "Text1"},
        BadCase{"RecordSeparatorInAField", "{" + header() + R"(, "texts": {"Text4": "1\u001e777"}})",
                SetupError::ControlCharacter, "Text4"},
        BadCase{"NulInAField", "{" + header() + R"(, "texts": {"Text4": "5\u0000"}})", SetupError::ControlCharacter,
                "Text4"},
        BadCase{"TabInAField", "{" + header() + R"(, "texts": {"Text4": "\t5"}})", SetupError::ControlCharacter,
                "Text4"},
        BadCase{"DeleteInAField", "{" + header() + R"(, "texts": {"Text4": "5\u007f"}})", SetupError::ControlCharacter,
                "Text4"},
        BadCase{"EscapeInTheTitle", "{" + header() + R"(, "title": "\u001b[2J"})", SetupError::ControlCharacter,
                "title"},
        BadCase{"NewlineInTheTitle", "{" + header() + R"(, "title": "a\nb"})", SetupError::ControlCharacter, "title"},
        // A description may run over lines, nothing more.
        BadCase{"TabInTheDescription", "{" + header() + R"(, "description": "a\tb"})", SetupError::ControlCharacter,
                "description"},
        BadCase{"SeparatorInTheDescription", "{" + header() + R"(, "description": "a\n\u001eb"})",
                SetupError::ControlCharacter, "description"},
        // Unescaped, a control character is no JSON at all.
        BadCase{"RawTabInAString", "{" + header() + ", \"title\": \"a\tb\"}", SetupError::NotJson, "52"}),
    [](const auto& test) { return std::string(test.param.name); });

// The same key in two different objects is no duplicate; a tiny number (below
// the doubles' least) is simply zero, no fault.
TEST(SetUpDocument, EqualKeysInDifferentObjectsAndTinyNumbersAreFine) {
  // The title's value repeats the key "texts" on purpose: values take no part in the search for
  // equal keys.
  EXPECT_TRUE(std::holds_alternative<SetupFile>(
      parseSetup("{" + header() + R"(, "texts": {"Text4": "1"}, "switches": {"Check6": true}, "title": "texts"})")));
  // A title must be a string, so this document is refused in any case. The kind is what matters:
  // WrongType instead of NumberTooLarge shows that 1e-400 got past the range check.
  auto tiny = parseSetup(R"({"format": "kalvo-setup", "version": 1, "title": 1e-400})");
  ASSERT_TRUE(std::holds_alternative<SetupError>(tiny));
  EXPECT_EQ(std::get<SetupError>(tiny).kind, SetupError::WrongType);
}

// A refusal in English goes to a terminal: a file name or a key with a newline
// or an escape sequence stays on one line and drives nothing.
TEST(SetUpDocument, RefusalNamesFileAndKeyEscapedOnOneLine) {
  // The JSON escapes are decoded by the parser, so the key in the error holds a real escape
  // character and a real newline. describe() has to turn them back into visible text.
  auto r = parseSetup("{" + header() + ", \"texts\": {\"Text6\\u001b[2J\\n\": \"1\"}}");
  ASSERT_TRUE(std::holds_alternative<SetupError>(r));
  // The file name carries a newline, an escape character and a bell. Each comes out as a backslash
  // form, while the printable characters around them stay as they are.
  std::string line = describe(std::get<SetupError>(r), "a\nb\x1b]0;x\x07.kalvo", Language::English);
  EXPECT_EQ(line, "'a\\nb\\x1b]0;x\\x07.kalvo': unknown control 'Text6\\x1b[2J\\n'");
  // Cyrillic names stay readable; bytes that are not UTF-8 and the 8-bit control
  // introducer (U+009B, a terminal's CSI) are shown as bytes.
  EXPECT_EQ(describe(SetupError{SetupError::CannotRead, {}, {}}, "опыт\xff\xc2\x9b[2J\t.kalvo", Language::English),
            "'опыт\\xff\\xc2\\x9b[2J\\t.kalvo': cannot be read");
}

TEST(SetUpDocument, RoundTripKeepsTextsExactlyAsTyped) {
  SetupFile s;
  s.title = "Циклоида \"быстрее\"";
  s.description = "Две строки\nтекста";
  // Each text is one that tidying would change: a lower-case exponent, outer spaces, a decimal
  // comma and an empty string.
  s.texts = {{1, "1e-21"}, {4, " 1000 "}, {9, "-9,5"}, {41, ""}};
  s.checks = {{6, true}, {17, false}};
  s.options = {{5, true}, {6, false}};
  s.tempo = "реальное время";
  // The comma in -9,5 survives because serializeSetup writes version 2; parseSetup turns commas
  // into points just for version 1.
  auto back = parseSetup(serializeSetup(s));
  ASSERT_TRUE(std::holds_alternative<SetupFile>(back));
  const auto& b = std::get<SetupFile>(back);
  EXPECT_EQ(b.title, s.title);
  EXPECT_EQ(b.description, s.description);
  EXPECT_EQ(b.texts, s.texts);
  EXPECT_EQ(b.checks, s.checks);
  EXPECT_EQ(b.options, s.options);
  EXPECT_EQ(b.tempo, s.tempo);
  EXPECT_NE(serializeSetup(s).find("\"Text9\": \"-9,5\""), std::string::npos) << "UTF-8 and texts as typed";
}

TEST(SetUpDocument, TextThatIsNotUtf8CannotBeWritten) {
  SetupFile s;
  s.texts[field::m1.n] = "\xc3";
  auto file = std::filesystem::temp_directory_path() / ("kalvo-utf8-" + std::to_string(::getpid()) + ".kalvo");
  auto e = writeSetupFile(file, s);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, SetupError::CannotWrite);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SetUpPanel, CaptureHoldsEveryInputAndNoReadOut) {
  Window w;
  auto s = captureSetup(w.panel);
  EXPECT_EQ(s.texts.size(), kDefaultTexts.size());
  EXPECT_EQ(s.texts.at(field::Yk.n), "-2.455");
  EXPECT_EQ(s.texts.count(31), 0u) << "read-out X";
  EXPECT_EQ(s.texts.count(14), 0u) << "R2, computed by the start";
  EXPECT_EQ(s.texts.count(61), 0u) << "travel time T1";
  EXPECT_EQ(s.checks.size(), 21u);
  EXPECT_EQ(s.options.size(), 19u);
  EXPECT_TRUE(s.options.at(kSphereField.n));
  EXPECT_TRUE(s.checks.at(kChannelXY.n));
}

TEST(SetUpPanel, FileWithoutSomeControlsKeepsTheirValues) {
  // A file written before a control existed names only the others.
  Window w;
  w.panel.setText(field::Kj1, "3");
  w.panel.setChecked(kDataFile, true);
  auto r = parseSetup(R"({"format": "kalvo-setup", "version": 1, "texts": {"Text4": "50"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  EXPECT_FALSE(applySetup(std::get<SetupFile>(r), w.panel));
  EXPECT_EQ(w.panel.text(field::C1), "50");
  EXPECT_EQ(w.panel.text(field::Kj1), "3");
  EXPECT_TRUE(w.panel.checked(kDataFile));
  EXPECT_TRUE(w.panel.selected(kSphereField));
}

TEST(SetUpPanel, SelectingAnOptionDeselectsItsFrame) {
  Window w;
  SetupFile s;
  s.options = {{5, true}, {13, true}};
  EXPECT_FALSE(applySetup(s, w.panel));
  EXPECT_TRUE(w.panel.selected(kPlaneField));
  EXPECT_FALSE(w.panel.selected(kSphereField));
  EXPECT_TRUE(w.panel.selected(kArrivalXBelow));
  EXPECT_FALSE(w.panel.selected(kArrivalXAbove));
}

struct FrameCase {
  const char* name;
  std::map<int, bool> options;
  // The frame expected in the error's detail; the options at fault are not named there.
  const char* frame;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class ContradictingOptions : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ContradictingOptions, ApplyNothing) {
  Window w;
  SetupFile s;
  s.texts = {{4, "1"}};
  s.checks = {{6, true}};
  s.options = GetParam().options;
  auto e = applySetup(s, w.panel);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, SetupError::Contradiction);
  EXPECT_EQ(e->detail, GetParam().frame);
  EXPECT_EQ(w.panel.text(field::C1), "1000") << "all or nothing";
  EXPECT_FALSE(w.panel.checked(kDataFile));
  EXPECT_TRUE(w.panel.selected(kSphereField));
}

INSTANTIATE_TEST_SUITE_P(Table, ContradictingOptions,
                         ::testing::Values(FrameCase{"TwoSelected", {{5, true}, {6, true}}, "Frame3"},
                                           FrameCase{"SelectedOneUnselected", {{6, false}}, "Frame3"},
                                           FrameCase{"NoneOfFour", {{12, false}, {13, false}}, "Frame6"}),
                         [](const auto& test) { return std::string(test.param.name); });

class SetUpFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-setup-"); }
  // Runs after a failed ASSERT too, so a test that stops early still leaves no folder behind.
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(SetUpFiles, MissingFileAndFolderCannotBeRead) {
  // The second path is the folder itself: it exists but is no file, and must give the same kind of
  // error as a missing one.
  for (const auto& file : {dir / "none.kalvo", dir}) {
    auto r = readSetupFile(file);
    ASSERT_TRUE(std::holds_alternative<SetupError>(r));
    EXPECT_EQ(std::get<SetupError>(r).kind, SetupError::CannotRead);
  }
}

// The same refusals from a file as from a text: a NUL and what follows it.
TEST_F(SetUpFiles, BytesAfterTheDocumentAreRefusedFromAFile) {
  const auto file = dir / "tail.kalvo";
  std::ofstream(file, std::ios::binary) << "{" << header() << std::string("}\0garbage", 9);
  auto r = readSetupFile(file);
  ASSERT_TRUE(std::holds_alternative<SetupError>(r));
  EXPECT_EQ(std::get<SetupError>(r).kind, SetupError::NotJson);
}

TEST_F(SetUpFiles, HugeFileIsRefusedUnread) {
  // One byte over the limit, and all spaces: had the text been parsed, the error would be NotJson,
  // so TooLarge shows that the size is checked first. The unnamed stream closes at the end of the
  // statement, so the file is complete before it is read.
  std::ofstream(dir / "big.kalvo") << std::string(kSetupMaxBytes + 1, ' ');
  auto r = readSetupFile(dir / "big.kalvo");
  ASSERT_TRUE(std::holds_alternative<SetupError>(r));
  EXPECT_EQ(std::get<SetupError>(r).kind, SetupError::TooLarge);
}

TEST_F(SetUpFiles, FailedSaveLeavesThePreviousFileWhole) {
  SetupFile s;
  s.texts[field::C1.n] = "1";
  ASSERT_FALSE(writeSetupFile(dir / "a.kalvo", s));
  auto e = writeSetupFile(dir / "missing" / "a.kalvo", s);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, SetupError::CannotWrite);
  std::filesystem::create_directory(dir / "a.kalvo.dir");
  s.texts[field::C1.n] = "2";
  // A folder in the way of the rename: the save fails, the old file stays.
  auto blocked = writeSetupFile(dir / "a.kalvo.dir", s);
  EXPECT_TRUE(blocked);
  auto r = readSetupFile(dir / "a.kalvo");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  EXPECT_EQ(std::get<SetupFile>(r).texts.at(field::C1.n), "1");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no part file left behind";
}

// Beside them, what is no control character stays a text as typed: Cyrillic,
// the sign "—", a no-break space, the description's line breaks.
TEST(SetUpDocument, TextsWithoutControlCharactersAreRead) {
  auto r = parseSetup(
      "{" + header() +
      R"(, "title": "Опыт — 1 ¡", "description": "a\r\nb\nc", "texts": {"Text4": " 1000 ", "Text1": "\u00a0"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  EXPECT_EQ(std::get<SetupFile>(r).description, "a\r\nb\nc");
  EXPECT_EQ(std::get<SetupFile>(r).title, "Опыт — 1 ¡");
  EXPECT_EQ(std::get<SetupFile>(r).texts.at(4), " 1000 ");
}

// The file's name in the window's and the page's message is one line too, and
// cannot split the message where the page once split its messages.
TEST(SetUpMessages, NameTheFileEscapedInRussianToo) {
  const SetupError e{SetupError::ControlCharacter, "Text1", {}};
  EXPECT_EQ(describe(e, "a\x1e\nb.kalvo", Language::Russian),
            "Файл «a\\x1e\\nb.kalvo»: в тексте «Text1» есть управляющий символ.");
  EXPECT_EQ(describe(e, "a\x1e\nb.kalvo", Language::English),
            "'a\\x1e\\nb.kalvo': the text of 'Text1' holds a control character");
  const SetupError key{SetupError::UnknownControl, "Text6\x1f", {}};
  EXPECT_EQ(describe(key, "опыт.kalvo", Language::Russian),
            "Файл «опыт.kalvo»: в окне нет поля или переключателя «Text6\\x1f».");
}

TEST(SetUpMessages, NameTheFileAndTheProblem) {
  SetupError e{SetupError::UnknownControl, "Text6", {}};
  EXPECT_EQ(describe(e, "/tmp/a.kalvo", Language::Russian),
            "Файл «/tmp/a.kalvo»: в окне нет поля или переключателя «Text6».");
  EXPECT_EQ(describe(e, "/tmp/a.kalvo", Language::English), "'/tmp/a.kalvo': unknown control 'Text6'");
  SetupError v{SetupError::NewerVersion, "3", {}};
  // Looks for just the part with the version number, so the rest of the sentence can be reworded
  // without breaking the test.
  EXPECT_NE(describe(v, "x.kalvo", Language::Russian).find("версия формата 3"), std::string::npos);
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// ---- one number form in the file, the locale's in the fields ----

struct TextCase {
  // Used as the end of the gtest name, like the names in the tables above.
  const char* name;
  char decimal;       // of the window
  const char* field;  // the text in the window
  const char* file;   // the text in the file
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FileText : public ::testing::TestWithParam<TextCase> {};

TEST_P(FileText, NumbersGetThePointAndEverythingElseStaysAsTyped) {
  const auto& c = GetParam();
  // Both directions are checked on one row, so a row must be reversible: what the file holds has
  // to lead back to exactly the text in the window.
  EXPECT_EQ(toFileText(c.field, NumberFormat{c.decimal}), c.file);
  EXPECT_EQ(fromFileText(c.file, NumberFormat{c.decimal}), c.field) << "and back";
}

INSTANTIATE_TEST_SUITE_P(Table, FileText,
                         ::testing::Values(TextCase{"RussianDecimal", ',', "-2,455", "-2.455"},
                                           TextCase{"RussianExponent", ',', "1,5E-21", "1.5E-21"},
                                           TextCase{"DigitsKeptAsTyped", ',', " 0,00500 ", " 0.00500 "},
                                           TextCase{"RussianInteger", ',', "1000", "1000"},
                                           TextCase{"PointLocale", '.', "0.005", "0.005"},
                                           TextCase{"NotANumberStays", ',', "abc,5", "abc,5"},
                                           TextCase{"EmptyStays", ',', "", ""},
                                           TextCase{"TwoCommasStay", ',', "1,2,3", "1,2,3"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SetUpPanel, RussianWindowSavesPointsAndOpensCommas) {
  Model m;
  MemoryPanel ru(NumberFormat{','});
  LoadWindow(m, ru);
  ru.setText(field::Xn, "-8,5");
  ru.setText(field::Kj1, "x,y");
  auto s = captureSetup(ru);
  EXPECT_EQ(s.texts.at(field::Yk.n), "-2.455");
  EXPECT_EQ(s.texts.at(field::Dt.n), "0.005");
  EXPECT_EQ(s.texts.at(field::Xn.n), "-8.5");
  EXPECT_EQ(s.texts.at(field::Kj1.n), "x,y") << "no number: as typed";
  auto r = parseSetup(serializeSetup(s));
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  Window en;
  ASSERT_FALSE(applySetup(std::get<SetupFile>(r), en.panel));
  EXPECT_EQ(en.panel.text(field::Xn), "-8.5");
  EXPECT_EQ(en.panel.text(field::Dt), "0.005");
  MemoryPanel ru2(NumberFormat{','});
  LoadWindow(m, ru2);
  ASSERT_FALSE(applySetup(std::get<SetupFile>(r), ru2));
  EXPECT_EQ(ru2.text(field::Xn), "-8,5");
  EXPECT_EQ(ru2.text(field::Kj1), "x,y");
}

// Version 1 kept texts as typed: "0,005" came from a Russian desktop and is
// read as the number it was there; its point texts mean what they always did.
TEST(SetUpDocument, VersionOneCommasOpenAsTheirNumbers) {
  auto r = parseSetup(R"({"format": "kalvo-setup", "version": 1,
      "texts": {"Text54": "0,005", "Text20": "-2.455", "Text5": "a,b"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  const auto& s = std::get<SetupFile>(r);
  EXPECT_EQ(s.texts.at(field::Dt.n), "0.005");
  EXPECT_EQ(s.texts.at(field::Yk.n), "-2.455");
  EXPECT_EQ(s.texts.at(field::Kj1.n), "a,b");
  auto v2 = parseSetup(R"({"format": "kalvo-setup", "version": 2, "texts": {"Text5": "0,5"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(v2));
  EXPECT_EQ(std::get<SetupFile>(v2).texts.at(field::Kj1.n), "0,5") << "version 2 has no comma numbers to mend";
  EXPECT_NE(serializeSetup(s).find(R"("version": 2)"), std::string::npos);
}

}  // namespace
}  // namespace kalvo
