// The About window's manual: its shape (nineteen indented paragraphs, each ending
// with an empty line, read-out lists one symbol a line) and its topics in order.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "ui/about_window.h"
#include "version.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

QStringList paragraphsOf(const QString& text) {
  QStringList out = text.split(QStringLiteral("\n\n"));
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

TEST(Manual, HasNineteenIndentedParagraphsEachEndingWithAnEmptyLine) {
  const QString text = AboutWindow::manualText();
  // About 17 000 characters for the experiments themselves, a tenth either way,
  // and room above for what the later controls add to the same paragraphs (the
  // pace, set-ups and examples, studies, where kalvo.dat lives).
  EXPECT_GT(text.size(), 15300);
  EXPECT_LT(text.size(), 22000);
  EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("\n\n\n")));
  const QStringList paragraphs = paragraphsOf(text);
  ASSERT_EQ(paragraphs.size(), 19);
  for (const QString& p : paragraphs) {
    EXPECT_TRUE(p.startsWith(QStringLiteral("   "))) << p.left(40).toStdString();
    EXPECT_FALSE(p.contains('\t'));
  }
}

// The read-outs that the lists explain, one line each, indented by three blanks.
QStringList listedSymbols(const QString& paragraph) {
  QStringList symbols;
  static const QRegularExpression item(QStringLiteral("^   (\\S+) — "), QRegularExpression::MultilineOption);
  for (auto it = item.globalMatch(paragraph); it.hasNext();) symbols << it.next().captured(1);
  return symbols;
}

TEST(Manual, ReadOutListsHaveOneLinePerSymbol) {
  const QStringList paragraphs = paragraphsOf(AboutWindow::manualText());
  ASSERT_EQ(paragraphs.size(), 19);
  EXPECT_EQ(listedSymbols(paragraphs[10]), QStringList({"X", "Y", "VX", "VY", "FX", "FY", "Fm", "Fq", "Fj1", "Dfi",
                                                        "X,Y", "Lmax", "EC1", "Ev", "E", "Em", "Eq", "Ej1", "E0"}));
  EXPECT_EQ(listedSymbols(paragraphs[15]),
            QStringList({"Fm", "Fq", "Fj1", "Dfi", "Lmax", "EC1", "Ev", "E", "Em", "E0", "Eq", "Ej1"}));
  int listed = 0;
  for (const QString& p : paragraphs) listed += static_cast<int>(listedSymbols(p).size());
  EXPECT_EQ(listed, 19 + 12) << "no other paragraph has a list";
}

// Each topic by words that only its paragraph brings in, in the manual's order.
struct Topic {
  int paragraph;  // 1-based
  const char* words;
};
constexpr Topic kTopics[] = {
    {1, "Мопертюи"},
    {1, "принцип Ферма"},
    {2, "«* 10 ^»"},
    {2, "элементарными частицами"},
    {3, "(0, -Rz)"},
    {3, "Земля"},
    {3, "практически идеальными"},
    {4, "жёсткий стержень"},
    {4, "внутри её материала"},
    {5, "X3=X30+K3*(Y30-Y3)^2"},
    {5, "центром на высоте Yн"},
    {6, "«Mx, м/см»"},
    {7, "Y3=Y30+K3*(X30-X3)^2"},
    {7, "«Цвет5»"},
    {8, "«V0»"},
    {9, "шестнадцать"},
    {9, "нулевом уровне"},
    {10, "Рунге–Кутты"},
    {11, "Fq = -k*q1*q2/LR^2"},
    {12, "Флажки без подписей перед строками"},
    {13, "«m3, q3»"},
    {14, "kalvo.dat"},
    {14, "«NC графики»"},
    {15, "K=1+Dn*(i-1)^2"},
    {16, "«AutoPn»"},
    {16, "1 м/с"},
    {17, "брахистохрона"},
    {18, "«Интеграл»"},
    {18, "средним"},
    {19, "Желаем"},
};

TEST(Manual, CoversItsTopicsInOrder) {
  const QString text = AboutWindow::manualText();
  const QStringList paragraphs = paragraphsOf(text);
  ASSERT_EQ(paragraphs.size(), 19);
  qsizetype last = -1;
  for (const auto& t : kTopics) {
    const QString words = QString::fromUtf8(t.words);
    EXPECT_TRUE(paragraphs[t.paragraph - 1].contains(words)) << t.paragraph << ": " << t.words;
    const qsizetype at = text.indexOf(words);
    EXPECT_GT(at, last) << t.words << " comes too early";
    last = std::max(last, at);
  }
  // Every caption it names in quotes is one of the window's.
  for (const char* caption :
       {"Начать    эксперимент", "Остановить", "Продолжить", "Сделать 1 шаг решения", "Очистить графики",
        "Показать  траектории", "Свет", "File", "About", "Выход", "NC файла", "Tmax ", "AutoDn", "5-нет"})
    EXPECT_TRUE(text.contains("«" + QString::fromUtf8(caption) + "»")) << caption;
  EXPECT_FALSE(text.contains("http")) << "no addresses";
  EXPECT_FALSE(text.contains("@"));
}

TEST_F(WindowTest, AboutWindowShowsTheManualANoticeAndACreditLine) {
  click(Command::About);
  AboutWindow* about = window->aboutWindow();
  ASSERT_NE(about, nullptr);
  auto* notice = about->findChild<QLabel*>("Label2");
  auto* credit = about->findChild<QLabel*>("Label1");
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(credit, nullptr);
  EXPECT_FALSE(notice->text().isEmpty());
  EXPECT_EQ(credit->text().count('\n'), 1) << "two lines high";
  EXPECT_TRUE(credit->text().startsWith(QStringLiteral("Kalvo " KALVO_VERSION " — "))) << "with the version";
  auto* text = about->findChild<QPlainTextEdit*>("Text1");
  const int textBottom = text->mapTo(about, QPoint(0, text->height())).y();
  EXPECT_LE(textBottom, notice->mapTo(about, QPoint()).y()) << "the notice under the field";
  EXPECT_LE(notice->mapTo(about, QPoint(0, notice->height())).y(), credit->mapTo(about, QPoint()).y());
  auto* close = about->findChild<QPushButton*>("Command1");
  EXPECT_GT(close->mapTo(about, QPoint()).x(), about->width() / 2) << "at the lower right";
}

}  // namespace
}  // namespace kalvo::testing
