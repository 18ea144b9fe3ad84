// A set-up's title and task ("description"): kept through a file exactly as
// typed, read from files of every version as before, and never written in a form
// the file could not be opened with again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/setup_file.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

struct TextsCase {
  const char* name;
  std::optional<std::string> title, task;
};
void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.name; }

class SetUpTexts : public ::testing::TestWithParam<TextsCase> {
 protected:
  const std::filesystem::path dir = testing::freshTestFolder("kalvo-texts-");
  void TearDown() override { std::filesystem::remove_all(dir); }
};

// Saved and opened again, the title and the task come back byte for byte, and
// a text that is not there stays away (no empty key is made up for it).
TEST_P(SetUpTexts, SurviveASaveAndAnOpen) {
  const auto& c = GetParam();
  SetupFile s;
  s.title = c.title;
  s.description = c.task;
  s.texts[5] = "10";
  const auto file = dir / "lesson.kalvo";
  ASSERT_FALSE(writeSetupFile(file, s));
  auto back = readSetupFile(file);
  ASSERT_TRUE(std::holds_alternative<SetupFile>(back)) << describe(std::get<SetupError>(back), "f", Language::English);
  EXPECT_EQ(std::get<SetupFile>(back).title, c.title);
  EXPECT_EQ(std::get<SetupFile>(back).description, c.task);
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str().find("\"title\"") != std::string::npos, c.title.has_value());
  EXPECT_EQ(text.str().find("\"description\"") != std::string::npos, c.task.has_value());
  EXPECT_NE(text.str().find("\"version\": 2,"), std::string::npos) << "no new key, no new version";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetUpTexts,
    ::testing::Values(TextsCase{"Neither", std::nullopt, std::nullopt},
                      TextsCase{"TitleOnly", "Наклонная плоскость", std::nullopt},
                      TextsCase{"TaskOnly", std::nullopt, "Найдите T1."}, TextsCase{"BothEmpty", "", ""},
                      TextsCase{"TaskOverLinesInEveryForm", "Опыт 7 — «циклоида»",
                                "1. Нажмите «Начать эксперимент».\n2. Запишите T2.\r\n\r\n3. Сравните с π·√(R/g)\n"},
                      TextsCase{"QuotesBackslashesAndWideCharacters", "\"a\\b\" ¡ 😀",
                                "\\n is not a line break; \"quoted\"\u00a0— 𝑔 ≈ 9,81"}));

// Every example keeps its title and task as its file holds them: opened, saved
// and opened again, nothing of either changes.
TEST(SetUpTextsOfOlderFiles, ExamplesKeepTheirTitleAndTaskThroughASave) {
  const auto dir = testing::freshTestFolder("kalvo-texts-");
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KALVO_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".kalvo") continue;
    auto read = readSetupFile(entry.path());
    ASSERT_TRUE(std::holds_alternative<SetupFile>(read)) << entry.path();
    const auto& s = std::get<SetupFile>(read);
    ASSERT_TRUE(s.title && s.description) << entry.path();
    ASSERT_FALSE(writeSetupFile(dir / "again.kalvo", s));
    auto again = readSetupFile(dir / "again.kalvo");
    ASSERT_TRUE(std::holds_alternative<SetupFile>(again));
    EXPECT_EQ(std::get<SetupFile>(again).title, s.title) << entry.path();
    EXPECT_EQ(std::get<SetupFile>(again).description, s.description) << entry.path();
    ++seen;
  }
  EXPECT_GT(seen, 0);
  std::filesystem::remove_all(dir);
}

// A version 1 file with a title and a task over lines, and one without either,
// open as they always did.
TEST(SetUpTextsOfOlderFiles, Version1FilesOpenWithOrWithoutThem) {
  auto with = parseSetup(R"({"format": "kalvo-setup", "version": 1, "title": "Опыт",
      "description": "строка 1\r\nстрока 2", "texts": {"Text4": "0,5"}})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(with));
  EXPECT_EQ(std::get<SetupFile>(with).title, "Опыт");
  EXPECT_EQ(std::get<SetupFile>(with).description, "строка 1\r\nстрока 2");
  EXPECT_EQ(std::get<SetupFile>(with).texts.at(4), "0.5");
  auto without = parseSetup(R"({"format": "kalvo-setup", "version": 1})");
  ASSERT_TRUE(std::holds_alternative<SetupFile>(without));
  EXPECT_FALSE(std::get<SetupFile>(without).title);
  EXPECT_FALSE(std::get<SetupFile>(without).description);
}

struct UnsavableCase {
  const char* name;
  SetupFile setup;
  std::string key;
};
void PrintTo(const UnsavableCase& c, std::ostream* os) { *os << c.name; }

SetupFile withTexts(std::optional<std::string> title, std::optional<std::string> task) {
  SetupFile s;
  s.title = std::move(title);
  s.description = std::move(task);
  return s;
}

class UnsavableText : public ::testing::TestWithParam<UnsavableCase> {};

// A text the file would be refused for on opening is refused before the save:
// the previous file stays as it was, and the message names the text.
TEST_P(UnsavableText, IsRefusedAndTheOldFileStays) {
  const auto& c = GetParam();
  const auto dir = testing::freshTestFolder("kalvo-texts-");
  const auto file = dir / "kept.kalvo";
  ASSERT_FALSE(writeSetupFile(file, withTexts("old", std::nullopt)));
  auto e = writeSetupFile(file, c.setup);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, SetupError::CannotWrite);
  EXPECT_EQ(e->detail, c.key);
  EXPECT_EQ(describe(*e, "kept.kalvo", Language::Russian),
            "Не удаётся записать файл «kept.kalvo»: в тексте «" + c.key + "» есть управляющий символ.");
  auto r = readSetupFile(file);
  ASSERT_TRUE(std::holds_alternative<SetupFile>(r));
  EXPECT_EQ(std::get<SetupFile>(r).title, "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no part file left behind";
  std::filesystem::remove_all(dir);
}

SetupFile withField(std::string text) {
  SetupFile s;
  s.texts[5] = std::move(text);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsavableText,
    ::testing::Values(UnsavableCase{"LineBreakInTheTitle", withTexts("a\nb", "c"), "title"},
                      UnsavableCase{"CarriageReturnInTheTitle", withTexts("a\rb", std::nullopt), "title"},
                      UnsavableCase{"TabInTheTask", withTexts("a", "1.\tНайдите T1"), "description"},
                      UnsavableCase{"EscapeInTheTask", withTexts(std::nullopt, "a\n\x1b[2Jb"), "description"},
                      UnsavableCase{"DeleteInTheTask", withTexts(std::nullopt, "a\x7f"), "description"},
                      UnsavableCase{"NulInTheTask", withTexts(std::nullopt, std::string("a\0b", 3)), "description"},
                      UnsavableCase{"TabInAField", withField("1\t0"), "Text5"}));

TEST(SetUpTextRule, LineBreaksOnlyInMultiLineTexts) {
  EXPECT_TRUE(isSetupText("a\r\nb\n", true));
  EXPECT_FALSE(isSetupText("a\r\nb", false));
  EXPECT_TRUE(isSetupText("Опыт — ¡ \u00a0", false));
  for (char c : {'\t', '\x1f', '\x7f', '\0', '\v', '\f'}) {
    EXPECT_FALSE(isSetupText(std::string("a") + c, true)) << int(c);
    EXPECT_FALSE(isSetupText(std::string("a") + c, false)) << int(c);
  }
}

}  // namespace
}  // namespace kalvo
