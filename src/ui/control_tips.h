#pragma once
// What each control of the main window does, as its tooltip says it, and the
// keys that press the buttons. The fields say what they hold (core/control_names.h);
// the captionless boxes of the guides and of the oscillogram carry theirs in
// the form.
#include <QKeySequence>

namespace kalvo {

struct ControlTip {
  const char* name;     // objectName
  const char* tip;
  const char* key = ""; // a shortcut in QKeySequence's portable form, or none
};

inline constexpr ControlTip kControlTips[] = {
    {"Command1", "Начать эксперимент заново: прочитать все поля, построить траектории и запустить тела", "F5"},
    {"Command2", "Остановить движение; рисунки и результаты остаются", "F6"},
    {"Command3", "Продолжить остановленное движение с того же места", "F7"},
    {"Command10", "Сделать один шаг решения и остановиться", "F8"},
    {"Command7", "Показать траектории и кривую напряжённости поля, не запуская тела", "F9"},
    {"Command5", "Стереть оба рисунка и нарисовать сетки заново", "Ctrl+L"},
    {"Command12", "Разложить начальную скорость Dn вдоль выбранной траектории (при Dn = 0 — полная скорость из VX, VY)"},
    {"Command11", "Опыт со светом: два луча через 20 слоёв (проверка принципа Ферма)"},
    {"Command9", "«+»: точность поиска угла на циклоиде грубее — шаг Dfi вдвое больше"},
    {"Command8", "«--»: точность поиска угла на циклоиде тоньше — шаг Dfi вдвое меньше"},
    {"Command6", "Описание программы и всех её полей"},
    {"Command4", "Закрыть программу"},
    {"openSetupButton", "Открыть сохранённый опыт из файла .kalvo", "Ctrl+O"},
    {"saveSetupButton", "Сохранить все поля и переключатели опыта в файл .kalvo", "Ctrl+S"},
    {"newSetupButton", "Вернуть все поля и переключатели к значениям, с которыми открывается окно", "Ctrl+N"},
    {"examplesButton", "Открыть один из готовых опытов"},
    {"studyButton", "Исследование: прогнать опыт для ряда значений одного или двух полей"},
    {"Tempo", "Скорость показа: сколько шагов решения делать за единицу времени на часах"},
    {"pauseAtArrival", "Остановить движение, когда все тела пришли к концу; «Продолжить» ведёт дальше"},
    {"Check1", "Тело на прямой"},
    {"Check2", "Тело на циклоиде"},
    {"Check3", "Тело на параболе"},
    {"Check4", "Тело на дуге окружности"},
    {"Check5", "Свободное движение тела, без направляющей; его цвет — в поле «Цвет5»"},
    {"Check6", "Записывать выбранную траекторию в файл данных kalvo.dat каждые «NC файла» шагов"},
    {"Check14", "Показатели преломления слоёв по закону с Dn вместо встроенной таблицы"},
    {"Check15", "Лучи идут до конца, не спрашивая после каждого слоя"},
    {"Check16", "Показать вместо Fj1 и Dfi точку прибытия X, Y"},
    {"Check17", "Третье тело на оси X, на расстоянии KRz3·Rz"},
    {"Frame1", "Какие тела участвуют в забеге"},
    {"Frame2", "Чьи величины показывают поля вывода и осциллограмма"},
    {"Frame3", "Поле плоское или сферическое"},
    {"Frame4", "Показатели действия — интегралы по времени или по пути"},
    {"Frame5", "Степень закона поля"},
    {"Frame6", "Условие прибытия, по которому измеряется время пути"},
    {"Frame7", "Поле постоянное или переменное"},
    {"Frame8", "Знак степени: «+» поле растёт с расстоянием, «--» убывает (не путать с кнопками «+» и «--»)"},
};

// The tooltip as shown: the text, then the key in the user's notation.
inline QString tipWithKey(const ControlTip& t) {
  QString text = QString::fromUtf8(t.tip);
  if (*t.key) text += QStringLiteral(" (") + QKeySequence(QString::fromLatin1(t.key)).toString(QKeySequence::NativeText) + ')';
  return text;
}

}  // namespace kalvo
