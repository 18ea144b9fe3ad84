// The page's texts and what runs without Qt's catalogues (kalvo-batch's
// headings, kalvo-plot, the page) come from the window's catalogue: every text
// the page shows of its own is in it with its English, and the English compiled
// into those programs is the window's, text for text and message for message.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/message_table.h"
#include "io/english_texts.h"
#include "session/front_texts.h"
#include "session/light_labels.h"
#include "study/sweep.h"
#include "ui/core_texts.h"
#include "ui/language.h"

namespace kalvo::testing {
namespace {

bool hasCyrillic(const QString& text) {
  static const QRegularExpression letter(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  return text.contains(letter);
}

class PageTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    ASSERT_TRUE(setLanguage(Language::English));
  }
  void TearDown() override { setLanguage(Language::Russian); }
};

TEST_F(PageTexts, EveryTextOfThePageIsInTheCatalogueWithItsEnglish) {
  QStringList listed;
  for (const char* t : coreTexts()) listed << QString::fromUtf8(t);
  std::vector<const char*> page;
  for (const front::NamedText& t : front::kPageTexts) page.push_back(t.text);
  for (const char* t : front::kPageMessages) page.push_back(t);
  for (const char* t : kAxisBoxes) page.push_back(t);
  for (const LightLabel& l : kLightLabels) page.insert(page.end(), {l.label, l.meaning});
  page.push_back(kLightTipPrefix);
  for (const char* t : page) {
    const QString russian = QString::fromUtf8(t);
    SCOPED_TRACE(t);
    if (hasCyrillic(russian)) {
      EXPECT_TRUE(listed.contains(russian)) << "not in core_texts.cpp";
    }
    const QString english = translatedCoreText(russian);
    EXPECT_FALSE(hasCyrillic(english)) << english.toStdString();
    EXPECT_EQ(english.count(QLatin1Char('%')), russian.count(QLatin1Char('%'))) << "the numbers' places kept";
  }
}

// The table compiled in from kalvo_en.ts says what the window's .qm says.
TEST_F(PageTexts, TheCompiledInEnglishIsTheWindows) {
  for (const char* t : coreTexts()) {
    SCOPED_TRACE(t);
    EXPECT_EQ(QString::fromStdString(englishText(t)), translatedCoreText(QString::fromUtf8(t)));
  }
  for (const char* composed : {"Xк, м", "T2, с", "q1, кл", "Yк = -2", "2-циклоида, Yк = -6"})
    EXPECT_EQ(QString::fromStdString(englishText(composed)), translatedCoreText(QString::fromUtf8(composed)))
        << composed;
  for (MessageId id : everyMessageId()) {
    std::vector<std::string> args;
    for (Argument a : messageForm(id).args)
      if (a != Argument::None) args.push_back(a == Argument::Words ? "от" : "/a/b");
    const Message m{id, args};
    EXPECT_EQ(QString::fromStdString(englishMessage(m)), translatedMessage(m)) << messageForm(id).russian;
  }
  EXPECT_EQ(englishText("не в каталоге, м"), "не в каталоге, m") << "what the catalogue lacks stays";
}

}  // namespace
}  // namespace kalvo::testing
