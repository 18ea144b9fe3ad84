/*
 * Keeps one static table of the main window's controls and answers lookups over it in both
 * directions: from a reference to its row, and from a typed word to a reference. Words go first
 * through parseControlName, which knows the numbered form, and only then through the table's
 * readable names. numberedName makes the reverse trip by handing the number to the controlName
 * overload for its kind. Nothing here changes after start-up, so the order of calls is free and
 * the pointers and spans handed out stay valid for the whole run.
 */
#include "core/control_names.h"

#include <algorithm>
#include <array>

namespace kalvo {

namespace {

// Each row reads: kind and number, typed name, window label, meaning. Names must stay unique,
// since findControl takes the first match; labels need not be, as "VX" labels both Text 7 (VXn)
// and Text 32 (outVX). Labels may hold Cyrillic letters where the name is ASCII: "Xk" is the name,
// "Xк" the label. A final digit 1 to 5 in the T and Ind names is the trajectory, but Option
// numbers don't follow it: free motion is Option 7, while Option 5 is the plane field. Numbers may
// have gaps, such as Text 6, so a row's index is not its control number.
constexpr ControlInfo kControls[] = {
    {{ControlRef::Text, 1}, "m1", "m1", "m1 — масса тела 1 (движущегося), кг"},
    {{ControlRef::Text, 2}, "q1", "q1", "q1 — заряд тела 1, Кл"},
    {{ControlRef::Text, 3}, "M", "M", "M — масштаб величин на осциллограмме, единиц на см"},
    {{ControlRef::Text, 4}, "C1", "C1", "C1 — жёсткость упругой связи тела 1 с направляющей, Н/м"},
    {{ControlRef::Text, 5}, "Kj1", "Kj1", "Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м"},
    {{ControlRef::Text, 7}, "VXn", "VX", "VX — начальная скорость тела 1 по оси X, м/с"},
    {{ControlRef::Text, 8}, "VYn", "VY", "VY — начальная скорость тела 1 по оси Y, м/с"},
    {{ControlRef::Text, 9}, "Xn", "Xн", "Xн — абсцисса начальной точки, м"},
    {{ControlRef::Text, 10}, "Yn", "Yн", "Yн — ордината начальной точки, м"},
    {{ControlRef::Text, 11}, "m2", "m2", "m2 — масса тела 2 (неподвижного), кг, умножается на 10 в степени справа"},
    {{ControlRef::Text, 12}, "q2", "q2", "q2 — заряд тела 2, Кл, умножается на 10 в степени справа"},
    {{ControlRef::Text, 13},
     "Rz",
     "Rz",
     "Rz — радиус тела 2 (нулевой уровень поля), м, умножается на 10 в степени справа"},
    {{ControlRef::Text, 14}, "R2", "R2", "R2 — радиус катящегося круга циклоиды, м"},
    {{ControlRef::Text, 15}, "R4", "R4", "R4 — радиус дуги, м"},
    {{ControlRef::Text, 16}, "Fx", "Fx", "Fx — постоянная внешняя сила по оси X, Н"},
    {{ControlRef::Text, 17}, "Fy", "Fy", "Fy — постоянная внешняя сила по оси Y, Н"},
    {{ControlRef::Text, 18}, "Kj", "Kj", "Kj — коэффициент внешнего вязкого трения, Н·с/м"},
    {{ControlRef::Text, 19}, "Xk", "Xк", "Xк — абсцисса конечной точки, м"},
    {{ControlRef::Text, 20}, "Yk", "Yк", "Yк — ордината конечной точки, м"},
    {{ControlRef::Text, 21}, "ExpM", "* 10 ^", "Показатель степени 10 для m2"},
    {{ControlRef::Text, 22}, "ExpQ", "* 10 ^", "Показатель степени 10 для q2"},
    {{ControlRef::Text, 23}, "ExpRz", "* 10 ^", "Показатель степени 10 для Rz"},
    {{ControlRef::Text, 24}, "KRz3", "KRz3", "KRz3 — расстояние до тела 3 по оси X в долях Rz"},
    {{ControlRef::Text, 25},
     "Dn",
     "Dn",
     "Dn — полная начальная скорость для кнопки «V0», м/с; в опыте «Свет» — шаг закона показателя преломления"},
    {{ControlRef::Text, 26}, "K3", "K3", "K3 — коэффициент параболы, 1/м"},
    {{ControlRef::Text, 29}, "Mx", "Mx", "Mx — масштаб правого рисунка, м/см"},
    {{ControlRef::Text, 30}, "X30", "X30", "X30 — абсцисса вершины параболы, м"},
    {{ControlRef::Text, 31},
     "outX",
     "X",
     "X — абсцисса тела 1, м (после «Показать траектории» — начальный угол циклоиды, рад)"},
    {{ControlRef::Text, 32}, "outVX", "VX", "VX — скорость тела 1 по оси X, м/с"},
    {{ControlRef::Text, 33}, "outFX", "FX", "FX — полная сила по оси X, Н"},
    {{ControlRef::Text, 34}, "outFm", "Fm", "Fm — гравитационное притяжение к телу 2, Н"},
    {{ControlRef::Text, 35}, "outFj1", "Fj1", "Fj1 — сила внутреннего трения, Н; при «X,Y» — абсцисса прибытия, м"},
    {{ControlRef::Text, 36}, "outLmax", "Lmax", "Lmax — пройденный путь, м"},
    {{ControlRef::Text, 37}, "outEv", "Ev", "Ev — кинетическая энергия, Дж"},
    {{ControlRef::Text, 38}, "outEm", "Em", "Em — гравитационная потенциальная энергия, Дж"},
    {{ControlRef::Text, 39}, "outEq", "Eq", "Eq — электростатическая потенциальная энергия, Дж"},
    {{ControlRef::Text, 40}, "X40", "X40", "X40 — абсцисса, задающая второй вид дуги, м"},
    {{ControlRef::Text, 41}, "fiK2", "Y", "Y — ордината тела 1, м; перед пуском — конечный угол циклоиды, рад"},
    {{ControlRef::Text, 42}, "outVY", "VY", "VY — скорость тела 1 по оси Y, м/с"},
    {{ControlRef::Text, 43}, "outFY", "FY", "FY — полная сила по оси Y, Н"},
    {{ControlRef::Text, 44}, "outFq", "Fq", "Fq — электростатическое притяжение к телу 2, Н"},
    {{ControlRef::Text, 45},
     "Dfi",
     "Dfi",
     "Dfi — точность поиска угла на циклоиде, рад; при «X,Y» — ордината прибытия, м"},
    {{ControlRef::Text, 46}, "outEC1", "EC1", "EC1 — энергия деформации связи, Дж"},
    {{ControlRef::Text, 47}, "outE", "E", "E — энергетический баланс тела 1, Дж"},
    {{ControlRef::Text, 48}, "outE0", "E0", "E0 — полная энергия при пуске, Дж"},
    {{ControlRef::Text, 49}, "outEj1", "Ej1", "Ej1 — энергия, потерянная на внутреннее трение, Дж"},
    {{ControlRef::Text, 50}, "colour5", "Цвет5", "Цвет5 — номер цвета свободного движения, 1…5"},
    {{ControlRef::Text, 51}, "Mt", "Mt", "Mt — масштаб времени на осциллограмме, с/см"},
    {{ControlRef::Text, 54}, "Dt", "шаг", "Шаг интегрирования, с"},
    {{ControlRef::Text, 55},
     "NCg",
     "NC графики",
     "NC графики — через сколько шагов рисовать точки и обновлять отсчёты"},
    {{ControlRef::Text, 57}, "NCf", "NC файла", "NC файла — не чаще чем через сколько шагов писать в kalvo.dat"},
    {{ControlRef::Text, 60}, "T", "T", "T — модельное время от пуска, с"},
    {{ControlRef::Text, 61}, "T1", "T1", "T1 — время прохождения прямой, с"},
    {{ControlRef::Text, 62}, "T2", "T2", "T2 — время прохождения циклоиды, с"},
    {{ControlRef::Text, 63}, "T3", "T3", "T3 — время прохождения параболы, с"},
    {{ControlRef::Text, 64}, "T4", "T4", "T4 — время прохождения дуги, с"},
    {{ControlRef::Text, 65}, "T5", "T5", "T5 — время свободного движения до условия Tmax, с"},
    {{ControlRef::Text, 66}, "IndmV1", "m1 * V", "m1·V — показатель действия прямой"},
    {{ControlRef::Text, 67}, "IndmV2", "m1 * V", "m1·V — показатель действия циклоиды"},
    {{ControlRef::Text, 68}, "IndmV3", "m1 * V", "m1·V — показатель действия параболы"},
    {{ControlRef::Text, 69}, "IndmV4", "m1 * V", "m1·V — показатель действия дуги"},
    {{ControlRef::Text, 70}, "IndmV5", "m1 * V", "m1·V — показатель действия свободного движения"},
    {{ControlRef::Text, 71}, "IndTmU1", "T -- U", "T − U — показатель действия прямой"},
    {{ControlRef::Text, 72}, "IndTmU2", "T -- U", "T − U — показатель действия циклоиды"},
    {{ControlRef::Text, 73}, "IndTmU3", "T -- U", "T − U — показатель действия параболы"},
    {{ControlRef::Text, 74}, "IndTmU4", "T -- U", "T − U — показатель действия дуги"},
    {{ControlRef::Text, 75}, "IndTmU5", "T -- U", "T − U — показатель действия свободного движения"},
    {{ControlRef::Text, 76}, "IndT1", "T", "T — показатель действия прямой"},
    {{ControlRef::Text, 77}, "IndT2", "T", "T — показатель действия циклоиды"},
    {{ControlRef::Text, 78}, "IndT3", "T", "T — показатель действия параболы"},
    {{ControlRef::Text, 79}, "IndT4", "T", "T — показатель действия дуги"},
    {{ControlRef::Text, 80}, "IndT5", "T", "T — показатель действия свободного движения"},
    {{ControlRef::Text, 81}, "IndTpU1", "T + U", "T + U — показатель действия прямой"},
    {{ControlRef::Text, 82}, "IndTpU2", "T + U", "T + U — показатель действия циклоиды"},
    {{ControlRef::Text, 83}, "IndTpU3", "T + U", "T + U — показатель действия параболы"},
    {{ControlRef::Text, 84}, "IndTpU4", "T + U", "T + U — показатель действия дуги"},
    {{ControlRef::Text, 85}, "IndTpU5", "T + U", "T + U — показатель действия свободного движения"},
    {{ControlRef::Check, 1}, "line", "1-прямая", "траектория 1: тело на прямой направляющей"},
    {{ControlRef::Check, 2}, "cycloid", "2-циклоида", "траектория 2: тело на циклоиде"},
    {{ControlRef::Check, 3}, "parabola", "3-парабола", "траектория 3: тело на параболе"},
    {{ControlRef::Check, 4}, "arc", "4-дуга", "траектория 4: тело на дуге окружности"},
    {{ControlRef::Check, 5}, "free", "5-нет", "траектория 5: свободное движение без направляющей"},
    {{ControlRef::Check, 6}, "dataFile", "File", "записывать шаги опыта в kalvo.dat"},
    {{ControlRef::Check, 7}, "cycloidEndAngle", "(у «2-циклоида»)", "циклоида с заданным конечным углом fiK"},
    {{ControlRef::Check, 8}, "averageMV", "(у «m1 * V»)", "среднее вместо интеграла; вывод на осциллограмму"},
    {{ControlRef::Check, 9}, "averageTmU", "(у «T -- U»)", "среднее вместо интеграла; вывод на осциллограмму"},
    {{ControlRef::Check, 10}, "averageT", "(у «T»)", "среднее вместо интеграла; вывод на осциллограмму"},
    {{ControlRef::Check, 11}, "averageTpU", "(у «T + U»)", "среднее вместо интеграла; вывод на осциллограмму"},
    {{ControlRef::Check, 12}, "arcCentre", "(у «4-дуга»)", "дуга с заданной абсциссой центра X40"},
    {{ControlRef::Check, 13}, "rotatedParabola", "(у «3-парабола»)", "парабола, повёрнутая на 90°"},
    {{ControlRef::Check, 14}, "AutoDn", "AutoDn", "показатели преломления слоёв по закону с шагом Dn"},
    {{ControlRef::Check, 15}, "AutoPn", "AutoPn", "лучи идут дальше, не спрашивая после каждого слоя"},
    {{ControlRef::Check, 16}, "arrivalXY", "X,Y", "точка прибытия в отсчётах Fj1 и Dfi, м"},
    {{ControlRef::Check, 17}, "mass3", "m3, q3", "третье тело с массой и зарядом тела 2"},
    {{ControlRef::Check, 18}, "channelXY", "(у «X»)", "осциллограмма: X и Y"},
    {{ControlRef::Check, 19}, "channelV", "(у «VX»)", "осциллограмма: VX и VY"},
    {{ControlRef::Check, 20}, "channelF", "(у «FX»)", "осциллограмма: FX и FY"},
    {{ControlRef::Check, 21}, "channelFmFq", "(у «Fm»)", "осциллограмма: Fm и Fq"},
    {{ControlRef::Option, 1}, "showLine", "1-прямая", "отсчёты и осциллограмма траектории 1"},
    {{ControlRef::Option, 2}, "showCycloid", "2-циклоида", "отсчёты и осциллограмма траектории 2"},
    {{ControlRef::Option, 3}, "showParabola", "3-парабола", "отсчёты и осциллограмма траектории 3"},
    {{ControlRef::Option, 4}, "showArc", "4-дуга", "отсчёты и осциллограмма траектории 4"},
    {{ControlRef::Option, 5}, "plane", "плоское", "поле: плоское"},
    {{ControlRef::Option, 6}, "sphere", "сфера", "поле: сферическое"},
    {{ControlRef::Option, 7}, "showFree", "5-", "отсчёты и осциллограмма траектории 5"},
    {{ControlRef::Option, 8}, "overTime", "время", "показатели — интегралы по времени"},
    {{ControlRef::Option, 9}, "overPath", "путь", "показатели — интегралы по пути"},
    {{ControlRef::Option, 10}, "degree1", "1", "степень закона поля: 1"},
    {{ControlRef::Option, 11}, "degree2", "2", "степень закона поля: 2"},
    {{ControlRef::Option, 12}, "XaboveXk", "X>Xk", "тело прибыло, когда X > Xк"},
    {{ControlRef::Option, 13}, "XbelowXk", "X<Xk", "тело прибыло, когда X < Xк"},
    {{ControlRef::Option, 14}, "YaboveYk", "Y>Yk", "тело прибыло, когда Y > Yк"},
    {{ControlRef::Option, 15}, "YbelowYk", "Y<Yk", "тело прибыло, когда Y < Yк"},
    {{ControlRef::Option, 16}, "constLaw", "const", "закон поля: постоянная сила"},
    {{ControlRef::Option, 17}, "varLaw", "var", "закон поля: сила меняется с расстоянием"},
    {{ControlRef::Option, 18}, "growing", "+", "сила растёт с расстоянием"},
    {{ControlRef::Option, 19}, "falling", "--", "сила убывает с расстоянием"},
    {{ControlRef::Command, 1}, "start", "Начать    эксперимент", "пуск опыта с параметрами полей"},
    {{ControlRef::Command, 2}, "stop", "Остановить", "остановить шаги"},
    {{ControlRef::Command, 3}, "resume", "Продолжить", "продолжить шаги"},
    {{ControlRef::Command, 4}, "exit", "Выход", "закрыть программу (конец списка действий)"},
    {{ControlRef::Command, 5}, "clear", "Очистить графики", "очистить оба рисунка"},
    {{ControlRef::Command, 6}, "about", "About", "руководство программы"},
    {{ControlRef::Command, 7}, "preview", "Показать  траектории", "нарисовать направляющие и поле без пуска"},
    {{ControlRef::Command, 8}, "DfiDown", "--", "Dfi вдвое меньше: поиск на циклоиде точнее"},
    {{ControlRef::Command, 9}, "DfiUp", "+", "Dfi вдвое больше: поиск на циклоиде грубее"},
    {{ControlRef::Command, 10}, "step", "Сделать 1 шаг решения", "один шаг интегрирования"},
    {{ControlRef::Command, 11}, "light", "Свет", "опыт со светом: два луча через двадцать слоёв"},
    {{ControlRef::Command, 12}, "V0", "V0", "разложить скорость Dn по направлению выбранной траектории"},
};

}  // namespace

// The span views the array itself without copying, so its rows keep the order written above and a
// pointer to one equals what controlInfo returns for it. A row inserted in the wrong place
// therefore shows up out of order for whoever walks the table.
std::span<const ControlInfo> controlTable() { return kControls; }

// Gives the row itself, not a copy, so the caller must not free it and may keep the pointer. Null
// means the table has no such row, as for Text 6. A reference from findControl is no promise of a
// row either: a numbered name is accepted by the lists parseControlName checks, not by this table,
// so a control added there also needs a row here.
const ControlInfo* controlInfo(ControlRef ref) {
  // Both kind and number must agree, because every kind counts from 1: number 1 alone would fit m1
  // (Text), line (Check), showLine (Option) and start (Command). The search is linear, so gaps in
  // the numbers need no special care.
  auto it = std::find_if(std::begin(kControls), std::end(kControls),
                         [&](const ControlInfo& c) { return c.ref.kind == ref.kind && c.ref.n == ref.n; });
  // The end iterator points past the last row and must not be dereferenced, hence the test before
  // the row's address is taken.
  return it == std::end(kControls) ? nullptr : &*it;
}

// Matches whole words with exact case, and never the labels: "Xk" gives Text 19, while "xk", "Xk "
// with a trailing space and the label "Xк" give nothing. Trimming or folding case would be the
// caller's work, and folding needs care, since names such as "M" and "Mx" rely on their capitals.
std::optional<ControlRef> findControl(std::string_view name) {
  // The numbered form wins over the table. A readable name such as "T1" doesn't begin with "Text",
  // so it falls through to the loop and gives Text 61, the time of trajectory 1. A new readable
  // name shaped like "Text19" would be taken here and its own row never reached by that word.
  if (auto numbered = parseControlName(name)) return numbered;
  // A malformed or unknown numbered word, such as "Text" with no digits, also arrives here; no row
  // carries such a name, so it ends as not found. The comparison is by content, as the argument is
  // a string_view, not by pointer.
  for (const auto& c : kControls)
    if (name == c.name) return c.ref;
  // An empty word ends here too, having neither a prefix nor a row.
  return std::nullopt;
}

// Inverse of the numbered half of findControl: {Text, 19} gives "Text19", never "Xk". The number
// is not checked against the table, so a reference to a control that doesn't exist still yields a
// name; only parsing that name back would reject it. For the readable name, take the name field of
// controlInfo's row instead.
std::string numberedName(ControlRef ref) {
  // Wrapping the number in TextField, CheckBox, OptionButton or Button picks the controlName
  // overload, and with it the prefix. A plain int would not say which of the four is meant.
  switch (ref.kind) {
    case ControlRef::Text:
      return controlName(TextField{ref.n});
    case ControlRef::Check:
      return controlName(CheckBox{ref.n});
    case ControlRef::Option:
      return controlName(OptionButton{ref.n});
    case ControlRef::Command:
      // Commands leave the switch and use the return after it, which gives the function a result
      // on every path. With no default label, compilers that warn on unhandled enumerators can
      // point here when a kind is added; until it gets a case, it would be named "Command" like a
      // button.
      break;
  }
  return controlName(Button{ref.n});
}

}  // namespace kalvo
