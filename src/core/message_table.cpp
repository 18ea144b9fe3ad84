/*
 * Turns a message id and its arguments into the Russian text shown to the user. A switch maps the
 * id to a fixed form, whose text may contain numbered placeholders, and a single pass over that
 * text puts the arguments in. The list of ids is found by probing the same switch, so it needs no
 * separate upkeep. Nothing here keeps state, and the forms view string literals, so they stay
 * valid for the whole run.
 */
#include "core/message_table.h"

namespace kalvo {

// The texts stay as they are, misspellings ("абсцис", "зкран") and doubled
// blanks too: kalvo-batch's JSON, saved study tables and the users' scripts that
// read them hold these exact texts, and the window's catalogue finds the English
// by them. Leading blanks centre a first line in the message box.
MessageForm messageForm(MessageId id) {
  // Position k of the braces after a text describes placeholder %(k+1); positions left out stay
  // Argument::None.
  constexpr Argument kAsGiven = Argument::AsGiven, kWords = Argument::Words;
  switch (id) {
    case MessageId::BadInput:
      return {"Введите правильно данные"};
    case MessageId::SolveFailure:
      return {"Ошибка решения уравнений"};
    case MessageId::NotStarted:
      return {"Сначала нажмите «Начать эксперимент»"};
    case MessageId::PlaneBelow:
      return {"В плоском поле Yn должно быть выше -Rz"};
    case MessageId::StartOrder:
      return {"Xn должно быть всегда меньше Xk"};
    case MessageId::ConstBelow:
      return {"Вариант плоского поля при Yn <= -Rz не возможен"};
    case MessageId::Mass3Field:
      return {"При наличии m3 предусмотрен только вариант движения  в поле ))var2-"};
    case MessageId::CycloidRefusal:
      return {"При Yn=Yk не возможно построить циклоиду"};
    case MessageId::ParabolaBelow:
      return {"Сделайте Yk3 меньше Yn3"};
    case MessageId::ParabolaVertex:
      return {"Сделайте X30 больше (Xn3 + Xk3)/2"};
    case MessageId::ArcLevel:
      return {"Yk4 не должно быть для дуги точно равно Yn4"};
    case MessageId::ArcMiddle:
      return {" X40 не должно быть точно равно (Xn4+Xk4)/2"};
    case MessageId::CycloidW1:  // the cycloid would bulge upwards
      return {
          " Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то\r\n"
          "УВЕЛИЧЬТЕ конечное значение угла fiK циклоиды или\r\n"
          "УВЕЛИЧЬТЕ конечное значение ординаты Yk2"};
    case MessageId::CycloidW2:  // the fit with a given end angle did not converge
      return {
          " Если хотите получить циклоиду для 2-ой траектории то\r\n"
          "УМЕНЬШИТЕ конечное значение угла циклоиды fiK или\r\n"
          "               если Yk2 примерно равно Yn2\r\n"
          "УМЕНЬШИТЕ конечное значение ординаты Yk2 "};
    case MessageId::ScaleTooSmall:
      return {"Увеличьте масштаб изображения"};
    case MessageId::FieldCurveFault:
      return {"Ошибка"};
    case MessageId::ScalesIncompatible:
      return {
          "                Несовместимость параметров, что при\r\n"
          "заданных масштабах не позволяет вывести их на зкран"};
    case MessageId::RecordNotWritten:
      return {"Ошибка записи в файл"};
    case MessageId::DataFileNotWritten:
      return {"Не удаётся записать файл данных %1: %2", {kAsGiven, kWords}};
    case MessageId::DataFileHeld:
      return {"Файл данных %1 занят другим прогоном (процесс %2): этот прогон в него не записывается",
              {kAsGiven, kAsGiven}};
    case MessageId::FarAbscissa:
      return {
          "   Значение одной из абсцис получилось очень большое, что при\r\n"
          "заданных масштабах не позволяет вывести изображение на зкран"};
    case MessageId::LightStepFailure:
      return {"Не понятная ошибка при решении"};
    case MessageId::ContinueMotion:
      return {"ПРОДОЛЖИТЬ ДВИЖЕНИЕ"};
    case MessageId::AxisNotANumber:
      return {"«%1»: введите число в поле «%2».", {kWords, kWords}};
    case MessageId::AxisWrongStep:
      return {"«%1»: шаг должен быть не нулём и вести от «от» к «до».", {kWords}};
    case MessageId::AxisPointsNotWhole:
      return {"«%1»: число точек — целое от 1 до %2.", {kWords, kAsGiven}};
    case MessageId::AxisTooMany:
      return {"«%1»: больше %2 значений.", {kWords, kAsGiven}};
  }
  // Reached when the value names no enumerator; the empty text marks that for everyMessageId.
  return {};
}

// Tries each value a uint8_t can hold and keeps those with a non-empty text, so the ids come out
// in numeric order, and an id given an empty text would drop out of the list.
std::vector<MessageId> everyMessageId() {
  std::vector<MessageId> ids;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int n = 0; n <= UINT8_MAX; ++n)
    if (const auto id = static_cast<MessageId>(n); !messageForm(id).russian.empty()) ids.push_back(id);
  return ids;
}

std::string filledIn(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t k = 0; k < format.size(); ++k) {
    const char next = k + 1 < format.size() ? format[k + 1] : '\0';
    // One digit is read, so "%12" is argument 1 followed by "2". SIZE_MAX stands for no
    // placeholder and fails the size test below, as does a number beyond the arguments: with one
    // argument, "%2" gives n = 1 and is copied unchanged.
    const size_t n = format[k] == '%' && next >= '1' && next <= '9' ? static_cast<size_t>(next - '1') : SIZE_MAX;
    if (n < args.size()) {
      out += args[n];
      // Steps over the digit; the loop's own increment then passes the percent sign.
      ++k;
    } else {
      out += format[k];
    }
  }
  return out;
}

// The Argument kinds are not consulted here: words and given values alike go in untranslated.
std::string messageText(const Message& m) { return filledIn(messageForm(m.id).russian, m.args); }

}  // namespace kalvo
