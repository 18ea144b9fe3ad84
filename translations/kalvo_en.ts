<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Программа распространяется свободно: её можно копировать, передавать и использовать без ограничений.</source>
        <translation>The program is free: you may copy it, pass it on and use it without restriction.</translation>
    </message>
    <message>
        <source>Kalvo %1 — программа вычислительных опытов по механике и оптике.
Создана её авторами для учёбы и самостоятельных исследований.</source>
        <translation>Kalvo %1 is a program for computational experiments in mechanics and optics.
Its authors made it for study and for research of your own.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CoreText</name>
    <message>
        <source>Введите правильно данные</source>
        <translation>Enter the data correctly</translation>
    </message>
    <message>
        <source>Ошибка решения уравнений</source>
        <translation>Error solving the equations</translation>
    </message>
    <message>
        <source>   Значение одной из абсцис получилось очень большое, что при
заданных масштабах не позволяет вывести изображение на зкран</source>
        <translation>   One of the abscissas came out so large that at the
given scales the picture cannot be shown on the screen</translation>
    </message>
    <message>
        <source>Не понятная ошибка при решении</source>
        <translation>Unexplained error in the solution</translation>
    </message>
    <message>
        <source>ПРОДОЛЖИТЬ ДВИЖЕНИЕ</source>
        <translation>CONTINUE THE MOTION</translation>
    </message>
    <message>
        <source>В плоском поле Yn должно быть выше -Rz</source>
        <translation>In a plane field Yn must be above -Rz</translation>
    </message>
    <message>
        <source>Xn должно быть всегда меньше Xk</source>
        <translation>Xn must always be less than Xk</translation>
    </message>
    <message>
        <source>Вариант плоского поля при Yn &lt;= -Rz не возможен</source>
        <translation>A plane field is not possible with Yn &lt;= -Rz</translation>
    </message>
    <message>
        <source>При наличии m3 предусмотрен только вариант движения  в поле ))var2-</source>
        <translation>With m3 present, only motion in the field ))var2- is provided</translation>
    </message>
    <message>
        <source>При Yn=Yk не возможно построить циклоиду</source>
        <translation>With Yn = Yk no cycloid can be built</translation>
    </message>
    <message>
        <source> Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то
УВЕЛИЧЬТЕ конечное значение угла fiK циклоиды или
УВЕЛИЧЬТЕ конечное значение ординаты Yk2</source>
        <translation> For a cycloid bent downward as trajectory 2,
INCREASE the end angle fiK of the cycloid or
INCREASE the end ordinate Yk2</translation>
    </message>
    <message>
        <source> Если хотите получить циклоиду для 2-ой траектории то
УМЕНЬШИТЕ конечное значение угла циклоиды fiK или
               если Yk2 примерно равно Yn2
УМЕНЬШИТЕ конечное значение ординаты Yk2 </source>
        <translation> For a cycloid as trajectory 2,
DECREASE the end angle fiK of the cycloid or,
               if Yk2 is about equal to Yn2,
DECREASE the end ordinate Yk2 </translation>
    </message>
    <message>
        <source>Сделайте Yk3 меньше Yn3</source>
        <translation>Make Yk3 less than Yn3</translation>
    </message>
    <message>
        <source>Сделайте X30 больше (Xn3 + Xk3)/2</source>
        <translation>Make X30 greater than (Xn3 + Xk3)/2</translation>
    </message>
    <message>
        <source>Yk4 не должно быть для дуги точно равно Yn4</source>
        <translation>For the arc, Yk4 must not be exactly equal to Yn4</translation>
    </message>
    <message>
        <source> X40 не должно быть точно равно (Xn4+Xk4)/2</source>
        <translation> X40 must not be exactly equal to (Xn4+Xk4)/2</translation>
    </message>
    <message>
        <source>Увеличьте масштаб изображения</source>
        <translation>Increase the scale of the picture</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Сначала нажмите «Начать эксперимент»</source>
        <translation>First press “Start experiment”</translation>
    </message>
    <message>
        <source>                Несовместимость параметров, что при
заданных масштабах не позволяет вывести их на зкран</source>
        <translation>                The parameters are incompatible: at the
given scales they cannot be shown on the screen</translation>
    </message>
    <message>
        <source>Ошибка записи в файл</source>
        <translation>Error writing the file</translation>
    </message>
    <message>
        <source>1 прямая</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>2 циклоида</source>
        <translation>2 cycloid</translation>
    </message>
    <message>
        <source>3 парабола</source>
        <translation>3 parabola</translation>
    </message>
    <message>
        <source>4 дуга</source>
        <translation>4 arc</translation>
    </message>
    <message>
        <source>5 свободное движение</source>
        <translation>5 free motion</translation>
    </message>
    <message>
        <source>m1·V по пути</source>
        <translation>m1·V over path</translation>
    </message>
    <message>
        <source>T − U по времени</source>
        <translation>T − U over time</translation>
    </message>
    <message>
        <source>T по времени</source>
        <translation>T over time</translation>
    </message>
    <message>
        <source>T + U по времени</source>
        <translation>T + U over time</translation>
    </message>
    <message>
        <source>кг·м²/с</source>
        <translation>kg·m²/s</translation>
    </message>
    <message>
        <source>Дж·с</source>
        <translation>J·s</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>ед.</source>
        <translation>u.</translation>
    </message>
    <message>
        <source>m1 — масса тела 1 (движущегося), кг</source>
        <translation>m1: mass of body 1 (the moving one), kg</translation>
    </message>
    <message>
        <source>q1 — заряд тела 1, Кл</source>
        <translation>q1: charge of body 1, C</translation>
    </message>
    <message>
        <source>M — масштаб величин на осциллограмме, единиц на см</source>
        <translation>M: scale of the quantities on the oscillogram, units per cm</translation>
    </message>
    <message>
        <source>C1 — жёсткость упругой связи тела 1 с направляющей, Н/м</source>
        <translation>C1: stiffness of the elastic constraint holding body 1 to its guide, N/m</translation>
    </message>
    <message>
        <source>Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м</source>
        <translation>Kj1: internal viscous friction coefficient of body 1, N·s/m</translation>
    </message>
    <message>
        <source>VX — начальная скорость тела 1 по оси X, м/с</source>
        <translation>VX: initial velocity of body 1 along the X axis, m/s</translation>
    </message>
    <message>
        <source>VY — начальная скорость тела 1 по оси Y, м/с</source>
        <translation>VY: initial velocity of body 1 along the Y axis, m/s</translation>
    </message>
    <message>
        <source>Xн — абсцисса начальной точки, м</source>
        <translation>Xn: abscissa of the start point, m</translation>
    </message>
    <message>
        <source>Yн — ордината начальной точки, м</source>
        <translation>Yn: ordinate of the start point, m</translation>
    </message>
    <message>
        <source>m2 — масса тела 2 (неподвижного), кг, умножается на 10 в степени справа</source>
        <translation>m2: mass of body 2 (the fixed one), kg, times 10 to the power on the right</translation>
    </message>
    <message>
        <source>q2 — заряд тела 2, Кл, умножается на 10 в степени справа</source>
        <translation>q2: charge of body 2, C, times 10 to the power on the right</translation>
    </message>
    <message>
        <source>Rz — радиус тела 2 (нулевой уровень поля), м, умножается на 10 в степени справа</source>
        <translation>Rz: radius of body 2 (the zero level of the field), m, times 10 to the power on the right</translation>
    </message>
    <message>
        <source>R2 — радиус катящегося круга циклоиды, м</source>
        <translation>R2: radius of the rolling circle of the cycloid, m</translation>
    </message>
    <message>
        <source>R4 — радиус дуги, м</source>
        <translation>R4: radius of the arc, m</translation>
    </message>
    <message>
        <source>Fx — постоянная внешняя сила по оси X, Н</source>
        <translation>Fx: constant external force along the X axis, N</translation>
    </message>
    <message>
        <source>Fy — постоянная внешняя сила по оси Y, Н</source>
        <translation>Fy: constant external force along the Y axis, N</translation>
    </message>
    <message>
        <source>Kj — коэффициент внешнего вязкого трения, Н·с/м</source>
        <translation>Kj: external viscous friction coefficient, N·s/m</translation>
    </message>
    <message>
        <source>Xк — абсцисса конечной точки, м</source>
        <translation>Xk: abscissa of the end point, m</translation>
    </message>
    <message>
        <source>Yк — ордината конечной точки, м</source>
        <translation>Yk: ordinate of the end point, m</translation>
    </message>
    <message>
        <source>Показатель степени 10 для m2</source>
        <translation>Power of 10 for m2</translation>
    </message>
    <message>
        <source>Показатель степени 10 для q2</source>
        <translation>Power of 10 for q2</translation>
    </message>
    <message>
        <source>Показатель степени 10 для Rz</source>
        <translation>Power of 10 for Rz</translation>
    </message>
    <message>
        <source>KRz3 — расстояние до тела 3 по оси X в долях Rz</source>
        <translation>KRz3: distance to body 3 along the X axis, in units of Rz</translation>
    </message>
    <message>
        <source>Dn — полная начальная скорость для кнопки «V0», м/с; в опыте «Свет» — шаг закона показателя преломления</source>
        <translation>Dn: initial speed for the “V0” button, m/s; in the “Light” experiment, the step of the refractive index law</translation>
    </message>
    <message>
        <source>K3 — коэффициент параболы, 1/м</source>
        <translation>K3: coefficient of the parabola, 1/m</translation>
    </message>
    <message>
        <source>Mx — масштаб правого рисунка, м/см</source>
        <translation>Mx: scale of the right picture, m/cm</translation>
    </message>
    <message>
        <source>X30 — абсцисса вершины параболы, м</source>
        <translation>X30: abscissa of the vertex of the parabola, m</translation>
    </message>
    <message>
        <source>X — абсцисса тела 1, м (после «Показать траектории» — начальный угол циклоиды, рад)</source>
        <translation>X: abscissa of body 1, m (after “Show trajectories”, the start angle of the cycloid, rad)</translation>
    </message>
    <message>
        <source>VX — скорость тела 1 по оси X, м/с</source>
        <translation>VX: velocity of body 1 along the X axis, m/s</translation>
    </message>
    <message>
        <source>FX — полная сила по оси X, Н</source>
        <translation>FX: net force along the X axis, N</translation>
    </message>
    <message>
        <source>Fm — гравитационное притяжение к телу 2, Н</source>
        <translation>Fm: gravitational attraction towards body 2, N</translation>
    </message>
    <message>
        <source>Fj1 — сила внутреннего трения, Н; при «X,Y» — абсцисса прибытия, м</source>
        <translation>Fj1: internal friction force, N; with “X,Y”, the abscissa of arrival, m</translation>
    </message>
    <message>
        <source>Lmax — пройденный путь, м</source>
        <translation>Lmax: distance travelled, m</translation>
    </message>
    <message>
        <source>Ev — кинетическая энергия, Дж</source>
        <translation>Ev: kinetic energy, J</translation>
    </message>
    <message>
        <source>Em — гравитационная потенциальная энергия, Дж</source>
        <translation>Em: gravitational potential energy, J</translation>
    </message>
    <message>
        <source>Eq — электростатическая потенциальная энергия, Дж</source>
        <translation>Eq: electrostatic potential energy, J</translation>
    </message>
    <message>
        <source>X40 — абсцисса, задающая второй вид дуги, м</source>
        <translation>X40: abscissa that sets the second kind of arc, m</translation>
    </message>
    <message>
        <source>Y — ордината тела 1, м; перед пуском — конечный угол циклоиды, рад</source>
        <translation>Y: ordinate of body 1, m; before a start, the end angle of the cycloid, rad</translation>
    </message>
    <message>
        <source>VY — скорость тела 1 по оси Y, м/с</source>
        <translation>VY: velocity of body 1 along the Y axis, m/s</translation>
    </message>
    <message>
        <source>FY — полная сила по оси Y, Н</source>
        <translation>FY: net force along the Y axis, N</translation>
    </message>
    <message>
        <source>Fq — электростатическое притяжение к телу 2, Н</source>
        <translation>Fq: electrostatic attraction towards body 2, N</translation>
    </message>
    <message>
        <source>Dfi — точность поиска угла на циклоиде, рад; при «X,Y» — ордината прибытия, м</source>
        <translation>Dfi: accuracy of the angle search on the cycloid, rad; with “X,Y”, the ordinate of arrival, m</translation>
    </message>
    <message>
        <source>EC1 — энергия деформации связи, Дж</source>
        <translation>EC1: elastic energy of the constraint, J</translation>
    </message>
    <message>
        <source>E — энергетический баланс тела 1, Дж</source>
        <translation>E: energy balance of body 1, J</translation>
    </message>
    <message>
        <source>E0 — полная энергия при пуске, Дж</source>
        <translation>E0: total energy at the start, J</translation>
    </message>
    <message>
        <source>Ej1 — энергия, потерянная на внутреннее трение, Дж</source>
        <translation>Ej1: energy lost to internal friction, J</translation>
    </message>
    <message>
        <source>Цвет5 — номер цвета свободного движения, 1…5</source>
        <translation>Colour5: colour number of the free motion, 1…5</translation>
    </message>
    <message>
        <source>Mt — масштаб времени на осциллограмме, с/см</source>
        <translation>Mt: time scale of the oscillogram, s/cm</translation>
    </message>
    <message>
        <source>Шаг интегрирования, с</source>
        <translation>Integration time step, s</translation>
    </message>
    <message>
        <source>NC графики — через сколько шагов рисовать точки и обновлять отсчёты</source>
        <translation>NC plot: every how many steps the points are drawn and the read-outs updated</translation>
    </message>
    <message>
        <source>NC файла — не чаще чем через сколько шагов писать в kalvo.dat</source>
        <translation>NC file: write to kalvo.dat at most once in this many steps</translation>
    </message>
    <message>
        <source>T — модельное время от пуска, с</source>
        <translation>T: model time since the start, s</translation>
    </message>
    <message>
        <source>T1 — время прохождения прямой, с</source>
        <translation>T1: travel time along the line, s</translation>
    </message>
    <message>
        <source>T2 — время прохождения циклоиды, с</source>
        <translation>T2: travel time along the cycloid, s</translation>
    </message>
    <message>
        <source>T3 — время прохождения параболы, с</source>
        <translation>T3: travel time along the parabola, s</translation>
    </message>
    <message>
        <source>T4 — время прохождения дуги, с</source>
        <translation>T4: travel time along the arc, s</translation>
    </message>
    <message>
        <source>T5 — время свободного движения до условия Tmax, с</source>
        <translation>T5: time of the free motion until the Tmax condition, s</translation>
    </message>
    <message>
        <source>m1·V — показатель действия прямой</source>
        <translation>m1·V: action indicator of the line</translation>
    </message>
    <message>
        <source>m1·V — показатель действия циклоиды</source>
        <translation>m1·V: action indicator of the cycloid</translation>
    </message>
    <message>
        <source>m1·V — показатель действия параболы</source>
        <translation>m1·V: action indicator of the parabola</translation>
    </message>
    <message>
        <source>m1·V — показатель действия дуги</source>
        <translation>m1·V: action indicator of the arc</translation>
    </message>
    <message>
        <source>m1·V — показатель действия свободного движения</source>
        <translation>m1·V: action indicator of the free motion</translation>
    </message>
    <message>
        <source>T − U — показатель действия прямой</source>
        <translation>T − U: action indicator of the line</translation>
    </message>
    <message>
        <source>T − U — показатель действия циклоиды</source>
        <translation>T − U: action indicator of the cycloid</translation>
    </message>
    <message>
        <source>T − U — показатель действия параболы</source>
        <translation>T − U: action indicator of the parabola</translation>
    </message>
    <message>
        <source>T − U — показатель действия дуги</source>
        <translation>T − U: action indicator of the arc</translation>
    </message>
    <message>
        <source>T − U — показатель действия свободного движения</source>
        <translation>T − U: action indicator of the free motion</translation>
    </message>
    <message>
        <source>T — показатель действия прямой</source>
        <translation>T: action indicator of the line</translation>
    </message>
    <message>
        <source>T — показатель действия циклоиды</source>
        <translation>T: action indicator of the cycloid</translation>
    </message>
    <message>
        <source>T — показатель действия параболы</source>
        <translation>T: action indicator of the parabola</translation>
    </message>
    <message>
        <source>T — показатель действия дуги</source>
        <translation>T: action indicator of the arc</translation>
    </message>
    <message>
        <source>T — показатель действия свободного движения</source>
        <translation>T: action indicator of the free motion</translation>
    </message>
    <message>
        <source>T + U — показатель действия прямой</source>
        <translation>T + U: action indicator of the line</translation>
    </message>
    <message>
        <source>T + U — показатель действия циклоиды</source>
        <translation>T + U: action indicator of the cycloid</translation>
    </message>
    <message>
        <source>T + U — показатель действия параболы</source>
        <translation>T + U: action indicator of the parabola</translation>
    </message>
    <message>
        <source>T + U — показатель действия дуги</source>
        <translation>T + U: action indicator of the arc</translation>
    </message>
    <message>
        <source>T + U — показатель действия свободного движения</source>
        <translation>T + U: action indicator of the free motion</translation>
    </message>
    <message>
        <source>траектория 1: тело на прямой направляющей</source>
        <translation>trajectory 1: body on a straight guide</translation>
    </message>
    <message>
        <source>траектория 2: тело на циклоиде</source>
        <translation>trajectory 2: body on the cycloid</translation>
    </message>
    <message>
        <source>траектория 3: тело на параболе</source>
        <translation>trajectory 3: body on the parabola</translation>
    </message>
    <message>
        <source>траектория 4: тело на дуге окружности</source>
        <translation>trajectory 4: body on a circular arc</translation>
    </message>
    <message>
        <source>траектория 5: свободное движение без направляющей</source>
        <translation>trajectory 5: free motion without a guide</translation>
    </message>
    <message>
        <source>записывать шаги опыта в kalvo.dat</source>
        <translation>write the steps of the experiment to kalvo.dat</translation>
    </message>
    <message>
        <source>циклоида с заданным конечным углом fiK</source>
        <translation>cycloid with a given end angle fiK</translation>
    </message>
    <message>
        <source>среднее вместо интеграла; вывод на осциллограмму</source>
        <translation>average instead of integral; shown on the oscillogram</translation>
    </message>
    <message>
        <source>дуга с заданной абсциссой центра X40</source>
        <translation>arc with a given centre abscissa X40</translation>
    </message>
    <message>
        <source>парабола, повёрнутая на 90°</source>
        <translation>parabola rotated by 90°</translation>
    </message>
    <message>
        <source>показатели преломления слоёв по закону с шагом Dn</source>
        <translation>refractive indices of the layers by a law with step Dn</translation>
    </message>
    <message>
        <source>лучи идут дальше, не спрашивая после каждого слоя</source>
        <translation>the rays go on without asking after each layer</translation>
    </message>
    <message>
        <source>точка прибытия в отсчётах Fj1 и Dfi, м</source>
        <translation>arrival point in the read-outs Fj1 and Dfi, m</translation>
    </message>
    <message>
        <source>третье тело с массой и зарядом тела 2</source>
        <translation>a third body with the mass and charge of body 2</translation>
    </message>
    <message>
        <source>осциллограмма: X и Y</source>
        <translation>oscillogram: X and Y</translation>
    </message>
    <message>
        <source>осциллограмма: VX и VY</source>
        <translation>oscillogram: VX and VY</translation>
    </message>
    <message>
        <source>осциллограмма: FX и FY</source>
        <translation>oscillogram: FX and FY</translation>
    </message>
    <message>
        <source>осциллограмма: Fm и Fq</source>
        <translation>oscillogram: Fm and Fq</translation>
    </message>
    <message>
        <source>отсчёты и осциллограмма траектории 1</source>
        <translation>read-outs and oscillogram of trajectory 1</translation>
    </message>
    <message>
        <source>отсчёты и осциллограмма траектории 2</source>
        <translation>read-outs and oscillogram of trajectory 2</translation>
    </message>
    <message>
        <source>отсчёты и осциллограмма траектории 3</source>
        <translation>read-outs and oscillogram of trajectory 3</translation>
    </message>
    <message>
        <source>отсчёты и осциллограмма траектории 4</source>
        <translation>read-outs and oscillogram of trajectory 4</translation>
    </message>
    <message>
        <source>поле: плоское</source>
        <translation>field: plane</translation>
    </message>
    <message>
        <source>поле: сферическое</source>
        <translation>field: spherical</translation>
    </message>
    <message>
        <source>отсчёты и осциллограмма траектории 5</source>
        <translation>read-outs and oscillogram of trajectory 5</translation>
    </message>
    <message>
        <source>показатели — интегралы по времени</source>
        <translation>indicators: integrals over time</translation>
    </message>
    <message>
        <source>показатели — интегралы по пути</source>
        <translation>indicators: integrals over path</translation>
    </message>
    <message>
        <source>степень закона поля: 1</source>
        <translation>power of the field law: 1</translation>
    </message>
    <message>
        <source>степень закона поля: 2</source>
        <translation>power of the field law: 2</translation>
    </message>
    <message>
        <source>тело прибыло, когда X &gt; Xк</source>
        <translation>the body has arrived when X &gt; Xk</translation>
    </message>
    <message>
        <source>тело прибыло, когда X &lt; Xк</source>
        <translation>the body has arrived when X &lt; Xk</translation>
    </message>
    <message>
        <source>тело прибыло, когда Y &gt; Yк</source>
        <translation>the body has arrived when Y &gt; Yk</translation>
    </message>
    <message>
        <source>тело прибыло, когда Y &lt; Yк</source>
        <translation>the body has arrived when Y &lt; Yk</translation>
    </message>
    <message>
        <source>закон поля: постоянная сила</source>
        <translation>field law: constant force</translation>
    </message>
    <message>
        <source>закон поля: сила меняется с расстоянием</source>
        <translation>field law: the force varies with distance</translation>
    </message>
    <message>
        <source>сила растёт с расстоянием</source>
        <translation>the force grows with distance</translation>
    </message>
    <message>
        <source>сила убывает с расстоянием</source>
        <translation>the force falls off with distance</translation>
    </message>
    <message>
        <source>пуск опыта с параметрами полей</source>
        <translation>start the experiment with the fields’ parameters</translation>
    </message>
    <message>
        <source>остановить шаги</source>
        <translation>stop stepping</translation>
    </message>
    <message>
        <source>продолжить шаги</source>
        <translation>continue stepping</translation>
    </message>
    <message>
        <source>закрыть программу (конец списка действий)</source>
        <translation>close the program (end of the list of actions)</translation>
    </message>
    <message>
        <source>очистить оба рисунка</source>
        <translation>clear both pictures</translation>
    </message>
    <message>
        <source>руководство программы</source>
        <translation>the program’s manual</translation>
    </message>
    <message>
        <source>нарисовать направляющие и поле без пуска</source>
        <translation>draw the guides and the field without a start</translation>
    </message>
    <message>
        <source>Dfi вдвое меньше: поиск на циклоиде точнее</source>
        <translation>Dfi halved: a finer search on the cycloid</translation>
    </message>
    <message>
        <source>Dfi вдвое больше: поиск на циклоиде грубее</source>
        <translation>Dfi doubled: a coarser search on the cycloid</translation>
    </message>
    <message>
        <source>один шаг интегрирования</source>
        <translation>one integration step</translation>
    </message>
    <message>
        <source>опыт со светом: два луча через двадцать слоёв</source>
        <translation>light experiment: two rays through twenty layers</translation>
    </message>
    <message>
        <source>разложить скорость Dn по направлению выбранной траектории</source>
        <translation>resolve the speed Dn along the chosen trajectory</translation>
    </message>
    <message>
        <source>* 10 ^ (заряды)</source>
        <translation>* 10 ^ (charges)</translation>
    </message>
    <message>
        <source>* 10 ^ (массы)</source>
        <translation>* 10 ^ (masses)</translation>
    </message>
    <message>
        <source>1-прямая</source>
        <translation>1-line</translation>
    </message>
    <message>
        <source>2-циклоида</source>
        <translation>2-cycloid</translation>
    </message>
    <message>
        <source>3-парабола</source>
        <translation>3-parabola</translation>
    </message>
    <message>
        <source>4-дуга</source>
        <translation>4-arc</translation>
    </message>
    <message>
        <source>5-нет</source>
        <translation>5-none</translation>
    </message>
    <message>
        <source>NC графики</source>
        <translation>NC plot</translation>
    </message>
    <message>
        <source>NC файла</source>
        <translation>NC file</translation>
    </message>
    <message>
        <source>Xк</source>
        <translation>Xk</translation>
    </message>
    <message>
        <source>Xн</source>
        <translation>Xn</translation>
    </message>
    <message>
        <source>Yк</source>
        <translation>Yk</translation>
    </message>
    <message>
        <source>Yн</source>
        <translation>Yn</translation>
    </message>
    <message>
        <source>Y (конец циклоиды)</source>
        <translation>Y (cycloid end)</translation>
    </message>
    <message>
        <source>Цвет5</source>
        <translation>Colour5</translation>
    </message>
    <message>
        <source>время движения</source>
        <translation>travel time</translation>
    </message>
    <message>
        <source>дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>дж*м</source>
        <translation>J*m</translation>
    </message>
    <message>
        <source>дж*с</source>
        <translation>J*s</translation>
    </message>
    <message>
        <source>ед/см</source>
        <translation>u/cm</translation>
    </message>
    <message>
        <source>кг*м</source>
        <translation>kg*m</translation>
    </message>
    <message>
        <source>кг*м/с</source>
        <translation>kg*m/s</translation>
    </message>
    <message>
        <source>кг*м^2/с</source>
        <translation>kg*m^2/s</translation>
    </message>
    <message>
        <source>м/см</source>
        <translation>m/cm</translation>
    </message>
    <message>
        <source>н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>н*с/м</source>
        <translation>N*s/m</translation>
    </message>
    <message>
        <source>н/м</source>
        <translation>N/m</translation>
    </message>
    <message>
        <source>рад</source>
        <translation>rad</translation>
    </message>
    <message>
        <source>с</source>
        <translation>s</translation>
    </message>
    <message>
        <source>с/см</source>
        <translation>s/cm</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>нет доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>диск только для чтения</source>
        <translation>read-only disk</translation>
    </message>
    <message>
        <source>нет такой папки</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>на этом месте папка</source>
        <translation>a folder stands there</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>это символическая ссылка</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>Не удаётся записать файл данных %1: %2</source>
        <translation>Cannot write the data file %1: %2</translation>
    </message>
</context>
<context>
    <name>Example</name>
    <message>
        <source>Брахистохрона: гонка пяти тел</source>
        <translation>Brachistochrone: a race of five bodies</translation>
    </message>
    <message>
        <source>Пять копий тела стартуют вместе из точки (−9; 9) к точке (9; −2,455) в поле Земли: по прямой, по циклоиде, по параболе, по дуге окружности и свободно. Нажмите «Начать эксперимент» и смотрите на таблицу T1…T5. Первой приходит циклоида (T2 ≈ 2,40 с = π·√(R2/g)), за ней парабола и дуга, прямая — последней (T1 ≈ 2,85 с = √(2L/(g·sin α))): кратчайший путь не самый быстрый.</source>
        <translation>Five copies of the body start together from the point (−9; 9) towards the point (9; −2.455) in the Earth&apos;s field: along a line, a cycloid, a parabola, a circular arc, and freely. Press “Start experiment” and watch the table T1…T5. The cycloid arrives first (T2 ≈ 2.40 s = π·√(R2/g)), then the parabola and the arc, and the line last (T1 ≈ 2.85 s = √(2L/(g·sin α))): the shortest path is not the fastest.</translation>
    </message>
    <message>
        <source>Циклоида с заданным конечным углом</source>
        <translation>Cycloid with a given end angle</translation>
    </message>
    <message>
        <source>Флажок слева от «2-циклоида» включён: циклоида проходит через обе точки и приходит в конечную при угле качения fiK = 2,5 рад (поле «Y»), поэтому начинается не с точки возврата, а с наклонного участка. Сравните T2 с опытом «Брахистохрона»: такая циклоида уже не брахистохрона — она приходит позже обычной (2,40 с) и даже позже параболы T3.</source>
        <translation>The box to the left of “2-cycloid” is ticked: the cycloid passes through both points and reaches the end one at the rolling angle fiK = 2.5 rad (the field “Y”), so it begins not at a cusp but with a sloping part. Compare T2 with the experiment “Brachistochrone”: such a cycloid is no longer the brachistochrone; it arrives later than the usual one (2.40 s) and even later than the parabola T3.</translation>
    </message>
    <message>
        <source>Мягкая направляющая</source>
        <translation>A soft guide</translation>
    </message>
    <message>
        <source>Жёсткость связи C1 = 20 Н/м вместо 1000. Тело проседает поперёк направляющей на m1·g·cos α / C1: на прямой 0,41 м вместо 8 мм (смотрите траекторию, а для выбранной прямой — энергию деформации EC1). Верните C1 = 1000 и сравните: при жёсткой связи тело идёт точно по кривой.</source>
        <translation>The constraint stiffness is C1 = 20 N/m instead of 1000. The body sags across the guide by m1·g·cos α / C1: on the line 0.41 m instead of 8 mm (watch the trajectory and, for the chosen line, the elastic energy EC1). Set C1 = 1000 again and compare: with a stiff constraint the body follows the curve exactly.</translation>
    </message>
    <message>
        <source>Внутреннее и внешнее трение</source>
        <translation>Internal and external friction</translation>
    </message>
    <message>
        <source>Внешнее вязкое сопротивление Kj = 0,2 Н·с/м и внутреннее трение Kj1 = 10 Н·с/м. Все тела приходят позже, а свободное тело падает не с ускорением g, а к предельной скорости m1·g/Kj: через 4 с его скорость v = (m1·g/Kj)·(1 − e^(−Kj·t/m1)) ≈ 27 м/с вместо 39. Запасённая энергия Ev + Em + EC1 опускается ниже E0; поле «E» прибавляет к ней потерянную (Ej1 и потери на сопротивление) и поэтому остаётся равным E0.</source>
        <translation>External viscous drag Kj = 0.2 N·s/m and internal friction Kj1 = 10 N·s/m. Every body arrives later, and the free body falls not with the acceleration g but towards the terminal speed m1·g/Kj: after 4 s its speed is v = (m1·g/Kj)·(1 − e^(−Kj·t/m1)) ≈ 27 m/s instead of 39. The stored energy Ev + Em + EC1 sinks below E0; the field “E” adds the energy lost (Ej1 and the losses to drag) and so stays equal to E0.</translation>
    </message>
    <message>
        <source>Плоское поле против сферического</source>
        <translation>Plane field versus spherical</translation>
    </message>
    <message>
        <source>Центр тяготеющего тела всего в 10 м под началом координат (Rz = 10 м), поле «плоское»: сила направлена вертикально вниз к плоскости через центр и зависит только от высоты. Свободное тело (серое) падает строго вниз, его X остаётся −9 м. Выберите «сфера» и начните снова: теперь сила направлена к центру, и свободное тело уходит вправо, к точке (0; −10).</source>
        <translation>The centre of the attracting body is only 10 m below the origin (Rz = 10 m), and the field is “plane”: the force points vertically down towards the plane through the centre and depends only on the height. The free body (grey) falls straight down, its X stays −9 m. Choose “sphere” and start again: now the force points towards the centre, and the free body moves off to the right, towards the point (0; −10).</translation>
    </message>
    <message>
        <source>Степень закона поля: 1 против 2</source>
        <translation>Power of the field law: 1 versus 2</translation>
    </message>
    <message>
        <source>Плоское поле с Rz = 10 м и степенью 1: притяжение убывает как 1/LR, а не как 1/LR². Все варианты поля дают одну и ту же силу на нулевом уровне (9,80 Н на расстоянии Rz). В начальной точке, на высоте 19 м над плоскостью центра, сила «Fm» при степени 1 равна 9,80·10/19 ≈ 5,16 Н, при степени 2 — 9,80·(10/19)² ≈ 2,72 Н. Внизу выбрано «5-»: поля показывают свободное тело. Переключайте «Степень» и начинайте снова.</source>
        <translation>A plane field with Rz = 10 m and power 1: the attraction falls off as 1/LR, not as 1/LR². Every variant of the field gives the same force at the zero level (9.80 N at the distance Rz). At the start point, 19 m above the plane of the centre, the force “Fm” is 9.80·10/19 ≈ 5.16 N for power 1 and 9.80·(10/19)² ≈ 2.72 N for power 2. Below, “5-” is chosen: the fields show the free body. Switch “Power” and start again.</translation>
    </message>
    <message>
        <source>Поле, растущее с расстоянием: тело на пружине</source>
        <translation>A field that grows with distance: a body on a spring</translation>
    </message>
    <message>
        <source>Знак «+» при степени 1: притяжение растёт пропорционально расстоянию до центра, как сила растянутой нити или пружины. Свободное тело, отпущенное в точке (−4; 2), проходит через центр (0; −2), доходит до противоположной точки (4; −6) и возвращается: гармонические колебания с периодом T = 2π·√(m1·Rz/FmZ) = 2 с, не зависящим от размаха.</source>
        <translation>The sign “+” with power 1: the attraction grows in proportion to the distance from the centre, like the force of a stretched string or spring. The free body, released at the point (−4; 2), passes through the centre (0; −2), reaches the opposite point (4; −6) and comes back: simple harmonic motion with the period T = 2π·√(m1·Rz/FmZ) = 2 s, independent of the amplitude.</translation>
    </message>
    <message>
        <source>Заряды: электрическое отталкивание</source>
        <translation>Charges: electric repulsion</translation>
    </message>
    <message>
        <source>Оба тела несут одноимённые заряды по 150 Кл. Электрическая сила «Fq» отрицательна (отталкивание) и равна −Kcoul·q1·q2/Rz² ≈ −4,98 Н; вместе с тяжестью 9,80 Н тело тянет вниз лишь 4,82 Н. Все движения идут как в поле с меньшим g: каждое время прихода T1…T4 больше, чем в опыте «Брахистохрона», в √(9,80/4,82) ≈ 1,43 раза.</source>
        <translation>Both bodies carry like charges of 150 C each. The electric force “Fq” is negative (repulsion) and equals −Kcoul·q1·q2/Rz² ≈ −4.98 N; together with the weight of 9.80 N the body is pulled down by only 4.82 N. Every motion goes as in a field with a smaller g: each arrival time T1…T4 is longer than in the experiment “Brachistochrone” by a factor √(9.80/4.82) ≈ 1.43.</translation>
    </message>
    <message>
        <source>Третье тело</source>
        <translation>A third body</translation>
    </message>
    <message>
        <source>Флажок «m3, q3» добавляет тело с массой и зарядом второго на оси X в точке KRz3·Rz = 2 радиуса Земли правее. Оно вдвое дальше, поэтому тянет вчетверо слабее: 9,80/4 ≈ 2,45 Н почти горизонтально. Свободное тело падает и одновременно ускоряется вправо: через 2 с его X = −9 + 2,45·2²/2 ≈ −4,1 м. Поля «Fm», «Fq» теперь показывают силы третьего тела.</source>
        <translation>The box “m3, q3” adds a body with the mass and charge of the second one on the X axis, KRz3·Rz = 2 Earth radii to the right. It is twice as far, so it pulls four times more weakly: 9.80/4 ≈ 2.45 N, almost horizontally. The free body falls and at the same time accelerates to the right: after 2 s its X = −9 + 2.45·2²/2 ≈ −4.1 m. The fields “Fm” and “Fq” now show the forces of the third body.</translation>
    </message>
    <message>
        <source>Свободное тело на замкнутой орбите</source>
        <translation>A free body on a closed orbit</translation>
    </message>
    <message>
        <source>Тяготеющее тело массой 2,4·10¹² кг в 4 м под началом координат, свободное тело стартует из (0; 0) горизонтально со скоростью 5 м/с — меньше круговой (6,32 м/с). Оно идёт по эллипсу (первый закон Кеплера), быстрее всего в нижней точке (второй закон) и возвращается в начальную точку через период T = 2π·√(a³/(G·m2)) ≈ 2,46 с (третий закон, большая полуось a = 2,91 м); орбита замыкается с точностью лучше 0,1 %. Поле «E» остаётся равным E0.</source>
        <translation>An attracting body of mass 2.4·10¹² kg lies 4 m below the origin; the free body starts from (0; 0) horizontally at 5 m/s, less than the circular speed (6.32 m/s). It follows an ellipse (Kepler&apos;s first law), moves fastest at the lowest point (the second law) and returns to the start point after the period T = 2π·√(a³/(G·m2)) ≈ 2.46 s (the third law, with the semi-major axis a = 2.91 m); the orbit closes to better than 0.1 %. The field “E” stays equal to E0.</translation>
    </message>
    <message>
        <source>Интегралы действия по времени и по пути</source>
        <translation>Action integrals over time and over path</translation>
    </message>
    <message>
        <source>Таблица показывает четыре интеграла за путь от старта до прихода. Здесь выбрано «путь»: столбец «m1 * V» — укороченное действие Мопертюи ∫m1·V·dl. Оно равно удвоенному интегралу кинетической энергии по времени ∫2T·dt: переключите на «время» и сравните столбец «T» — он вдвое меньше. По времени же столбец «m1 * V» равен m1, умноженной на длину пути (Lmax).</source>
        <translation>The table shows four integrals over the way from the start to the arrival. Here “path” is chosen: the column “m1 * V” is Maupertuis&apos; abbreviated action ∫m1·V·dl. It equals twice the integral of the kinetic energy over time, ∫2T·dt: switch to “time” and compare the column “T”, which is half as large. Over time, the column “m1 * V” equals m1 times the length of the path (Lmax).</translation>
    </message>
    <message>
        <source>Свет: полное отражение во встроенных слоях</source>
        <translation>Light: total internal reflection in the built-in layers</translation>
    </message>
    <message>
        <source>Нажмите «Свет»: два луча идут из левого верхнего угла через двадцать слоёв с показателями от 1 до 2 (профиль — вертикальные отрезки слева). По закону преломления K·sin φ сохраняется: у луча 1 это 2·sin 45° ≈ 1,414. Слой 4 с K = 1,4 такой луч принять не может — луч 1 полностью отражается на ординате 4 м, поднимается и выходит через верхний край у x ≈ 4,3 м за 35,3 с. «AutoPn» включён: лучи идут без вопросов.</source>
        <translation>Press “Light”: two rays go from the upper left corner through twenty layers with indices from 1 to 2 (the profile is the vertical segments on the left). By the law of refraction K·sin φ is conserved: for ray 1 it is 2·sin 45° ≈ 1.414. Layer 4 with K = 1.4 cannot take such a ray: ray 1 is totally reflected at the ordinate 4 m, rises and leaves through the upper edge at x ≈ 4.3 m after 35.3 s. “AutoPn” is ticked: the rays go on without questions.</translation>
    </message>
    <message>
        <source>Свет в линейном градиенте показателя</source>
        <translation>Light in a linear index gradient</translation>
    </message>
    <message>
        <source>«AutoDn» включён, степень 1: показатель растёт снизу вверх по закону K = 1 + Dn·(i − 1), Dn = 0,05, от 1 в нижнем слое до 1,95 в верхнем. Луч идёт в оптически менее плотные слои и отклоняется от вертикали, как свет в мираже: K·sin φ = 1,95·sin 45° ≈ 1,379, и в слой с K = 1,35 он войти не может — луч 1 отражается на ординате −2 м. Луч 2 идёт слишком полого и отражается уже на первой границе (9 м).</source>
        <translation>“AutoDn” is ticked, power 1: the index grows from the bottom up by the law K = 1 + Dn·(i − 1), Dn = 0.05, from 1 in the lowest layer to 1.95 in the highest. The ray goes into optically less dense layers and bends away from the vertical, like light in a mirage: K·sin φ = 1.95·sin 45° ≈ 1.379, and it cannot enter the layer with K = 1.35: ray 1 is reflected at the ordinate −2 m. Ray 2 goes too flat and is reflected already at the first boundary (9 m).</translation>
    </message>
    <message>
        <source>Свет в квадратичном градиенте показателя</source>
        <translation>Light in a quadratic index gradient</translation>
    </message>
    <message>
        <source>Степень 2: K = 1 + Dn·(i − 1)², Dn = 0,004, от 1 внизу до 2,444 вверху; показатель убывает вниз всё медленнее. Для луча 1 K·sin φ = 2,444·sin 45° ≈ 1,728: слой 5 (K = 1,784) он ещё проходит, слой 4 (K = 1,676) — нет, и отражается на ординате 4 м, раньше, чем в линейном градиенте. Сравните траектории двух опытов.</source>
        <translation>Power 2: K = 1 + Dn·(i − 1)², Dn = 0.004, from 1 at the bottom to 2.444 at the top; the index decreases downward more and more slowly. For ray 1 K·sin φ = 2.444·sin 45° ≈ 1.728: it still passes layer 5 (K = 1.784) but not layer 4 (K = 1.676), and is reflected at the ordinate 4 m, earlier than in the linear gradient. Compare the trajectories of the two experiments.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Kalvo1</source>
        <translation>Kalvo1</translation>
    </message>
    <message>
        <source>m1</source>
        <translation>m1</translation>
    </message>
    <message>
        <source>m2</source>
        <translation>m2</translation>
    </message>
    <message>
        <source>* 10 ^</source>
        <translation>* 10 ^</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>q1</source>
        <translation>q1</translation>
    </message>
    <message>
        <source>q2</source>
        <translation>q2</translation>
    </message>
    <message>
        <source>к</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Rz</source>
        <translation>Rz</translation>
    </message>
    <message>
        <source>м</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Dn</source>
        <translation>Dn</translation>
    </message>
    <message>
        <source>C1</source>
        <translation>C1</translation>
    </message>
    <message>
        <source>н/м</source>
        <translation>N/m</translation>
    </message>
    <message>
        <source>KRz3</source>
        <translation>KRz3</translation>
    </message>
    <message>
        <source>AutoDn</source>
        <translation>AutoDn</translation>
    </message>
    <message>
        <source>Kj1</source>
        <translation>Kj1</translation>
    </message>
    <message>
        <source>Kj</source>
        <translation>Kj</translation>
    </message>
    <message>
        <source>н*с/м</source>
        <translation>N*s/m</translation>
    </message>
    <message>
        <source>AutoPn</source>
        <translation>AutoPn</translation>
    </message>
    <message>
        <source>VX</source>
        <translation>VX</translation>
    </message>
    <message>
        <source>VY</source>
        <translation>VY</translation>
    </message>
    <message>
        <source>м/с</source>
        <translation>m/s</translation>
    </message>
    <message>
        <source>Xн</source>
        <translation>Xn</translation>
    </message>
    <message>
        <source>Yн</source>
        <translation>Yn</translation>
    </message>
    <message>
        <source>Xк</source>
        <translation>Xk</translation>
    </message>
    <message>
        <source>Yк</source>
        <translation>Yk</translation>
    </message>
    <message>
        <source>Fx</source>
        <translation>Fx</translation>
    </message>
    <message>
        <source>Fy</source>
        <translation>Fy</translation>
    </message>
    <message>
        <source>н</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Новый опыт</source>
        <translation>New set-up</translation>
    </message>
    <message>
        <source>пауза по прибытии</source>
        <translation>pause on arrival</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>плоское</source>
        <translation>plane</translation>
    </message>
    <message>
        <source>сфера</source>
        <translation>sphere</translation>
    </message>
    <message>
        <source>const</source>
        <translation>const</translation>
    </message>
    <message>
        <source>var</source>
        <translation>var</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>--</source>
        <translation>--</translation>
    </message>
    <message>
        <source>Степень</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Tmax </source>
        <translation>Tmax </translation>
    </message>
    <message>
        <source>X&gt;Xk</source>
        <translation>X&gt;Xk</translation>
    </message>
    <message>
        <source>X&lt;Xk</source>
        <translation>X&lt;Xk</translation>
    </message>
    <message>
        <source>Y&gt;Yk</source>
        <translation>Y&gt;Yk</translation>
    </message>
    <message>
        <source>Y&lt;Yk</source>
        <translation>Y&lt;Yk</translation>
    </message>
    <message>
        <source>Интеграл</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>время</source>
        <translation>time</translation>
    </message>
    <message>
        <source>путь</source>
        <translation>path</translation>
    </message>
    <message>
        <source>X,Y</source>
        <translation>X,Y</translation>
    </message>
    <message>
        <source>m3, q3</source>
        <translation>m3, q3</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>K3</source>
        <translation>K3</translation>
    </message>
    <message>
        <source>R4</source>
        <translation>R4</translation>
    </message>
    <message>
        <source>Цвет5</source>
        <translation>Colour5</translation>
    </message>
    <message>
        <source>циклоида с заданным конечным углом fiK</source>
        <translation>cycloid with a given end angle fiK</translation>
    </message>
    <message>
        <source>парабола, повёрнутая на 90°</source>
        <translation>parabola rotated by 90°</translation>
    </message>
    <message>
        <source>дуга с заданной абсциссой центра X40</source>
        <translation>arc with a given centre abscissa X40</translation>
    </message>
    <message>
        <source>траектория</source>
        <translation>trajectory</translation>
    </message>
    <message>
        <source>1-прямая</source>
        <translation>1-line</translation>
    </message>
    <message>
        <source>2-циклоида</source>
        <translation>2-cycloid</translation>
    </message>
    <message>
        <source>3-парабола</source>
        <translation>3-parabola</translation>
    </message>
    <message>
        <source>4-дуга</source>
        <translation>4-arc</translation>
    </message>
    <message>
        <source>5-нет</source>
        <translation>5-none</translation>
    </message>
    <message>
        <source>X30</source>
        <translation>X30</translation>
    </message>
    <message>
        <source>X40</source>
        <translation>X40</translation>
    </message>
    <message>
        <source>V0</source>
        <translation>V0</translation>
    </message>
    <message>
        <source>M, ед/см</source>
        <translation>M, u/cm</translation>
    </message>
    <message>
        <source>Начать    эксперимент</source>
        <translation>Start    experiment</translation>
    </message>
    <message>
        <source>Mx, м/см</source>
        <translation>Mx, m/cm</translation>
    </message>
    <message>
        <source>шаг, с</source>
        <translation>step, s</translation>
    </message>
    <message>
        <source>Mt, с/см</source>
        <translation>Mt, s/cm</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Свет</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Сделать 1 шаг решения</source>
        <translation>Make 1 solver step</translation>
    </message>
    <message>
        <source>T, с</source>
        <translation>T, s</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Показать  траектории</source>
        <translation>Show  trajectories</translation>
    </message>
    <message>
        <source>Очистить графики</source>
        <translation>Clear plots</translation>
    </message>
    <message>
        <source>m1 * V</source>
        <translation>m1 * V</translation>
    </message>
    <message>
        <source>среднее вместо интеграла; вывод на осциллограмму</source>
        <translation>average instead of integral; shown on the oscillogram</translation>
    </message>
    <message>
        <source>T -- U</source>
        <translation>T -- U</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>T + U</source>
        <translation>T + U</translation>
    </message>
    <message>
        <source>T1</source>
        <translation>T1</translation>
    </message>
    <message>
        <source>T2</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>T3</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>T4</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>T5</source>
        <translation>T5</translation>
    </message>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>-1</source>
        <translation>-1</translation>
    </message>
    <message>
        <source>-2</source>
        <translation>-2</translation>
    </message>
    <message>
        <source>-3</source>
        <translation>-3</translation>
    </message>
    <message>
        <source>-4</source>
        <translation>-4</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>T/Mt, см</source>
        <translation>T/Mt, cm</translation>
    </message>
    <message>
        <source>осциллограмма: X и Y</source>
        <translation>oscillogram: X and Y</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>осциллограмма: VX и VY</source>
        <translation>oscillogram: VX and VY</translation>
    </message>
    <message>
        <source>осциллограмма: FX и FY</source>
        <translation>oscillogram: FX and FY</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>FY</source>
        <translation>FY</translation>
    </message>
    <message>
        <source>осциллограмма: Fm и Fq</source>
        <translation>oscillogram: Fm and Fq</translation>
    </message>
    <message>
        <source>Fm</source>
        <translation>Fm</translation>
    </message>
    <message>
        <source>Fq</source>
        <translation>Fq</translation>
    </message>
    <message>
        <source>Fj1</source>
        <translation>Fj1</translation>
    </message>
    <message>
        <source>Dfi</source>
        <translation>Dfi</translation>
    </message>
    <message>
        <source>Lmax</source>
        <translation>Lmax</translation>
    </message>
    <message>
        <source>EC1</source>
        <translation>EC1</translation>
    </message>
    <message>
        <source>Ev</source>
        <translation>Ev</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Em</source>
        <translation>Em</translation>
    </message>
    <message>
        <source>E0</source>
        <translation>E0</translation>
    </message>
    <message>
        <source>Eq</source>
        <translation>Eq</translation>
    </message>
    <message>
        <source>Ej1</source>
        <translation>Ej1</translation>
    </message>
    <message>
        <source>5-</source>
        <translation>5-</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>NC файла</source>
        <translation>NC file</translation>
    </message>
    <message>
        <source>NC графики</source>
        <translation>NC plot</translation>
    </message>
    <message>
        <source>Темп</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>1 шаг / мс</source>
        <translation>1 step / ms</translation>
    </message>
    <message>
        <source>реальное время</source>
        <translation>real time</translation>
    </message>
    <message>
        <source>в 10 раз медленнее</source>
        <translation>10 times slower</translation>
    </message>
    <message>
        <source>максимум</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>Открыть опыт…</source>
        <translation>Open set-up…</translation>
    </message>
    <message>
        <source>Сохранить опыт…</source>
        <translation>Save set-up…</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Примеры…</source>
        <translation>Examples…</translation>
    </message>
    <message>
        <source>Исследование…</source>
        <translation>Study…</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>StudyWindow</name>
    <message>
        <source>Исследование</source>
        <translation>Study</translation>
    </message>
    <message>
        <source>Параметр (ось абсцисс)</source>
        <translation>Parameter (abscissa)</translation>
    </message>
    <message>
        <source>поле</source>
        <translation>field</translation>
    </message>
    <message>
        <source>Поле главного окна, значение которого меняется от опыта к опыту</source>
        <translation>The main window’s field whose value changes from run to run</translation>
    </message>
    <message>
        <source>от</source>
        <translation>from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Шаг между значениями или их число, считая оба конца</source>
        <translation>The step between the values, or their number counting both ends</translation>
    </message>
    <message>
        <source>Второй параметр (по кривой на значение)</source>
        <translation>Second parameter (one curve per value)</translation>
    </message>
    <message>
        <source>Величины</source>
        <translation>Quantities</translation>
    </message>
    <message>
        <source>T1 … T5 (время движения)</source>
        <translation>T1 … T5 (travel time)</translation>
    </message>
    <message>
        <source>m1 * V</source>
        <translation>m1 * V</translation>
    </message>
    <message>
        <source>T -- U</source>
        <translation>T -- U</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>T + U</source>
        <translation>T + U</translation>
    </message>
    <message>
        <source>Шаги каждого опыта</source>
        <translation>Steps of each run</translation>
    </message>
    <message>
        <source>пока не придут все траектории</source>
        <translation>until every trajectory arrives</translation>
    </message>
    <message>
        <source>ровно заданное число</source>
        <translation>exactly the given number</translation>
    </message>
    <message>
        <source>шагов, не больше</source>
        <translation>steps at most</translation>
    </message>
    <message>
        <source>Предел числа шагов опыта: траектория, не пришедшая за это число шагов, даёт пропуск на кривой</source>
        <translation>The limit on a run’s steps: a trajectory that has not arrived within it leaves a gap in its curve</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>На рисунке:</source>
        <translation>In the chart:</translation>
    </message>
    <message>
        <source>Опыты, окончившиеся сообщением:</source>
        <translation>Runs that ended with a message:</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>Копировать таблицу</source>
        <translation>Copy table</translation>
    </message>
</context>
<context>
    <name>kalvo</name>
    <message>
        <source>Начать эксперимент заново: прочитать все поля, построить траектории и запустить тела</source>
        <translation>Start the experiment afresh: read every field, build the trajectories and release the bodies</translation>
    </message>
    <message>
        <source>Остановить движение; рисунки и результаты остаются</source>
        <translation>Stop the motion; the pictures and results stay</translation>
    </message>
    <message>
        <source>Продолжить остановленное движение с того же места</source>
        <translation>Continue the stopped motion from where it stopped</translation>
    </message>
    <message>
        <source>Сделать один шаг решения и остановиться</source>
        <translation>Make one solver step and stop</translation>
    </message>
    <message>
        <source>Показать траектории и кривую напряжённости поля, не запуская тела</source>
        <translation>Show the trajectories and the field strength curve without releasing the bodies</translation>
    </message>
    <message>
        <source>Стереть оба рисунка и нарисовать сетки заново</source>
        <translation>Erase both pictures and draw the grids anew</translation>
    </message>
    <message>
        <source>Разложить начальную скорость Dn вдоль выбранной траектории (при Dn = 0 — полная скорость из VX, VY)</source>
        <translation>Resolve the initial speed Dn along the chosen trajectory (with Dn = 0, the full speed from VX, VY)</translation>
    </message>
    <message>
        <source>Опыт со светом: два луча через 20 слоёв (проверка принципа Ферма)</source>
        <translation>Light experiment: two rays through 20 layers (a test of Fermat’s principle)</translation>
    </message>
    <message>
        <source>«+»: точность поиска угла на циклоиде грубее — шаг Dfi вдвое больше</source>
        <translation>“+”: a coarser angle search on the cycloid, the step Dfi doubled</translation>
    </message>
    <message>
        <source>«--»: точность поиска угла на циклоиде тоньше — шаг Dfi вдвое меньше</source>
        <translation>“--”: a finer angle search on the cycloid, the step Dfi halved</translation>
    </message>
    <message>
        <source>Описание программы и всех её полей</source>
        <translation>Description of the program and all its fields</translation>
    </message>
    <message>
        <source>Закрыть программу</source>
        <translation>Close the program</translation>
    </message>
    <message>
        <source>Открыть сохранённый опыт из файла .kalvo</source>
        <translation>Open a saved set-up from a .kalvo file</translation>
    </message>
    <message>
        <source>Сохранить все поля и переключатели опыта в файл .kalvo</source>
        <translation>Save every field and switch of the set-up to a .kalvo file</translation>
    </message>
    <message>
        <source>Вернуть все поля и переключатели к значениям, с которыми открывается окно</source>
        <translation>Put every field and switch back to the values the window opens with</translation>
    </message>
    <message>
        <source>Открыть один из готовых опытов</source>
        <translation>Open one of the ready-made experiments</translation>
    </message>
    <message>
        <source>Исследование: прогнать опыт для ряда значений одного или двух полей</source>
        <translation>Study: run the experiment for a series of values of one or two fields</translation>
    </message>
    <message>
        <source>Скорость показа: сколько шагов решения делать за единицу времени на часах</source>
        <translation>Display speed: how many solver steps to make per unit of clock time</translation>
    </message>
    <message>
        <source>Остановить движение, когда все тела пришли к концу; «Продолжить» ведёт дальше</source>
        <translation>Stop the motion when every body has reached the end; “Continue” goes on</translation>
    </message>
    <message>
        <source>Тело на прямой</source>
        <translation>Body on the line</translation>
    </message>
    <message>
        <source>Тело на циклоиде</source>
        <translation>Body on the cycloid</translation>
    </message>
    <message>
        <source>Тело на параболе</source>
        <translation>Body on the parabola</translation>
    </message>
    <message>
        <source>Тело на дуге окружности</source>
        <translation>Body on the circular arc</translation>
    </message>
    <message>
        <source>Свободное движение тела, без направляющей; его цвет — в поле «Цвет5»</source>
        <translation>Free motion of the body, without a guide; its colour is in the field “Colour5”</translation>
    </message>
    <message>
        <source>Записывать выбранную траекторию в файл данных kalvo.dat каждые «NC файла» шагов</source>
        <translation>Write the chosen trajectory to the data file kalvo.dat every “NC file” steps</translation>
    </message>
    <message>
        <source>Показатели преломления слоёв по закону с Dn вместо встроенной таблицы</source>
        <translation>Refractive indices of the layers by a law with Dn instead of the built-in table</translation>
    </message>
    <message>
        <source>Лучи идут до конца, не спрашивая после каждого слоя</source>
        <translation>The rays go to the end without asking after each layer</translation>
    </message>
    <message>
        <source>Показать вместо Fj1 и Dfi точку прибытия X, Y</source>
        <translation>Show the arrival point X, Y instead of Fj1 and Dfi</translation>
    </message>
    <message>
        <source>Третье тело на оси X, на расстоянии KRz3·Rz</source>
        <translation>A third body on the X axis, at the distance KRz3·Rz</translation>
    </message>
    <message>
        <source>Какие тела участвуют в забеге</source>
        <translation>Which bodies take part in the race</translation>
    </message>
    <message>
        <source>Чьи величины показывают поля вывода и осциллограмма</source>
        <translation>Whose quantities the read-outs and the oscillogram show</translation>
    </message>
    <message>
        <source>Поле плоское или сферическое</source>
        <translation>Plane or spherical field</translation>
    </message>
    <message>
        <source>Показатели действия — интегралы по времени или по пути</source>
        <translation>Action indicators: integrals over time or over path</translation>
    </message>
    <message>
        <source>Степень закона поля</source>
        <translation>Power of the field law</translation>
    </message>
    <message>
        <source>Условие прибытия, по которому измеряется время пути</source>
        <translation>The arrival condition by which the travel time is measured</translation>
    </message>
    <message>
        <source>Поле постоянное или переменное</source>
        <translation>Constant or varying field</translation>
    </message>
    <message>
        <source>Знак степени: «+» поле растёт с расстоянием, «--» убывает (не путать с кнопками «+» и «--»)</source>
        <translation>Sign of the power: “+” the field grows with distance, “--” it falls off (not the buttons “+” and “--”)</translation>
    </message>
    <message>
        <source>Конечный угол fiK2 для пуска: %1 рад</source>
        <translation>End angle fiK2 for the start: %1 rad</translation>
    </message>
    <message>
        <source>Примеры</source>
        <translation>Examples</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Опыт Kalvo (*.kalvo)</source>
        <translation>Kalvo set-up (*.kalvo)</translation>
    </message>
    <message>
        <source>Данные CSV (*.csv)</source>
        <translation>CSV data (*.csv)</translation>
    </message>
    <message>
        <source>Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой.</source>
        <translation>No data yet: start an experiment, and each output step will be written as a row.</translation>
    </message>
    <message>
        <source>Не удаётся записать файл «%1».</source>
        <translation>Cannot write the file “%1”.</translation>
    </message>
    <message>
        <source>Сохранены первые %1 шагов вывода прогона (до T = %2 с): окно хранит не больше.</source>
        <translation>The first %1 output steps of the run were saved (up to T = %2 s): the window keeps no more.</translation>
    </message>
    <message>
        <source>Открыть опыт</source>
        <translation>Open set-up</translation>
    </message>
    <message>
        <source>Сохранить опыт</source>
        <translation>Save set-up</translation>
    </message>
    <message>
        <source>опыт.kalvo</source>
        <translation>experiment.kalvo</translation>
    </message>
    <message>
        <source>Сохранить данные</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>данные.csv</source>
        <translation>data.csv</translation>
    </message>
    <message>
        <source>Примеры не найдены: их ищут в папках
</source>
        <translation>No examples found; they are looked for in the folders
</translation>
    </message>
    <message>
        <source>Сюда можно перетащить только файл опыта Kalvo (*.kalvo), один.</source>
        <translation>Only a Kalvo set-up file (*.kalvo), one at a time, can be dropped here.</translation>
    </message>
    <message>
        <source>Непредвиденная ошибка программы: </source>
        <translation>Unexpected program error: </translation>
    </message>
    <message>
        <source>Копировать таблицу</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Сохранить данные…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Не удалось сохранить рисунок в файл </source>
        <translation>Could not save the picture to the file </translation>
    </message>
    <message>
        <source>Все тела пришли</source>
        <translation>All bodies have arrived</translation>
    </message>
    <message>
        <source>гр.1</source>
        <translation>b.1</translation>
    </message>
    <message>
        <source>номер границы, которой достиг луч 1</source>
        <translation>number of the boundary ray 1 has reached</translation>
    </message>
    <message>
        <source>гр.2</source>
        <translation>b.2</translation>
    </message>
    <message>
        <source>номер границы, которой достиг луч 2</source>
        <translation>number of the boundary ray 2 has reached</translation>
    </message>
    <message>
        <source>X1, м</source>
        <translation>X1, m</translation>
    </message>
    <message>
        <source>абсцисса луча 1 на этой границе, м</source>
        <translation>abscissa of ray 1 at this boundary, m</translation>
    </message>
    <message>
        <source>X2, м</source>
        <translation>X2, m</translation>
    </message>
    <message>
        <source>абсцисса луча 2 на его границе, м</source>
        <translation>abscissa of ray 2 at its boundary, m</translation>
    </message>
    <message>
        <source>угол1</source>
        <translation>angle1</translation>
    </message>
    <message>
        <source>угол луча 1 с вертикалью, градусы</source>
        <translation>angle of ray 1 to the vertical, degrees</translation>
    </message>
    <message>
        <source>угол2</source>
        <translation>angle2</translation>
    </message>
    <message>
        <source>угол луча 2 с вертикалью, градусы</source>
        <translation>angle of ray 2 to the vertical, degrees</translation>
    </message>
    <message>
        <source>синус угла луча 1</source>
        <translation>sine of the angle of ray 1</translation>
    </message>
    <message>
        <source>синус угла луча 2</source>
        <translation>sine of the angle of ray 2</translation>
    </message>
    <message>
        <source>скорость света на последнем участке луча 1, м/с</source>
        <translation>speed of light on the last segment of ray 1, m/s</translation>
    </message>
    <message>
        <source>скорость света на последнем участке луча 2, м/с</source>
        <translation>speed of light on the last segment of ray 2, m/s</translation>
    </message>
    <message>
        <source>t1, с</source>
        <translation>t1, s</translation>
    </message>
    <message>
        <source>время света по лучу 1 от начальной точки, с</source>
        <translation>travel time of light along ray 1 from the start point, s</translation>
    </message>
    <message>
        <source>t2, с</source>
        <translation>t2, s</translation>
    </message>
    <message>
        <source>время света по лучу 2 от начальной точки, с</source>
        <translation>travel time of light along ray 2 from the start point, s</translation>
    </message>
    <message>
        <source>X, м</source>
        <translation>X, m</translation>
    </message>
    <message>
        <source>Y, м</source>
        <translation>Y, m</translation>
    </message>
    <message>
        <source>T, с</source>
        <translation>T, s</translation>
    </message>
    <message>
        <source>Свет: </source>
        <translation>Light: </translation>
    </message>
    <message>
        <source>Кривые рисунка: цвет — траектория, штрихи — значение второго параметра</source>
        <translation>The chart’s curves: colour for the trajectory, dashes for the value of the second parameter</translation>
    </message>
    <message>
        <source>сообщение</source>
        <translation>message</translation>
    </message>
    <message>
        <source>не дошла</source>
        <translation>did not arrive</translation>
    </message>
    <message>
        <source>шаг</source>
        <translation>step</translation>
    </message>
    <message>
        <source>число точек</source>
        <translation>number of points</translation>
    </message>
    <message>
        <source>«%1»: введите число в поле «%2».</source>
        <translation>“%1”: enter a number in the field “%2”.</translation>
    </message>
    <message>
        <source>от</source>
        <translation>from</translation>
    </message>
    <message>
        <source>до</source>
        <translation>to</translation>
    </message>
    <message>
        <source>«%1»: число точек — целое от 1 до %2.</source>
        <translation>“%1”: the number of points is a whole number from 1 to %2.</translation>
    </message>
    <message>
        <source>«%1»: шаг должен быть не нулём и вести от «от» к «до».</source>
        <translation>“%1”: the step must not be zero and must lead from “from” to “to”.</translation>
    </message>
    <message>
        <source>«%1»: больше %2 значений.</source>
        <translation>“%1”: more than %2 values.</translation>
    </message>
    <message>
        <source>Второй параметр должен быть другим полем, чем первый.</source>
        <translation>The second parameter must be a different field from the first.</translation>
    </message>
    <message>
        <source>Больше %1 опытов: такое исследование проведите с kalvo-batch.</source>
        <translation>More than %1 runs: carry out such a study with kalvo-batch.</translation>
    </message>
    <message>
        <source>Выберите хотя бы одну величину.</source>
        <translation>Choose at least one quantity.</translation>
    </message>
    <message>
        <source>В главном окне не выбрана ни одна траектория.</source>
        <translation>No trajectory is chosen in the main window.</translation>
    </message>
    <message>
        <source>Отменено: готово %1 из %2 опытов за %3 с.</source>
        <translation>Cancelled: %1 of %2 runs done in %3 s.</translation>
    </message>
    <message>
        <source>Готово: %1 из %2 опытов за %3 с.</source>
        <translation>Done: %1 of %2 runs in %3 s.</translation>
    </message>
    <message>
        <source> Исследование прервано ошибкой: </source>
        <translation> The study was stopped by an error: </translation>
    </message>
    <message>
        <source>%1 из %2 опытов, прошло %3 с</source>
        <translation>%1 of %2 runs, %3 s elapsed</translation>
    </message>
    <message>
        <source>, осталось около %1 с</source>
        <translation>, about %1 s left</translation>
    </message>
    <message>
        <source>Рисунка ещё нет.</source>
        <translation>There is no chart yet.</translation>
    </message>
    <message>
        <source>Не удалось сохранить таблицу в файл </source>
        <translation>Could not save the table to the file </translation>
    </message>
    <message>
        <source>исследование.png</source>
        <translation>study.png</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png);;Рисунок SVG (*.svg)</source>
        <translation>PNG picture (*.png);;SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>исследование.csv</source>
        <translation>study.csv</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>: нужно имя с окончанием .png или .svg</source>
        <translation>: the name must end in .png or .svg</translation>
    </message>
</context>
</TS>
