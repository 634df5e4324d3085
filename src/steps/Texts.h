#pragma once

#include <QStringView>

// The texts of the Hungarian method's steps, as the workspaces offer them and their view shows them.
namespace Texts {

// The workspaces' way to the steps: the item of the grids' menu; the item where no calculation has shown an
// optimum yet, or the problem is too large for steps (%1 is the largest side).
inline constexpr QStringView StepsItem = u"Решение по шагам…";
inline constexpr QStringView StepsNotYet = u"Решение по шагам — сначала нажмите «Рассчитать»";
inline constexpr QStringView StepsTooLarge = u"Решение по шагам — только для задач не больше %1 × %1";

// The problems the steps are shown for, as the caption names them.
inline constexpr QStringView ProblemClassical = u"классическая задача";
inline constexpr QStringView ProblemOpen = u"открытая задача";
inline constexpr QStringView ProblemProhibitions = u"открытая задача с запретами";

// The window of the steps; %1 is the window's name, %2 the problem's.
inline constexpr QStringView StepsCaption = u"Решение венгерским методом";
inline constexpr QStringView StepsCaptionOf = u"%1 — %2";
inline constexpr QStringView StepsBack = u"Назад";
inline constexpr QStringView StepsNext = u"Далее";
inline constexpr QStringView StepsAll = u"Все шаги на одной странице";
inline constexpr QStringView StepsCopy = u"Копировать шаги";
inline constexpr QStringView StepsClose = u"Закрыть";
// The two forms of the method the window shows, as courses teach them; the group's name for a screen reader.
inline constexpr QStringView FormsName = u"Форма метода";
inline constexpr QStringView FormLines = u"Покрытие нулей линиями";
inline constexpr QStringView FormStars = u"Нули со звёздочкой и штрихом";
// What the window says once the workspace's optimum is gone.
inline constexpr QStringView StepsGone = u"Задача изменилась: эти шаги относились к прежней задаче. «Рассчитать» "
                                         u"в рабочем окне покажет шаги новой.";
// %1 the step's number, %2 the number of steps, %3 its title.
inline constexpr QStringView StepHeading = u"Шаг %1 из %2. %3";
// The name of a step's table for a screen reader; %1 the step's heading.
inline constexpr QStringView StepTableName = u"%1: матрица";

// The titles of the steps.
inline constexpr QStringView StepEntered = u"Матрица затрат";
inline constexpr QStringView StepBalanced = u"Квадратная матрица";
inline constexpr QStringView StepProhibitedAsM = u"Запреты как M";
inline constexpr QStringView StepRowReduction = u"Приведение по строкам";
inline constexpr QStringView StepColumnReduction = u"Приведение по столбцам";
inline constexpr QStringView StepCovering = u"Покрытие нулей линиями";
inline constexpr QStringView StepShift = u"Сдвиг на θ";
inline constexpr QStringView StepCoveringComplete = u"Покрытие нулей: линий столько же, сколько строк";
inline constexpr QStringView StepIndependentZeros = u"Независимые нули";
inline constexpr QStringView StepOptimum = u"Оптимальное назначение";
inline constexpr QStringView StepInfeasible = u"Допустимого назначения нет";
inline constexpr QStringView StepStars = u"Нули со звёздочкой";
inline constexpr QStringView StepPrimes = u"Нули со штрихом";
inline constexpr QStringView StepChain = u"Цепочка";
inline constexpr QStringView StepShiftH = u"Сдвиг на h";

// The explanation of each step, one line each.
inline constexpr QStringView ExplainEntered = u"Затраты, как они введены: строки — кандидаты, столбцы — рабочие места.";
inline constexpr QStringView ExplainEnteredProhibited =
    u"Затраты, как они введены: строки — кандидаты, столбцы — рабочие места; запрещённые пары перечёркнуты.";
// %1 how many rows or columns were added, %2 the side.
inline constexpr QStringView ExplainAddedRows = u"Кандидатов меньше, чем рабочих мест: добавлено фиктивных строк (ф) "
                                                u"с нулевыми затратами: %1 — матрица %2 × %2.";
inline constexpr QStringView ExplainAddedColumns =
    u"Рабочих мест меньше, чем кандидатов: добавлено фиктивных столбцов (ф) "
    u"с нулевыми затратами: %1 — матрица %2 × %2.";
// %1 the value of M.
inline constexpr QStringView ExplainProhibitedAsM =
    u"Затраты запрещённых пар записаны как M = %1: любое назначение, которое занимает хотя бы одну клетку M, стоит "
    u"больше любого назначения без M, поэтому метод займёт M, только если без него назначить нельзя.";
inline constexpr QStringView ExplainRowReduction =
    u"Из каждой строки вычтен её наименьший элемент (столбец «мин.»): в каждой строке есть ноль.";
inline constexpr QStringView WhyRowReduction =
    u"Любое назначение занимает ровно по одному элементу в каждой строке, поэтому затраты каждого назначения "
    u"уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.";
inline constexpr QStringView ExplainColumnReduction =
    u"Из каждого столбца вычтен его наименьший элемент (строка «мин.»): в каждом столбце есть ноль.";
inline constexpr QStringView WhyColumnReduction =
    u"Любое назначение занимает ровно по одному элементу в каждом столбце, поэтому затраты каждого назначения "
    u"уменьшились на одну и ту же сумму минимумов: оптимальное назначение осталось оптимальным.";
// %1 the bound: what the reductions subtracted.
inline constexpr QStringView BoundAfterRows =
    u"Нижняя оценка: %1 — все элементы не меньше нуля, поэтому ни одно назначение не стоит меньше суммы вычтенных "
    u"минимумов.";
// %1 the row minima and the column minima as a sum, %2 the bound.
inline constexpr QStringView BoundAfterColumns = u"Нижняя оценка: %1 = %2 — все элементы по-прежнему не меньше "
                                                 u"нуля, поэтому ни одно назначение не стоит меньше.";
// %1 the lines, %2 n.
inline constexpr QStringView ExplainCovering =
    u"Все нули покрыты наименьшим числом линий: %1 из %2 — меньше, чем строк, назначение ещё не найдено.";
// %1 theta, %2 its row, %3 its column.
inline constexpr QStringView ExplainTheta =
    u"Наименьший непокрытый элемент θ = %1 (строка %2, столбец %3), в рамке из штрихов.";
// %1 theta.
inline constexpr QStringView ExplainShift =
    u"θ = %1 вычтено из каждого непокрытого элемента и прибавлено к каждому элементу на пересечении линий.";
// %1 the rows not crossed, %2 the columns crossed, %3 n, %4 the lines, %5 theta, %6 theta · (n − lines),
// %7 n − lines.
inline constexpr QStringView WhyShift =
    u"Это то же, что вычесть θ из каждой невычеркнутой строки (их %1) и прибавить θ к каждому вычеркнутому столбцу "
    u"(их %2): затраты каждого назначения уменьшились на θ · (%1 − %2) = θ · (%3 − %4) = %5 · %7 = %6, а "
    u"отрицательных элементов не появилось.";
// %1 the bound before and its rise as a sum, %2 the bound.
inline constexpr QStringView BoundAfterShift = u"Нижняя оценка: %1 = %2.";
// %1 the lines.
inline constexpr QStringView ExplainCoveringComplete =
    u"Все нули покрыты наименьшим числом линий: %1 — столько же, сколько строк: в каждой строке можно выбрать "
    u"по независимому нулю.";
// Where the lines are every row or every column; %1 n.
inline constexpr QStringView OnlyWholeCovering =
    u"Иначе, чем все строки или все столбцы, эти нули %1 линиями не покрыть: любые другие %1 строк и столбцов "
    u"оставляют непокрытый ноль.";
inline constexpr QStringView ExplainIndependentZeros =
    u"Выбраны независимые нули (0*, в рамке): по одному в каждой строке и в каждом столбце.";
inline constexpr QStringView ExplainOptimum =
    u"Выбранным нулям соответствует оптимальное назначение (выбранные затраты отмечены * и рамкой).";
inline constexpr QStringView ExplainInfeasible =
    u"Выбранные нули занимают клетку с M: самое дешёвое назначение матрицы с M занимает запрещённую пару, а любое "
    u"назначение без M стоило бы меньше него, значит, назначения без запрещённых пар нет.";

// The lines of the form with starred and primed zeros. %1 the marked columns, %2 n.
inline constexpr QStringView ExplainStars =
    u"В каждой строке по порядку отмечен звёздочкой (0*) первый ноль, в столбце которого ещё нет 0*: нули со "
    u"звёздочкой независимы. Столбцы с 0* отмечены «+»: %1 из %2.";
// %1 the marked columns, %2 n.
inline constexpr QStringView MarkedColumnsAgain = u"Столбцы с 0* снова отмечены «+»: %1 из %2.";
// %1 n.
inline constexpr QStringView AllColumnsMarked = u"Отмечены все столбцы (их %1): нули со звёздочкой независимы и стоят "
                                                u"по одному в каждой строке и в каждом столбце.";
inline constexpr QStringView ExplainPrimes =
    u"Нули вне отмеченных строк и столбцов отмечены штрихом (0') по одному, строка за строкой:";
// %1 the prime's row, %2 its column, %3 the star's column.
inline constexpr QStringView PrimeBesideStar =
    u"0' (%1, %2): в строке %1 есть 0* (в столбце %3) — строка %1 отмечена «+», со столбца %3 отметка снята.";
// %1 the prime's row, %2 its column.
inline constexpr QStringView PrimeStartsChain = u"0' (%1, %2): в строке %1 нет 0* — от него строится цепочка.";
inline constexpr QStringView NoUnmarkedZero =
    u"Нулей вне отмеченных строк и столбцов не осталось: нужен сдвиг на наименьший неотмеченный элемент h.";
// %1 the chain, %2 the stars now.
inline constexpr QStringView ExplainChain =
    u"Цепочка: %1 — от 0', в строке которого нет 0*, к 0* в его столбце, к 0' в строке этого 0* и так далее до 0', "
    u"в столбце которого нет 0*. Её 0' стали 0*, её 0* — простыми нулями: нулей со звёздочкой стало %2, и они "
    u"по-прежнему независимы. Штрихи и все отметки сняты.";
// %1 the row, %2 the column.
inline constexpr QStringView ChainPrime = u"0' (%1, %2)";
inline constexpr QStringView ChainStar = u"0* (%1, %2)";
// %1 h, %2 its row, %3 its column.
inline constexpr QStringView ExplainShiftH = u"Наименьший неотмеченный элемент h = %1 (строка %2, столбец %3) вычтен "
                                             u"из всех элементов неотмеченных строк и прибавлен ко всем элементам "
                                             u"отмеченных столбцов; штрихи и отметки остаются.";
// %1 the marked rows, %2 the marked columns.
inline constexpr QStringView MarkedLines = u"Отмечены «+» строки: %1. Отмечены «+» столбцы: %2.";
// %1 the rows not marked, %2 the columns marked, %3 n, %4 the marks, %5 h, %6 h · (n − marks), %7 n − marks.
inline constexpr QStringView WhyShiftH =
    u"Каждое назначение занимает по элементу в каждой строке и в каждом столбце: h вычтено в неотмеченных строках "
    u"(их %1) и прибавлено в отмеченных столбцах (их %2), так что затраты каждого назначения уменьшились на "
    u"h · (%1 − %2) = h · (%3 − %4) = %5 · %7 = %6, а отрицательных элементов не появилось.";

// The further lines of a step. %1 a list of numbers.
inline constexpr QStringView CrossedRows = u"Вычеркнуты строки: %1.";
inline constexpr QStringView CrossedColumns = u"Вычеркнуты столбцы: %1.";
inline constexpr QStringView CrossedNone = u"нет";
// %1 the candidate, %2 the job.
inline constexpr QStringView AssignedPair = u"кандидат %1 — рабочее место %2";
// %1 the candidate.
inline constexpr QStringView UnassignedCandidate = u"кандидат %1 — фиктивное рабочее место (не назначен)";
// %1 the job.
inline constexpr QStringView UnassignedJob = u"рабочее место %1 — фиктивный кандидат (не занято)";
// %1 the pair, prohibited.
inline constexpr QStringView ProhibitedPair = u"%1 (запрещённая пара, M)";
// %1 the pairs, joined.
inline constexpr QStringView Assignment = u"Назначение: %1.";
// %1 the sum of the chosen costs and its value, or the value alone.
inline constexpr QStringView Objective = u"Значение целевой функции: %1.";
// %1 the terms of the bound, %2 its value.
inline constexpr QStringView BoundReached =
    u"Нижняя оценка: %1 = %2 — она равна значению целевой функции: дешевле назначения нет, выбранное оптимально.";
// A shift's term of the bound: %1 theta, %2 n, %3 the lines.
inline constexpr QStringView BoundTerm = u" + %1 · (%2 − %3)";
// %1 the rows' potentials, %2 the columns'.
inline constexpr QStringView RowPotentials = u"Потенциалы строк u (всё, что вычтено из каждой строки): %1.";
inline constexpr QStringView ColumnPotentials = u"Потенциалы столбцов v (всё, что вычтено из каждого столбца): %1.";
// %1 the sums of the rows' and the columns' potentials as a sum, %2 its value.
inline constexpr QStringView PotentialsProve =
    u"Σu + Σv = %1 = %2 — значение целевой функции, и для каждой клетки c − u − v ≥ 0 (это последняя "
    u"приведённая матрица): по двойственной задаче ни одно назначение не стоит меньше %2.";
// %1 the row or column, %2 its potential.
inline constexpr QStringView RowPotential = u"u%1 = %2";
inline constexpr QStringView ColumnPotential = u"v%1 = %2";

// The signs of the copied text, said once per step that has them.
inline constexpr QStringView SignsLead = u"Обозначения: %1.";
inline constexpr QStringView SignRowCrossed = u"«—» после номера строки — строка вычеркнута";
inline constexpr QStringView SignColumnCrossed = u"«|» после номера столбца — столбец вычеркнут";
inline constexpr QStringView SignTheta = u"[x] — θ, наименьший непокрытый элемент";
inline constexpr QStringView SignChosen = u"x* — выбранный элемент";
inline constexpr QStringView SignProhibited = u"~x~ — запрещённая пара (перечёркнута)";
// The signs themselves.
inline constexpr QStringView RowCrossedSign = u" —";
inline constexpr QStringView ColumnCrossedSign = u" |";
inline constexpr QStringView SignMarked = u"«+» после номера строки или столбца — строка или столбец отмечены";
inline constexpr QStringView SignStar = u"0* — ноль со звёздочкой";
inline constexpr QStringView SignPrime = u"0' — ноль со штрихом";
inline constexpr QStringView SignChain = u"{x} — клетка цепочки";
inline constexpr QStringView MarkedSign = u" +";

// The marks of a cell and its headers, as the cell's text is read out.
inline constexpr QStringView Minimum = u"мин.";
inline constexpr QStringView Fictitious = u"ф";
inline constexpr QStringView FictitiousRow = u"фиктивный кандидат %1";
inline constexpr QStringView FictitiousColumn = u"фиктивное рабочее место %1";
inline constexpr QStringView MarkProhibited = u"запрещённая пара";
inline constexpr QStringView MarkRowCrossed = u"строка вычеркнута";
inline constexpr QStringView MarkColumnCrossed = u"столбец вычеркнут";
inline constexpr QStringView MarkTheta = u"θ, наименьший непокрытый элемент";
inline constexpr QStringView MarkChosenZero = u"выбранный независимый ноль";
inline constexpr QStringView MarkChosen = u"выбранная пара";
inline constexpr QStringView MarkMinimum = u"вычтенный минимум";
inline constexpr QStringView MarkStar = u"ноль со звёздочкой";
inline constexpr QStringView MarkPrime = u"ноль со штрихом";
// %1 the cell's place in the chain, %2 the chain's length.
inline constexpr QStringView MarkChain = u"клетка %1 из %2 цепочки";
inline constexpr QStringView MarkedHeader = u"%1, отмечен «+»";

} // namespace Texts
