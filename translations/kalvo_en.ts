<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AboutWindow</name>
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
    <message>
        <source>О программе</source>
        <translation>About</translation>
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
        <source>прогон</source>
        <translation>run</translation>
    </message>
    <message>
        <source>сообщения</source>
        <translation>messages</translation>
    </message>
    <message>
        <source>кг</source>
        <translation>kg</translation>
    </message>
    <message>
        <source>кл</source>
        <translation>C</translation>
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
    <message>
        <source>Файл данных %1 занят другим прогоном (процесс %2): этот прогон в него не записывается</source>
        <translation>The data file %1 is held by another run (process %2): this run is not logged to it</translation>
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
        <source>Свет: </source>
        <translation>Light: </translation>
    </message>
    <message>
        <source>Сохранить рисунок…</source>
        <translation>Save chart…</translation>
    </message>
    <message>
        <source>Сохранить данные…</source>
        <translation>Save data…</translation>
    </message>
    <message>
        <source>опыт.kalvo</source>
        <translation>experiment.kalvo</translation>
    </message>
    <message>
        <source>данные.csv</source>
        <translation>data.csv</translation>
    </message>
    <message>
        <source>«%1»: введите число в поле «%2».</source>
        <translation>“%1”: enter a number in the field “%2”.</translation>
    </message>
    <message>
        <source>«%1»: шаг должен быть не нулём и вести от «от» к «до».</source>
        <translation>“%1”: the step must not be zero and must lead from “from” to “to”.</translation>
    </message>
    <message>
        <source>«%1»: число точек — целое от 1 до %2.</source>
        <translation>“%1”: the number of points is a whole number from 1 to %2.</translation>
    </message>
    <message>
        <source>«%1»: больше %2 значений.</source>
        <translation>“%1”: more than %2 values.</translation>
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
        <source>число точек</source>
        <translation>number of points</translation>
    </message>
    <message>
        <source>Сюда можно перетащить только файл опыта Kalvo (*.kalvo), один.</source>
        <translation>Only a Kalvo set-up file (*.kalvo), one at a time, can be dropped here.</translation>
    </message>
    <message>
        <source>Дж</source>
        <translation>J</translation>
    </message>
    <message>
        <source>кинетическая</source>
        <translation>kinetic</translation>
    </message>
    <message>
        <source>потенциальная в поле тяготения</source>
        <translation>potential in the gravity field</translation>
    </message>
    <message>
        <source>потенциальная в поле зарядов</source>
        <translation>potential in the charges’ field</translation>
    </message>
    <message>
        <source>деформации направляющей</source>
        <translation>deformation of the guide</translation>
    </message>
    <message>
        <source>потеряна на вязкое трение</source>
        <translation>lost to viscous friction</translation>
    </message>
    <message>
        <source>потеряна на внутреннее трение</source>
        <translation>lost to internal friction</translation>
    </message>
    <message>
        <source>полная</source>
        <translation>total</translation>
    </message>
    <message>
        <source>полная на старте</source>
        <translation>total at the start</translation>
    </message>
    <message>
        <source>Энергии и графики</source>
        <translation>Energies and graphs</translation>
    </message>
    <message>
        <source>все траектории вместе</source>
        <translation>all trajectories together</translation>
    </message>
    <message>
        <source>чьи энергии на столбиках</source>
        <translation>whose energies the bars show</translation>
    </message>
    <message>
        <source>величина на графике, левая ось</source>
        <translation>quantity on the graph, left axis</translation>
    </message>
    <message>
        <source>вторая величина, правая ось</source>
        <translation>second quantity, right axis</translation>
    </message>
    <message>
        <source>окно, с</source>
        <translation>window, s</translation>
    </message>
    <message>
        <source>последние секунды опыта на графике; 0 — весь опыт</source>
        <translation>the last seconds of the run on the graph; 0 — the whole run</translation>
    </message>
    <message>
        <source>весь опыт</source>
        <translation>whole run</translation>
    </message>
    <message>
        <source>Сохранить энергии…</source>
        <translation>Save energies…</translation>
    </message>
    <message>
        <source>Сохранить график…</source>
        <translation>Save graph…</translation>
    </message>
    <message>
        <source>Сохранить числа (CSV)…</source>
        <translation>Save numbers (CSV)…</translation>
    </message>
    <message>
        <source>Копировать числа</source>
        <translation>Copy numbers</translation>
    </message>
    <message>
        <source>энергии</source>
        <translation>energies</translation>
    </message>
    <message>
        <source>график</source>
        <translation>graph</translation>
    </message>
    <message>
        <source>график.csv</source>
        <translation>graph.csv</translation>
    </message>
    <message>
        <source>График величин опыта по времени</source>
        <translation>Graph of the run’s quantities against time</translation>
    </message>
    <message>
        <source>Энергии и графики…</source>
        <translation>Energies and graphs…</translation>
    </message>
    <message>
        <source>Гонка</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>в пути</source>
        <translation>on its way</translation>
    </message>
    <message>
        <source>Осциллограмма</source>
        <translation>Oscillogram</translation>
    </message>
    <message>
        <source>Осциллограмма пуста.</source>
        <translation>The oscillogram is empty.</translation>
    </message>
    <message>
        <source>Траектории ещё не построены.</source>
        <translation>No trajectories are drawn yet.</translation>
    </message>
    <message>
        <source>Свет: два луча через двадцать слоёв.</source>
        <translation>Light: two rays through twenty layers.</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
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
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закройте вкладку браузера, чтобы выйти из Kalvo.</source>
        <translation>Close the browser tab to leave Kalvo.</translation>
    </message>
    <message>
        <source>Скачать kalvo.dat</source>
        <translation>Download kalvo.dat</translation>
    </message>
    <message>
        <source>Скачать файл данных kalvo.dat: заголовок каждого запуска и, с «File», записи прогона</source>
        <translation>Download the data file kalvo.dat: the header of every start and, with “File”, the run’s records</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>шагов не больше</source>
        <translation>steps at most</translation>
    </message>
    <message>
        <source>до прихода всех тел</source>
        <translation>until every body has arrived</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>%1 из %2, осталось около %3 с</source>
        <translation>%1 of %2, about %3 s left</translation>
    </message>
    <message>
        <source>готово: %1</source>
        <translation>done: %1</translation>
    </message>
    <message>
        <source> — отменено</source>
        <translation> — cancelled</translation>
    </message>
    <message>
        <source>Файла kalvo.dat ещё нет: его начинает первый запуск «Начать эксперимент».</source>
        <translation>There is no kalvo.dat yet: the first “Start experiment” begins it.</translation>
    </message>
    <message>
        <source>Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой.</source>
        <translation>No data yet: start an experiment, and each output step will be written as a row.</translation>
    </message>
    <message>
        <source>Файл kalvo.dat в памяти страницы достиг %1 МБ: прогон остановлен. Скачайте файл («kalvo.dat…») или очистите его («Очистить kalvo.dat» в меню рисунка), и следующий прогон запишется снова.</source>
        <translation>The file kalvo.dat in the page’s memory has reached %1 MB: the run has stopped. Download the file (“kalvo.dat…”) or clear it (“Clear kalvo.dat” in the picture’s menu), and the next run logs again.</translation>
    </message>
    <message>
        <source>Очистить kalvo.dat</source>
        <translation>Clear kalvo.dat</translation>
    </message>
    <message>
        <source>Сохранены первые %1 шагов вывода прогона (до T = %2 с): окно хранит не больше.</source>
        <translation>The first %1 output steps of the run were saved (up to T = %2 s): the page keeps no more.</translation>
    </message>
    <message>
        <source>Скрыть</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>← Лаборатория</source>
        <translation>← Laboratory</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Дальше</source>
        <translation>Go on</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Новый забег</source>
        <translation>New race</translation>
    </message>
    <message>
        <source>Вписать</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Темп</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Свет</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Описание опыта…</source>
        <translation>Set-up description…</translation>
    </message>
    <message>
        <source>Описание опыта</source>
        <translation>Set-up description</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>В названии и задании не может быть управляющих символов (табуляции и подобных): уберите их.</source>
        <translation>The title and the task cannot hold control characters (tabs and the like): remove them.</translation>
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
    <name>Manual</name>
    <message>
        <source>     Программа Kalvo моделирует движение одного тела — массы 1 — в поле другого, неподвижного тела — массы 2. Поле и вид движения выбираются в очень широких пределах: тяготение и электростатика, поле плоское или сферическое, постоянное или меняющееся с расстоянием, движение свободное или по одной из четырёх направляющих. Рассчитывая одновременно до пяти вариантов движения между одними и теми же точками, программа измеряет время движения и величины типа действия на каждом пути. Так можно на опыте проверить принцип наименьшего действия Мопертюи, а во втором опыте, с двумя лучами света в слоистой среде, — принцип Ферма, по которому свет идёт путём наименьшего времени.</source>
        <translation>     Kalvo models the motion of one body, mass 1, in the field of another, fixed body, mass 2. The field and the kind of motion can be chosen over a very wide range: gravitation and electrostatics, a plane or a spherical field, constant or varying with distance, free motion or motion along one of four guides. Computing up to five variants of the motion between the same two points at once, the program measures the travel time and action-like quantities on each path. In this way you can test by experiment Maupertuis&apos; principle of least action and, in a second experiment with two light rays in a layered medium, Fermat&apos;s principle, by which light takes the path of least time.</translation>
    </message>
    <message>
        <source>     Параметры опыта вводятся в столбцы полей в левой верхней части окна. В первых строках стоят массы m1 и m2 (кг) и заряды q1 и q2 (к, то есть кулоны) обоих тел. Массы и заряды очень больших и очень малых объектов удобно записывать с показателем степени десяти: число в поле «* 10 ^» справа от m2 умножает на десять в этой степени обе массы, число в таком же поле справа от q2 — оба заряда, а справа от Rz — расстояние Rz. Так, по умолчанию в поле m1 стоит 1E-21, а показатель равен 21, что и даёт массу 1 кг. Все величины измеряются в единицах СИ: метрах, секундах, килограммах, кулонах, ньютонах (н) и джоулях (дж). Тела могут быть планетами или элементарными частицами, но программа называет их все массами: масса 1, масса 2 и масса 3. Дробные числа пишутся с принятым в системе десятичным разделителем.</source>
        <translation>     The parameters of the experiment are typed into the columns of fields in the upper left part of the window. The first rows hold the masses m1 and m2 (kg) and the charges q1 and q2 (C, coulombs) of the two bodies. Masses and charges of very large and very small objects are conveniently written with a power of ten: the number in the field &quot;* 10 ^&quot; to the right of m2 multiplies both masses by ten to that power, the number in the same kind of field to the right of q2 multiplies both charges, and the one to the right of Rz multiplies the distance Rz. So by default the field m1 holds 1E-21 and the power is 21, which gives a mass of 1 kg. All quantities are in SI units: metres, seconds, kilograms, coulombs, newtons (N) and joules (J). The bodies may be planets or elementary particles, but the program calls them all masses: mass 1, mass 2 and mass 3. Decimal numbers are written with the decimal separator of your system&apos;s locale.</translation>
    </message>
    <message>
        <source>     Масса 2 неподвижна: её центр находится в точке (0, -Rz), и она только создаёт поле, в котором движется масса 1. Начало координат — центр правого рисунка, ось X направлена вправо, ось Y вверх. На расстоянии Rz от центра массы 2 проходит нулевой уровень потенциальной энергии. По умолчанию масса 2 — это Земля: m2 = 5,976·10^24 кг, а Rz = 6378 км — её радиус, так что опыты идут у самой поверхности планеты, где на массу 1 в 1 кг действует сила тяжести около 9,8 н. Заряды по умолчанию q1 = -5·10^-4 к и q2 = 5·10^-4 к разноимённые, поэтому они притягиваются, хотя и очень слабо. Заряды q1, q2 и масса m2 могут быть равны нулю, тогда соответствующее поле исчезает; масса m1 нулю равняться не может, поскольку на неё делится сила в уравнениях движения. Направляющие, по которым может двигаться масса 1, представляют собой неидеальные связи; при хорошо подобранных жёсткости C1 и коэффициенте внутреннего трения Kj1 они становятся практически идеальными.</source>
        <translation>     Mass 2 is fixed: its centre is at the point (0, -Rz), and it only creates the field in which mass 1 moves. The origin is the centre of the right picture, the X axis points to the right and the Y axis upward. The zero level of potential energy lies at the distance Rz from the centre of mass 2. By default mass 2 is the Earth: m2 = 5.976·10^24 kg, and Rz = 6378 km is its radius, so the experiments take place at the very surface of the planet, where a 1 kg mass 1 feels a weight of about 9.8 N. The default charges q1 = -5·10^-4 C and q2 = 5·10^-4 C are of opposite sign, so they attract, though very weakly. The charges q1, q2 and the mass m2 may be zero, and then the corresponding field vanishes; the mass m1 cannot be zero, because the force is divided by it in the equations of motion. The guides along which mass 1 can move are non-ideal constraints; with a well-chosen stiffness C1 and internal friction coefficient Kj1 they become practically ideal.</translation>
    </message>
    <message>
        <source>     В рамке «траектория» перечислены четыре направляющие: «1-прямая», «2-циклоида», «3-парабола» и «4-дуга», а также «5-нет» — свободное движение без направляющей. Включить можно любые из них, даже все сразу: тогда пять копий массы 1 стартуют одновременно и движутся, не мешая друг другу. Направляющая мыслится как абсолютно жёсткий стержень, изогнутый по форме кривой, на который нанизана масса 1 и по которому она скользит без трения. Чтобы найти реакцию стержня, массу 1 считают упругой: отклонившись от кривой, она прижимается стержнем обратно с силой, равной произведению жёсткости C1 (н/м) на величину деформации. Колебания массы поперёк стержня гасит жидкостное трение внутри её материала с силой, равной коэффициенту Kj1 (н*с/м), умноженному на скорость деформации. На все пять тел может действовать и внешнее вязкое трение с коэффициентом Kj.</source>
        <translation>     The frame &quot;trajectory&quot; lists the four guides, &quot;1-line&quot;, &quot;2-cycloid&quot;, &quot;3-parabola&quot; and &quot;4-arc&quot;, and also &quot;5-none&quot;, free motion without a guide. Any of them can be switched on, even all at once: then five copies of mass 1 start together and move without disturbing one another. A guide is thought of as a perfectly rigid rod bent into the shape of the curve, with mass 1 threaded on it and sliding along it without friction. To find the reaction of the rod, mass 1 is treated as elastic: when it moves off the curve, the rod pushes it back with a force equal to the stiffness C1 (N/m) times the deformation. The oscillations of the mass across the rod are damped by viscous friction inside its material, with a force equal to the coefficient Kj1 (N*s/m) times the rate of deformation. All five bodies may also feel external viscous friction with the coefficient Kj.</translation>
    </message>
    <message>
        <source>     Все траектории начинаются в начальной точке (Xн, Yн) и ведут к конечной точке (Xк, Yк); координаты задаются в метрах, причём Xн всегда должно быть меньше Xк. В основном варианте циклоида — это кривая, которую описывает точка окружности радиуса R2, катящейся по нижней стороне горизонтальной прямой. Она начинается в точке возврата, то есть при угле качения fiN2 = 0, а радиус R2 и конечный угол программа подбирает так, чтобы кривая прошла через конечную точку. Парабола имеет вершину в начальной точке и описывается уравнением X3=X30+K3*(Y30-Y3)^2, где X30 = Xн, Y30 = Yн, а коэффициент K3 найден по конечной точке. Дуга — это часть окружности радиуса R4 с центром на высоте Yн, так что начальная точка лежит на левом краю окружности. Найденные R2, K3 и R4 программа записывает в одноимённые поля. Если направляющую построить нельзя, программа сообщает об этом, и опыт не начинается.</source>
        <translation>     Every trajectory begins at the start point (Xn, Yn) and leads to the end point (Xk, Yk); the coordinates are given in metres, and Xn must always be less than Xk. In the basic variant the cycloid is the curve traced by a point of a circle of radius R2 rolling along the underside of a horizontal line. It begins at a cusp, that is at the rolling angle fiN2 = 0, and the program chooses the radius R2 and the end angle so that the curve passes through the end point. The parabola has its vertex at the start point and is described by the equation X3=X30+K3*(Y30-Y3)^2, where X30 = Xn, Y30 = Yn, and the coefficient K3 is found from the end point. The arc is part of a circle of radius R4 with its centre at the height Yn, so that the start point lies on the left edge of the circle. The program writes the R2, K3 and R4 it found into the fields of the same names. If a guide cannot be built, the program says so, and the experiment does not start.</translation>
    </message>
    <message>
        <source>     Перед опытом полезно нажать «Показать  траектории»: на правом рисунке появятся начальная и конечная точки, выбранные направляющие и кривая напряжённости поля. Масштаб этого рисунка задаётся полем «Mx, м/см» — сколько метров приходится на сантиметр рисунка; весь рисунок имеет 10 см в ширину и в высоту, и при Mx = 2 на нём видна область 20 на 20 м. В основном варианте циклоида, парабола и дуга начинаются вертикально, поэтому масса 1 без начальной скорости трогается с места прямо вниз. Циклоида и парабола допускают движение только сверху вниз и слева направо: конечная точка не должна лежать выше начальной.</source>
        <translation>     Before an experiment it is useful to press &quot;Show  trajectories&quot;: the right picture then shows the start and end points, the chosen guides and the curve of the field strength. The scale of this picture is set by the field &quot;Mx, m/cm&quot;, the number of metres per centimetre of the picture; the whole picture is 10 cm wide and high, so with Mx = 2 it shows an area of 20 by 20 m. In the basic variant the cycloid, the parabola and the arc begin vertically, so mass 1 without an initial velocity sets off straight downward. The cycloid and the parabola allow motion only from top to bottom and from left to right: the end point must not lie above the start point.</translation>
    </message>
    <message>
        <source>     Маленькие флажки без подписей слева от рамки «траектория», на уровне названий циклоиды, параболы и дуги, включают другой вариант этих направляющих. Циклоида строится тогда по заданному конечному углу качения fiK, который вводится в поле Y под правым рисунком (значение 3,1416 соответствует нижней точке арки); начальный угол fiN2 программа подбирает сама и после нажатия «Показать  траектории» выводит его в поле X, а радиус — в поле R2. Во время опыта поле Y показывает координату Y, поэтому перед новым пуском введите угол заново. Парабола поворачивается на 90 градусов и описывается уравнением Y3=Y30+K3*(X30-X3)^2: абсцисса вершины X30 берётся из поля X30 и должна быть больше (Xн + Xк)/2, а Y30 и K3 программа находит сама. Дуга строится с центром на абсциссе X40 из поля X40 и в зависимости от точек и X40 может быть выпуклой вниз или вверх. Каждая траектория рисуется своим цветом: прямая — бирюзовым, циклоида — синим, парабола — зелёным, дуга — красным. Цвет свободного движения выбирается числом от 1 до 5 в поле «Цвет5»: 1 — бирюзовый, 2 — синий, 3 — зелёный, 4 — красный, 5 — серо-оливковый.</source>
        <translation>     The small unlabelled boxes to the left of the frame &quot;trajectory&quot;, level with the names of the cycloid, the parabola and the arc, switch on another variant of these guides. The cycloid is then built for a given end rolling angle fiK, typed into the field Y under the right picture (the value 3.1416 corresponds to the lowest point of the arch); the program finds the start angle fiN2 itself and, after &quot;Show  trajectories&quot;, shows it in the field X, and the radius in the field R2. During an experiment the field Y shows the coordinate Y, so type the angle again before a new start. The parabola is turned by 90 degrees and described by the equation Y3=Y30+K3*(X30-X3)^2: the abscissa of the vertex X30 is taken from the field X30 and must be greater than (Xn + Xk)/2, and the program finds Y30 and K3 itself. The arc is built with its centre at the abscissa X40 from the field X40 and, depending on the points and X40, may be convex downward or upward. Each trajectory is drawn in its own colour: the line in turquoise, the cycloid in blue, the parabola in green, the arc in red. The colour of the free motion is chosen by a number from 1 to 5 in the field &quot;Colour5&quot;: 1 turquoise, 2 blue, 3 green, 4 red, 5 grey-olive.</translation>
    </message>
    <message>
        <source>     До пуска можно задать постоянную внешнюю силу с составляющими Fx и Fy (н), которая действует на все пять тел, и начальную скорость с составляющими VX и VY (м/с), общую для всех траекторий. Чаще удобнее задать только величину начальной скорости: введите её в поле Dn и нажмите кнопку «V0». Программа разложит эту скорость по касательной к начальному участку траектории, выбранной в рамке под полями отсчётов, запишет составляющие в поля VX и VY, а наклоны всех четырёх направляющих в градусах — в поля X, VX, FX и Fm. Наклоны берутся из последнего пуска или показа траекторий, поэтому сначала нажмите «Показать  траектории». Положительная скорость направлена вдоль направляющей вправо, отрицательная — влево. Если в поле Dn стоит 0, программа сложит введённые VX и VY в полную скорость, запишет её в поле Dn и снова разложит по касательной.</source>
        <translation>     Before a start you can set a constant external force with the components Fx and Fy (N), which acts on all five bodies, and an initial velocity with the components VX and VY (m/s), the same for all trajectories. Often it is more convenient to give only the initial speed: type it into the field Dn and press the button &quot;V0&quot;. The program resolves this speed along the tangent to the first part of the trajectory chosen in the frame under the read-out fields, writes the components into the fields VX and VY, and the slopes of all four guides in degrees into the fields X, VX, FX and Fm. The slopes come from the last start or display of the trajectories, so press &quot;Show  trajectories&quot; first. A positive speed points along the guide to the right, a negative one to the left. If the field Dn holds 0, the program adds up the VX and VY you typed into the full speed, writes it into the field Dn and resolves it along the tangent again.</translation>
    </message>
    <message>
        <source>     Поле массы 2 выбирается четырьмя парами переключателей. Левая рамка «Поле» задаёт геометрию: «сфера» — поле точечного тела, направленное к центру массы 2, «плоское» — поле, перпендикулярное горизонтальной плоскости через этот центр и зависящее только от высоты над ней. Правая рамка «Поле» задаёт закон: при «const» сила всюду одинакова, при «var» меняется с расстоянием LR. Рамка «Степень» задаёт степень этой зависимости, 1 или 2, а переключатели «+» и «--» в рамке без подписи — её знак: при «--» сила убывает с расстоянием как 1/LR или 1/LR^2, при «+» растёт как LR или LR^2, подобно силе растянутой упругой нити. Вариант «сфера», «var», «2», «--» — это обычные законы тяготения и электростатики для точечных тел; он выбран по умолчанию. Всего получается шестнадцать вариантов, и все они нормированы так, что на нулевом уровне, на расстоянии Rz от центра массы 2, сила одна и та же. Кривая напряжённости в левой верхней части рисунка показывает отношение силы поля к силе на нулевом уровне на пути от левого верхнего угла вниз до нулевого уровня: красные точки — для электрического поля, синие — для тяготения; отношение отложено по горизонтали от левого края, единица на сантиметр. В плоском поле тело, опустившееся на 0,99 Rz ниже нулевого уровня, останавливается на плоскости через центр массы 2.</source>
        <translation>     The field of mass 2 is chosen with four pairs of switches. The left frame &quot;Field&quot; sets the geometry: &quot;sphere&quot; is the field of a point body, directed towards the centre of mass 2; &quot;plane&quot; is a field perpendicular to the horizontal plane through that centre, depending only on the height above it. The right frame &quot;Field&quot; sets the law: with &quot;const&quot; the force is the same everywhere, with &quot;var&quot; it changes with the distance LR. The frame &quot;Power&quot; sets the power of this dependence, 1 or 2, and the switches &quot;+&quot; and &quot;--&quot; in the unlabelled frame set its sign: with &quot;--&quot; the force falls off with distance as 1/LR or 1/LR^2, with &quot;+&quot; it grows as LR or LR^2, like the force of a stretched elastic string. The variant &quot;sphere&quot;, &quot;var&quot;, &quot;2&quot;, &quot;--&quot; is the usual law of gravitation and of electrostatics for point bodies; it is the default. Altogether there are sixteen variants, all normalised so that at the zero level, at the distance Rz from the centre of mass 2, the force is the same. The field strength curve in the upper left part of the picture shows the ratio of the field force to the force at the zero level along the way from the upper left corner down to the zero level: red dots for the electric field, blue for gravitation; the ratio is plotted horizontally from the left edge, one unit per centimetre. In a plane field a body that has sunk 0.99 Rz below the zero level stops on the plane through the centre of mass 2.</translation>
    </message>
    <message>
        <source>     Уравнения движения всех пяти тел решаются совместно классическим методом Рунге–Кутты четвёртого порядка с постоянным шагом, который задаётся в поле «шаг, с». Чем меньше шаг, тем точнее расчёт и тем медленнее идёт опыт; о точности можно судить, сравнивая полную энергию E с начальной энергией E0. Масштабы задаются тремя полями: Mx (м/см) — для рисунка траекторий, M (единиц на сантиметр) — для значений на осциллограмме и Mt (с/см) — для её оси времени. Осциллограмма имеет по горизонтали 14 см, так что при Mt = 0,4 на ней помещаются первые 5,6 секунды опыта, а по вертикали — от -4 до 4 см. Масштабы можно менять и во время опыта: они действуют со следующего шага.</source>
        <translation>     The equations of motion of all five bodies are solved together by the classical fourth-order Runge–Kutta method with a constant time step, set in the field &quot;step, s&quot;. The smaller the step, the more accurate the computation and the slower the experiment runs; you can judge the accuracy by comparing the total energy E with the initial energy E0. The scales are set by three fields: Mx (m/cm) for the trajectory picture, M (units per centimetre) for the values on the oscillogram and Mt (s/cm) for its time axis. The oscillogram is 14 cm wide, so with Mt = 0.4 it holds the first 5.6 seconds of the experiment, and vertically it runs from -4 to 4 cm. The scales can be changed during an experiment too: they take effect from the next step.</translation>
    </message>
    <message>
        <source>     Поля отсчётов под правым рисунком показывают величины для траектории, выбранной в рамке под ними: «1-прямая» … «4-дуга» — для тела на направляющей, «5-» — для свободно движущегося тела. Поле «T, с» слева от кнопки «Продолжить» показывает модельное время T в секундах от пуска — сумму сделанных шагов, а не время по часам:
   X — абсцисса массы 1, м;
   Y — её ордината, м;
   VX — горизонтальная составляющая скорости, м/с;
   VY — вертикальная составляющая скорости, м/с;
   FX — горизонтальная составляющая полной силы (поле, реакция, трение, внешняя сила), н;
   FY — вертикальная составляющая этой силы, н;
   Fm — сила тяготения массы 2, н; по умолчанию Fm = G*m1*m2/LR^2, где G = 6,67·10^-11, а LR — расстояние до центра массы 2;
   Fq — электростатическая сила, н: Fq = -k*q1*q2/LR^2, где k = 9·10^9; положительные силы притягивают массу 1, отрицательные отталкивают;
   Fj1 — сила внутреннего трения Kj1*VR1, где VR1 — скорость деформации массы 1, н;
   Dfi — точность поиска точки циклоиды для массы 1, рад; кнопка «+» удваивает её, «--» уменьшает вдвое, в любой момент, даже во время опыта; не путайте их с одноимёнными переключателями знака степени поля;
   X,Y — флажок: при нём поля Fj1 и Dfi показывают вместо своих величин координаты точки прихода;
   Lmax — путь, пройденный до прихода, м;
   EC1 — энергия упругой деформации массы 1, C1*Dev^2/2, где Dev — деформация, дж;
   Ev — кинетическая энергия m1*V^2/2, дж;
   E — полная энергия: кинетическая, потенциальная, упругая и потерянная на трение, дж;
   Em — потенциальная энергия в поле тяготения относительно нулевого уровня, дж;
   Eq — потенциальная энергия в электростатическом поле относительно нулевого уровня, дж;
   Ej1 — энергия, рассеянная внутренним трением, дж; следите за ней: её заметный рост означает, что масса 1 раскачивается на направляющей, и при больших силах нужно увеличить C1 и Kj1;
   E0 — полная энергия до пуска, дж; пока расчёт точен, E остаётся равной E0.</source>
        <translation>     The read-out fields under the right picture show quantities for the trajectory chosen in the frame beneath them: &quot;1-line&quot; … &quot;4-arc&quot; for a body on a guide, &quot;5-&quot; for the freely moving body. The field &quot;T, s&quot; to the left of the button &quot;Continue&quot; shows the model time T in seconds since the start, the sum of the steps made, not clock time:
   X: abscissa of mass 1, m;
   Y: its ordinate, m;
   VX: horizontal component of the velocity, m/s;
   VY: vertical component of the velocity, m/s;
   FX: horizontal component of the net force (field, reaction, friction, external force), N;
   FY: vertical component of this force, N;
   Fm: gravitational force of mass 2, N; by default Fm = G*m1*m2/LR^2, where G = 6.67·10^-11 and LR is the distance to the centre of mass 2;
   Fq: electrostatic force, N: Fq = -k*q1*q2/LR^2, where k = 9·10^9; positive forces attract mass 1, negative ones repel it;
   Fj1: internal friction force Kj1*VR1, where VR1 is the rate of deformation of mass 1, N;
   Dfi: accuracy of the search for the point of the cycloid for mass 1, rad; the button &quot;+&quot; doubles it, &quot;--&quot; halves it, at any moment, even during an experiment; do not confuse them with the switches of the same names for the sign of the field&apos;s power;
   X,Y: a box; with it the fields Fj1 and Dfi show the coordinates of the arrival point instead of their own quantities;
   Lmax: distance travelled until arrival, m;
   EC1: elastic energy of the deformation of mass 1, C1*Dev^2/2, where Dev is the deformation, J;
   Ev: kinetic energy m1*V^2/2, J;
   E: total energy: kinetic, potential, elastic and lost to friction, J;
   Em: potential energy in the gravitational field relative to the zero level, J;
   Eq: potential energy in the electrostatic field relative to the zero level, J;
   Ej1: energy dissipated by internal friction, J; keep an eye on it: a noticeable growth means that mass 1 is swinging on its guide, and with large forces C1 and Kj1 must be increased;
   E0: total energy before the start, J; as long as the computation is accurate, E stays equal to E0.</translation>
    </message>
    <message>
        <source>     Флажки без подписей перед строками X, VX, FX и Fm включают вывод на осциллограмму — нижний рисунок — величин этих строк для выбранной траектории: X и Y, VX и VY, FX и FY, Fm и Fq. По горизонтали откладывается время T, делённое на Mt, по вертикали — значение, делённое на масштаб M. Флажки у заголовков столбцов таблицы результатов выводят нарастающие интегралы: у столбца «m1 * V» — интеграл m1*V по пути, у остальных — интегралы T - U, T и T + U по времени. Величины разного порядка удобно смотреть в разных масштабах: проведите опыт с одним масштабом M и одними флажками, а затем, не очищая графиков, повторите его с другим масштабом и другими флажками. Цвет линий совпадает с цветом траектории (свободное движение здесь всегда серо-оливковое); приход в конечную точку отмечается вертикальной чертой.</source>
        <translation>     The unlabelled boxes in front of the rows X, VX, FX and Fm send the quantities of these rows for the chosen trajectory to the oscillogram, the lower picture: X and Y, VX and VY, FX and FY, Fm and Fq. The time T divided by Mt is plotted horizontally, the value divided by the scale M vertically. The boxes at the headings of the columns of the results table plot the running integrals: at the column &quot;m1 * V&quot; the integral of m1*V over path, at the others the integrals of T - U, T and T + U over time. Quantities of different orders of magnitude are best viewed at different scales: run an experiment with one scale M and one set of boxes, then, without clearing the plots, repeat it with another scale and other boxes. The colour of the lines is that of the trajectory (the free motion is always grey-olive here); the arrival at the end point is marked by a vertical line.</translation>
    </message>
    <message>
        <source>     Флажок «m3, q3» добавляет третье неподвижное тело — массу 3 с такими же массой и зарядом, как у массы 2, — на оси X на расстоянии KRz3*Rz от начала координат; множитель KRz3 задаётся в одноимённом поле. Масса 1 может тогда свободно двигаться в поле двух тел. Такой опыт предусмотрен только для обычного поля точечных тел: «сфера», «var», «2», «--», в обозначениях программы «))var2-». Нулевой уровень потенциальной энергии каждого тела проходит на половине расстояния между их центрами, и на рисунке рисуются окружности этих уровней; поля Fm и Fq показывают при этом силы притяжения массы 3. Увеличьте Mx, чтобы на рисунке поместились оба тела.</source>
        <translation>     The box &quot;m3, q3&quot; adds a third fixed body, mass 3, with the same mass and charge as mass 2, on the X axis at the distance KRz3*Rz from the origin; the factor KRz3 is set in the field of that name. Mass 1 can then move freely in the field of two bodies. This experiment is provided only for the usual field of point bodies: &quot;sphere&quot;, &quot;var&quot;, &quot;2&quot;, &quot;--&quot;, in the program&apos;s notation &quot;))var2-&quot;. The zero level of potential energy of each body lies halfway between their centres, and the circles of these levels are drawn in the picture; the fields Fm and Fq then show the attraction of mass 3. Increase Mx so that both bodies fit into the picture.</translation>
    </message>
    <message>
        <source>     Кнопка «Начать    эксперимент» читает все поля, строит направляющие и запускает расчёт; пока графики ни разу не очищались, каждый пуск рисует сетки обоих рисунков. «Остановить» приостанавливает расчёт, «Продолжить» возобновляет его с того же места, а «Сделать 1 шаг решения» выполняет ровно один шаг — и при остановленном, и при идущем опыте. «Очистить графики» стирает оба рисунка и рисует сетки заново; ни новый пуск, ни показ траекторий рисунков не стирают, так что результаты разных опытов можно сравнивать на одном рисунке. Флажок «File» включает запись в текстовый файл kalvo.dat: у установленной программы — в ~/.local/share/kalvo, у программы, запущенной из папки сборки или из распакованной папки с примерами, — рядом с ней: при каждом пуске, даже без флажка, туда добавляется строка с m1, m2, q1, q2, Xn, Yn, VXn, VYn и Rz, а при включённом флажке не чаще чем через «NC файла» шагов — две строки для выбранной траектории: время T и номер траектории, затем X, Y, VX, VY, FX, FY, E0 и E. Если файл записать нельзя, программа называет путь и причину; без «File» опыт всё равно идёт, с ним пуск отменяется. Поле «NC графики» задаёт, через сколько шагов рисуются точки на рисунках и обновляются отсчёты. Скорость расчёта выбирается в списке «Темп» под ним: «1 шаг / мс» — один шаг каждую миллисекунду, около тысячи шагов в секунду; «реальное время» — модельное время T идёт так же быстро, как время по часам, и забег по умолчанию длится около 2,85 с; «в 10 раз медленнее» — в десять раз медленнее часов, чтобы класс мог проследить за забегом; «максимум» — столько шагов, сколько успевает сделать компьютер, не переставая откликаться. Только при «максимуме» большое «NC графики» ускоряет опыт: рисование и отсчёты тогда занимают меньшую долю времени. Правая кнопка мыши на рисунке сохраняет его в файл, а на таблице — копирует её; пункт «Сохранить данные…» в меню осциллограммы записывает прогон в файл CSV: по строке на шаг вывода, T и X, Y, VX, VY, E каждой траектории (первые 100 000 строк). «Сохранить опыт…» (Ctrl+S) записывает тексты полей, переключатели и «Темп» в файл .kalvo, «Открыть опыт…» (Ctrl+O) или перетаскивание файла в окно возвращает их, ничего не запуская и не останавливая. «Примеры…» предлагает готовые опыты с пояснениями. Кнопка «About» открывает это окно, не мешая работе с главным окном, а «Выход» закрывает главное окно без всяких вопросов.</source>
        <translation>     The button &quot;Start    experiment&quot; reads all the fields, builds the guides and starts the computation; as long as the plots have never been cleared, each start draws the grids of both pictures. &quot;Stop&quot; pauses the computation, &quot;Continue&quot; resumes it from the same point, and &quot;Make 1 solver step&quot; makes exactly one step, whether the experiment is stopped or running. &quot;Clear plots&quot; erases both pictures and draws the grids anew; neither a new start nor a display of the trajectories erases the pictures, so the results of different experiments can be compared in one picture. The box &quot;File&quot; switches on writing to the text file kalvo.dat: for an installed program in ~/.local/share/kalvo, for a program run from its build folder or from an unpacked folder with the examples, beside it. At each start, even without the box, a line with m1, m2, q1, q2, Xn, Yn, VXn, VYn and Rz is added there, and with the box switched on, at most once every &quot;NC file&quot; steps, two lines for the chosen trajectory: the time T and the number of the trajectory, then X, Y, VX, VY, FX, FY, E0 and E. If the file cannot be written, the program names the path and the reason; without &quot;File&quot; the experiment runs all the same, with it the start is cancelled. The field &quot;NC plot&quot; sets after how many steps the points are drawn in the pictures and the read-outs updated. The speed of the computation is chosen in the list &quot;Pace&quot; below it: &quot;1 step / ms&quot; makes one step every millisecond, about a thousand steps a second; &quot;real time&quot; lets the model time T run as fast as clock time, and the default race lasts about 2.85 s; &quot;10 times slower&quot; runs ten times slower than the clock, so that a class can follow the race; &quot;maximum&quot; makes as many steps as the computer manages while still responding. Only at &quot;maximum&quot; does a large &quot;NC plot&quot; speed the experiment up: drawing and read-outs then take a smaller share of the time. The right mouse button saves a picture to a file, and on the table copies it; the entry &quot;Save data…&quot; in the oscillogram&apos;s menu writes the run to a CSV file: a row per output step, T and X, Y, VX, VY, E of each trajectory (the first 100 000 rows). &quot;Save set-up…&quot; (Ctrl+S) writes the texts of the fields, the switches and &quot;Pace&quot; to a .kalvo file, and &quot;Open set-up…&quot; (Ctrl+O) or dragging a file into the window brings them back, starting and stopping nothing. &quot;Examples…&quot; offers ready-made experiments with explanations. The button &quot;About&quot; opens this window without getting in the way of the main window, and &quot;Exit&quot; closes the main window without any questions. The language list beside &quot;Pace&quot; switches the window between Russian and English at once, and the choice is remembered.</translation>
    </message>
    <message>
        <source>     Второй опыт, преломление света, запускается кнопкой «Свет». Правый рисунок изображает тогда область 20 на 20 м (масштаб всегда 2 м/см), разделённую на 20 горизонтальных слоёв толщиной 1 м с разными показателями преломления K. Слои нумеруются по их верхней границе от -9 (нижний слой) до 10 (верхний). Два луча выходят из левого верхнего угла, пересекают верхний слой и попадают в точки с абсциссами Xн (синий луч 1) и Xк (красный луч 2) на границе слоёв 10 и 9, то есть на высоте 9 м. Дальше каждый луч идёт слой за слоем по закону преломления: при переходе через границу сохраняется произведение показателя преломления на синус угла луча с вертикалью; если синус должен стать больше единицы, происходит полное внутреннее отражение, и луч поворачивает обратно. Если флажок «AutoDn» выключен, действует встроенное распределение показателей от 1 до 2 с двумя минимумами. При включённом «AutoDn» показатель задаётся законом K=1+Dn*(i-1) при степени 1 или K=1+Dn*(i-1)^2 при степени 2 (рамка «Степень»), где i — порядковый номер слоя от 1 до 20, а Dn — число в поле Dn. При положительном Dn слои считаются снизу и показатель растёт вверх, при отрицательном — сверху, и он растёт вниз. Распределение рисуется у левого края рисунка: отрезок каждого слоя отстоит от края на столько метров, каков его показатель.</source>
        <translation>     The second experiment, the refraction of light, is started with the button &quot;Light&quot;. The right picture then shows an area of 20 by 20 m (the scale is always 2 m/cm), divided into 20 horizontal layers 1 m thick with different refractive indices K. The layers are numbered by their upper boundary from -9 (the lowest layer) to 10 (the highest). Two rays leave the upper left corner, cross the top layer and reach the points with the abscissas Xn (blue ray 1) and Xk (red ray 2) on the boundary of layers 10 and 9, that is at the height of 9 m. Then each ray goes on layer by layer by the law of refraction: across a boundary the product of the refractive index and the sine of the ray&apos;s angle to the vertical is conserved; if the sine would have to exceed one, total internal reflection occurs, and the ray turns back. With the box &quot;AutoDn&quot; off, a built-in distribution of indices from 1 to 2 with two minima applies. With &quot;AutoDn&quot; on, the index is given by the law K=1+Dn*(i-1) for power 1 or K=1+Dn*(i-1)^2 for power 2 (the frame &quot;Power&quot;), where i is the number of the layer from 1 to 20 and Dn is the number in the field Dn. With a positive Dn the layers are counted from the bottom and the index grows upward, with a negative one from the top, and it grows downward. The distribution is drawn at the left edge of the picture: the segment of each layer stands as many metres from the edge as its index.</translation>
    </message>
    <message>
        <source>     После каждого шага программа спрашивает «ПРОДОЛЖИТЬ ДВИЖЕНИЕ»; отрицательный ответ заканчивает опыт. Если включён флажок «AutoPn», лучи проходят до конца без вопросов. Луч, вышедший за верхний или нижний край, дальше не движется, и номер его границы становится больше 10 или меньше -10. Скорость света в пустоте принята здесь равной 1 м/с, а в слое с показателем K она равна 1/K м/с, так что время измеряется в секундах этого условного мира. Сравнив время по лучу со временем по другим путям между теми же точками, например по прямой, можно убедиться, что свет выбирает путь наименьшего времени. Отсчёты выводятся в поля под правым рисунком, в левое поле каждой пары — для луча 1, в правое — для луча 2:
   Fm — номер границы, которой достиг луч 1;
   Fq — номер границы, которой достиг луч 2;
   Fj1 — абсцисса луча 1 на этой границе, м;
   Dfi — абсцисса луча 2, м;
   Lmax — угол луча 1 с вертикалью, градусы;
   EC1 — угол луча 2 с вертикалью, градусы;
   Ev — синус угла луча 1;
   E — синус угла луча 2;
   Em — скорость света на последнем участке луча 1, м/с;
   E0 — скорость света на последнем участке луча 2, м/с;
   Eq — время движения света по лучу 1 от начальной точки, с;
   Ej1 — время движения света по лучу 2, с.</source>
        <translation>     After each step the program asks &quot;CONTINUE THE MOTION&quot;; answering no ends the experiment. With the box &quot;AutoPn&quot; on, the rays go to the end without questions. A ray that has left through the upper or lower edge moves no further, and the number of its boundary becomes greater than 10 or less than -10. The speed of light in vacuum is taken here as 1 m/s, and in a layer with the index K it is 1/K m/s, so time is measured in the seconds of this model world. Comparing the time along a ray with the time along other paths between the same points, for example along a straight line, you can see that light chooses the path of least time. The read-outs appear in the fields under the right picture, in the left field of each pair for ray 1, in the right one for ray 2:
   Fm: number of the boundary ray 1 has reached;
   Fq: number of the boundary ray 2 has reached;
   Fj1: abscissa of ray 1 at this boundary, m;
   Dfi: abscissa of ray 2, m;
   Lmax: angle of ray 1 to the vertical, degrees;
   EC1: angle of ray 2 to the vertical, degrees;
   Ev: sine of the angle of ray 1;
   E: sine of the angle of ray 2;
   Em: speed of light on the last segment of ray 1, m/s;
   E0: speed of light on the last segment of ray 2, m/s;
   Eq: travel time of light along ray 1 from the start point, s;
   Ej1: travel time of light along ray 2, s.</translation>
    </message>
    <message>
        <source>     Проверка принципа наименьшего действия и задачи о брахистохроне ведётся по таблице результатов в середине окна. В ней 25 полей: пять строк T1 … T5, по одной на каждую траекторию, и пять столбцов. Первый столбец — время движения от начальной точки до выполнения условия прихода, выбранного в рамке «Tmax »: X&gt;Xk (по умолчанию), X&lt;Xk, Y&gt;Yk или Y&lt;Yk, где Xk и Yk — координаты конечной точки. Время фиксируется на том шаге, после которого условие впервые выполнилось, а движение продолжается и дальше, пока его не остановят. С параметрами по умолчанию, то есть в почти однородном поле тяжести у поверхности Земли и без начальной скорости, быстрее всех приходит масса на циклоиде, хотя путь по прямой короче: циклоида — брахистохрона, кривая наискорейшего спуска.</source>
        <translation>     The principle of least action and the brachistochrone problem are tested with the results table in the middle of the window. It has 25 fields: five rows T1 … T5, one for each trajectory, and five columns. The first column is the travel time from the start point until the arrival condition chosen in the frame &quot;Tmax &quot; holds: X&gt;Xk (the default), X&lt;Xk, Y&gt;Yk or Y&lt;Yk, where Xk and Yk are the coordinates of the end point. The time is taken at the step after which the condition first holds, and the motion goes on after that until it is stopped. With the default parameters, that is in the almost uniform gravitational field at the Earth&apos;s surface and without an initial velocity, the mass on the cycloid arrives first, although the path along the line is shorter: the cycloid is the brachistochrone, the curve of fastest descent.</translation>
    </message>
    <message>
        <source>     Остальные четыре столбца — показатели действия: «m1 * V» — интеграл импульса m1*V, «T -- U» — интеграл разности кинетической энергии T и потенциальной энергии U, «T» — интеграл кинетической энергии и «T + U» — интеграл полной механической энергии; здесь U — сумма потенциальных энергий Em и Eq. В рамке «Интеграл» выбирается переменная интегрирования: время («время») или путь («путь»). Интеграл m1*V по пути — действие по Мопертюи: для истинного движения с заданной энергией оно меньше, чем на близких путях с теми же концами; интеграл T - U по времени — действие по Гамильтону. Флажок рядом с заголовком столбца заменяет интеграл средним значением — интегралом, делённым на время движения или на пройденный путь. Все значения запоминаются в момент прихода и дальше не меняются. Вид показателей можно переключить и после опыта: остановите его, измените флажки или выбор в рамке «Интеграл» и нажмите «Сделать 1 шаг решения». Эти же флажки выводят нарастающие интегралы на осциллограмму. Чтобы сравнить направляющие с истинным движением, подберите начальную скорость так, чтобы свободная траектория 5 прошла через конечную точку.</source>
        <translation>     The other four columns are action indicators: &quot;m1 * V&quot; is the integral of the momentum m1*V, &quot;T -- U&quot; the integral of the difference of the kinetic energy T and the potential energy U, &quot;T&quot; the integral of the kinetic energy and &quot;T + U&quot; the integral of the total mechanical energy; here U is the sum of the potential energies Em and Eq. The frame &quot;Integral&quot; chooses the variable of integration: time (&quot;time&quot;) or path (&quot;path&quot;). The integral of m1*V over path is Maupertuis&apos; action: for the true motion with a given energy it is smaller than on nearby paths with the same ends; the integral of T - U over time is Hamilton&apos;s action. The box beside a column heading replaces the integral by its average, the integral divided by the travel time or by the distance travelled. All values are recorded at the moment of arrival and do not change after that. The kind of indicators can be switched after an experiment too: stop it, change the boxes or the choice in the frame &quot;Integral&quot; and press &quot;Make 1 solver step&quot;. The same boxes plot the running integrals on the oscillogram. To compare the guides with the true motion, choose the initial velocity so that the free trajectory 5 passes through the end point.</translation>
    </message>
    <message>
        <source>     Желаем вам интересных опытов! Пусть программа поможет своими глазами увидеть, как природа выбирает самые экономные пути, и подскажет новые вопросы, на которые стоит поискать ответ.</source>
        <translation>     We wish you interesting experiments! May the program help you see with your own eyes how nature chooses the most economical paths, and suggest new questions worth looking for an answer to.</translation>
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
        <source>Сохранить данные</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>Примеры не найдены: их ищут в папках
</source>
        <translation>No examples found; they are looked for in the folders
</translation>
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
    <message>
        <source>Траектории</source>
        <translation>Trajectories</translation>
    </message>
    <message>
        <source>Осциллограмма</source>
        <translation>Oscillogram</translation>
    </message>
    <message>
        <source>← Лаборатория</source>
        <translation>← Laboratory</translation>
    </message>
    <message>
        <source>Вернуться к полной форме опыта (F11)</source>
        <translation>Back to the full form of the experiment (F11)</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Начать забег с параметрами формы (F5)</source>
        <translation>Start a race with the form&apos;s parameters (F5)</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Дальше</source>
        <translation>Go on</translation>
    </message>
    <message>
        <source>Остановить или продолжить движение (пробел)</source>
        <translation>Stop or continue the motion (Space)</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Сделать один шаг решения</source>
        <translation>Make one step of the solution</translation>
    </message>
    <message>
        <source>Новый забег</source>
        <translation>New race</translation>
    </message>
    <message>
        <source>Стереть прежние забеги и начать заново</source>
        <translation>Wipe the earlier races and start anew</translation>
    </message>
    <message>
        <source>Вписать</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Вписать старт, финиш и направляющие в рисунок</source>
        <translation>Fit the start, the finish and the guides into the picture</translation>
    </message>
    <message>
        <source>прямая</source>
        <translation>line</translation>
    </message>
    <message>
        <source>циклоида</source>
        <translation>cycloid</translation>
    </message>
    <message>
        <source>парабола</source>
        <translation>parabola</translation>
    </message>
    <message>
        <source>дуга</source>
        <translation>arc</translation>
    </message>
    <message>
        <source>свободное тело</source>
        <translation>free body</translation>
    </message>
    <message>
        <source>Участвует в забеге: </source>
        <translation>Takes part in the race: </translation>
    </message>
    <message>
        <source>Темп: от 1/20 до реального времени</source>
        <translation>Pace: from 1/20 of real time to real time</translation>
    </message>
    <message>
        <source>Повтор: где были тела в это мгновение</source>
        <translation>Replay: where the bodies were at that moment</translation>
    </message>
    <message>
        <source>Примеры…</source>
        <translation>Examples…</translation>
    </message>
    <message>
        <source>Открыть пример опыта</source>
        <translation>Open an example experiment</translation>
    </message>
    <message>
        <source>Урок</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Урок: большой рисунок забега и табло финиша для класса (F11)</source>
        <translation>Lesson: a big picture of the race and a finish board for the class (F11)</translation>
    </message>
    <message>
        <source>Темп</source>
        <translation>Pace</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Лучи проходят следующий слой</source>
        <translation>The rays cross the next layer</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Лучи идут до конца без вопросов (AutoPn)</source>
        <translation>The rays go on to the end without asking (AutoPn)</translation>
    </message>
    <message>
        <source>Закончить опыт со светом здесь</source>
        <translation>End the light experiment here</translation>
    </message>
    <message>
        <source>Свет</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Опыт со светом: два луча через двадцать слоёв</source>
        <translation>The light experiment: two rays through twenty layers</translation>
    </message>
    <message>
        <source>m1 — масса тела 1 (движущегося) в единицах 10^n кг, n — в поле «* 10 ^» справа от m2</source>
        <translation>m1 — mass of body 1 (the moving one) in units of 10^n kg, n in the field “* 10 ^” right of m2</translation>
    </message>
    <message>
        <source>m1 · 10^%1 кг = %2 кг</source>
        <translation>m1 · 10^%1 kg = %2 kg</translation>
    </message>
    <message>
        <source>Файла «%1» больше нет: он убран из списка недавних опытов.</source>
        <translation>The file “%1” is gone: it has been removed from the recent set-ups.</translation>
    </message>
    <message>
        <source>Недавние опыты</source>
        <translation>Recent set-ups</translation>
    </message>
    <message>
        <source>Название опыта и задание для класса: они видны над осциллограммой и сохраняются в файле опыта</source>
        <translation>The set-up’s title and the task for the class: shown above the oscillogram and kept in the set-up file</translation>
    </message>
</context>
</TS>
