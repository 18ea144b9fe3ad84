/*
 * Checks the Russian texts that stand behind the message ids. A table of cases hands messageText
 * an id with its arguments and compares the result with a text written out in full. The forms are
 * then walked id by id, so that numbering, wording and placeholders agree, and filledIn is tried
 * alone on texts with stray percent signs. The last test sends messages through a OncePerOperation
 * wrapped round a MemoryPanel and reads back what the panel recorded, in the order it was said.
 */
#include "core/message_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/memory_panel.h"
#include "core/once_panel.h"

namespace kalvo {
namespace {

// Every message with its arguments and the bytes kalvo-batch prints for it: the
// texts as the operations wrote them before they spoke by id.
struct TextCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores alone.
  const char* name;
  // A bare MessageId converts to a Message, so the rows without arguments need no inner braces.
  Message message;
  const char* text;
};
// gtest finds this by the type of its argument, so it has to stay in the namespace of TextCase;
// without it a failure would list the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MessageTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(MessageTable, FormsTheTextByteForByte) {
  const TextCase& c = GetParam();
  EXPECT_EQ(messageText(c.message), c.text);
}

// Blanks at either end of a line and the CR LF breaks belong to the expected text, as in
// CycloidW2, which ends in a blank; tidying them makes the case fail.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageTable,
    ::testing::Values(
        TextCase{"BadInput", MessageId::BadInput, "Введите правильно данные"},
        TextCase{"SolveFailure", MessageId::SolveFailure, "Ошибка решения уравнений"},
        TextCase{"NotStarted", MessageId::NotStarted, "Сначала нажмите «Начать эксперимент»"},
        TextCase{"PlaneBelow", MessageId::PlaneBelow, "В плоском поле Yn должно быть выше -Rz"},
        TextCase{"StartOrder", MessageId::StartOrder, "Xn должно быть всегда меньше Xk"},
        TextCase{"ConstBelow", MessageId::ConstBelow, "Вариант плоского поля при Yn <= -Rz не возможен"},
        TextCase{"Mass3Field", MessageId::Mass3Field,
                 "При наличии m3 предусмотрен только вариант движения  в поле ))var2-"},
        TextCase{"CycloidRefusal", MessageId::CycloidRefusal, "При Yn=Yk не возможно построить циклоиду"},
        TextCase{"ParabolaBelow", MessageId::ParabolaBelow, "Сделайте Yk3 меньше Yn3"},
        TextCase{"ParabolaVertex", MessageId::ParabolaVertex, "Сделайте X30 больше (Xn3 + Xk3)/2"},
        TextCase{"ArcLevel", MessageId::ArcLevel, "Yk4 не должно быть для дуги точно равно Yn4"},
        TextCase{"ArcMiddle", MessageId::ArcMiddle, " X40 не должно быть точно равно (Xn4+Xk4)/2"},
        TextCase{"CycloidW1", MessageId::CycloidW1,
                 " Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то\r\n"
                 "УВЕЛИЧЬТЕ конечное значение угла fiK циклоиды или\r\n"
                 "УВЕЛИЧЬТЕ конечное значение ординаты Yk2"},
        TextCase{"CycloidW2", MessageId::CycloidW2,
                 " Если хотите получить циклоиду для 2-ой траектории то\r\n"
                 "УМЕНЬШИТЕ конечное значение угла циклоиды fiK или\r\n"
                 "               если Yk2 примерно равно Yn2\r\n"
                 "УМЕНЬШИТЕ конечное значение ординаты Yk2 "},
        TextCase{"ScaleTooSmall", MessageId::ScaleTooSmall, "Увеличьте масштаб изображения"},
        TextCase{"FieldCurveFault", MessageId::FieldCurveFault, "Ошибка"},
        TextCase{"ScalesIncompatible", MessageId::ScalesIncompatible,
                 "                Несовместимость параметров, что при\r\n"
                 "заданных масштабах не позволяет вывести их на зкран"},
        TextCase{"RecordNotWritten", MessageId::RecordNotWritten, "Ошибка записи в файл"},
        TextCase{"DataFileNotWritten",
                 {MessageId::DataFileNotWritten, {"/home/ученик/kalvo.dat", "нет места на диске"}},
                 "Не удаётся записать файл данных /home/ученик/kalvo.dat: нет места на диске"},
        // A path of a user's own naming is put in as it is, however it looks.
        TextCase{"DataFileNotWrittenOddPath",
                 {MessageId::DataFileNotWritten, {"/tmp/100%1: x/kalvo.dat", "нет доступа"}},
                 "Не удаётся записать файл данных /tmp/100%1: x/kalvo.dat: нет доступа"},
        TextCase{"DataFileHeld",
                 {MessageId::DataFileHeld, {"/home/ученик/kalvo.dat", "4711"}},
                 "Файл данных /home/ученик/kalvo.dat занят другим прогоном (процесс 4711): этот прогон в него не "
                 "записывается"},
        TextCase{"FarAbscissa", MessageId::FarAbscissa,
                 "   Значение одной из абсцис получилось очень большое, что при\r\n"
                 "заданных масштабах не позволяет вывести изображение на зкран"},
        TextCase{"LightStepFailure", MessageId::LightStepFailure, "Не понятная ошибка при решении"},
        TextCase{"ContinueMotion", MessageId::ContinueMotion, "ПРОДОЛЖИТЬ ДВИЖЕНИЕ"},
        TextCase{"AxisNotANumber",
                 {MessageId::AxisNotANumber, {"Xк", "число точек"}},
                 "«Xк»: введите число в поле «число точек»."},
        TextCase{"AxisWrongStep",
                 {MessageId::AxisWrongStep, {"Yк"}},
                 "«Yк»: шаг должен быть не нулём и вести от «от» к «до»."},
        TextCase{"AxisPointsNotWhole",
                 {MessageId::AxisPointsNotWhole, {"Text60", "1000"}},
                 "«Text60»: число точек — целое от 1 до 1000."},
        TextCase{"AxisTooMany", {MessageId::AxisTooMany, {"m1", "1000000000"}}, "«m1»: больше 1000000000 значений."}),
    [](const auto& test) { return std::string(test.param.name); });

// Each id has its own Russian form, with as many %N as it names arguments and
// none beyond, so that no two messages read alike and no argument is left out.
TEST(MessageTable, EveryIdHasItsOwnFormWithItsArguments) {
  const std::vector<MessageId> ids = everyMessageId();
  // Guards the loops below, which would pass on an empty list without checking anything; being an
  // assertion, it ends the test here.
  ASSERT_GE(ids.size(), 26u);
  // The ids have to run from 0 in list order without a gap or a repeat: the entry at index 3 must
  // have the value 3.
  for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(static_cast<size_t>(ids[k]), k) << "an id without its form";
  // Holds views, not copies, so the text behind a form must outlive the f of its loop pass.
  std::set<std::string_view> forms;
  for (MessageId id : ids) {
    const MessageForm f = messageForm(id);
    EXPECT_TRUE(forms.insert(f.russian).second) << f.russian;
    // Counts the arguments before the first None. The loop after it wants None in the rest too, so
    // a gap between two named arguments fails.
    size_t named = 0;
    while (named < f.args.size() && f.args[named] != Argument::None) ++named;
    for (size_t k = named; k < f.args.size(); ++k) EXPECT_EQ(f.args[k], Argument::None) << f.russian;
    // With two arguments named, %1 and %2 must occur in the form and %3 to %9 must not, so a
    // forgotten placeholder fails as well as one without an argument.
    for (size_t k = 1; k <= 9; ++k)
      EXPECT_EQ(f.russian.find("%" + std::to_string(k)) != std::string_view::npos, k <= named) << f.russian;
  }
}

TEST(MessageTable, FillsEachArgumentOnce) {
  // %2 gives b and %1 gives a%2, whose own %2 stays as it is. %3 has no argument, so it stays too,
  // with the sign after it.
  EXPECT_EQ(filledIn("%2 и %1, %3%", {"a%2", "b"}), "b и a%2, %3%") << "arguments are not read again";
  EXPECT_EQ(filledIn("100%", {}), "100%");
}

// The panel in memory keeps the text kalvo-batch prints and the id it was said by;
// an operation says a message once, however often its parts fail.
TEST(MessageTable, MemoryPanelKeepsTextAndIdOncePerOperation) {
  MemoryPanel p;
  // One answer is queued for two questions: the first ask takes the false, and the second, with
  // the queue empty, gets true.
  p.queueAnswers({false});
  {
    // The block stands for one operation. This object drops the repeats, while what it lets
    // through is recorded in p and can be read after the block ends.
    OncePerOperation once(p);
    once.message(MessageId::ScalesIncompatible);
    once.message(MessageId::ScalesIncompatible);
    once.message({MessageId::DataFileNotWritten, {"/a/kalvo.dat", "нет доступа"}});
    // The same id as before with another path is not a repeat, so both are kept.
    once.message({MessageId::DataFileNotWritten, {"/b/kalvo.dat", "нет доступа"}});
    EXPECT_FALSE(once.ask(MessageId::ContinueMotion));
    EXPECT_TRUE(once.ask(MessageId::ContinueMotion)) << "questions are always asked";
  }
  const auto& m = p.messages();
  // One ScalesIncompatible, two DataFileNotWritten and two questions make five. It is an assertion
  // because the lines below index up to m[4].
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[0].id, MessageId::ScalesIncompatible);
  EXPECT_EQ(m[0].text, messageText(MessageId::ScalesIncompatible));
  EXPECT_FALSE(m[0].yesNo);
  EXPECT_EQ(m[1].text, "Не удаётся записать файл данных /a/kalvo.dat: нет доступа");
  EXPECT_EQ(m[2].text, "Не удаётся записать файл данных /b/kalvo.dat: нет доступа");
  EXPECT_EQ(m[2].id, MessageId::DataFileNotWritten);
  EXPECT_EQ(m[3].id, MessageId::ContinueMotion);
  EXPECT_TRUE(m[3].yesNo);
  EXPECT_FALSE(m[3].answer);
  EXPECT_TRUE(m[4].answer);
}

}  // namespace
}  // namespace kalvo
