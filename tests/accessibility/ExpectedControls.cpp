#include "ExpectedControls.h"

#include "steps/StepTable.h"

#include <QMetaEnum>

namespace {

using Controls = QList<ExpectedControl>;

ExpectedControl window(const QString &name)
{
    return {name, QAccessible::Window, name};
}

ExpectedControl label(const char *object, const QString &text)
{
    return {QString::fromLatin1(object), QAccessible::StaticText, text};
}

// A control named by the label beside it, with that label.
Controls labelled(const char *labelObject, const char *object, QAccessible::Role role, const QString &text)
{
    return {label(labelObject, text), {QString::fromLatin1(object), role, text}};
}

ExpectedControl button(const char *object, const QString &caption)
{
    return {QString::fromLatin1(object), QAccessible::Button, caption};
}

// A description page: its heading, the statement and the model under their captions, Next and Back.
Controls page(const QString &name, const QString &heading)
{
    return Controls{window(name), label("lbl1", heading)}
    + labelled("lbl2", "mmo1", QAccessible::EditableText, QStringLiteral("Условие задачи"))
        + labelled("lbl3", "mmo2", QAccessible::EditableText, QStringLiteral("Математическая модель"))
        + Controls{button("btn1", QStringLiteral("Далее")), button("btn2", QStringLiteral("Назад"))};
}

// The four buttons every workspace has.
Controls workspaceButtons()
{
    return {button("btn1", QStringLiteral("Рассчитать")), button("btn2", QStringLiteral("Очистить")),
            button("btn3", QStringLiteral("Вернуться к выбору типа задачи")),
            button("btn4", QStringLiteral("Заполнить"))};
}

const QString candidates = QStringLiteral("Число кандидатов:");
const QString jobs = QStringLiteral("Число рабочих мест:");
const QString costs = QStringLiteral("Матрица затрат");
const QString optimum = QStringLiteral("Оптимальное назначение");
const QString objective = QStringLiteral("Значение целевой функции");

} // namespace

QStringList programWindows()
{
    return {QStringLiteral("Form1"), QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4"),
            QStringLiteral("Form5"), QStringLiteral("Form6"), QStringLiteral("Form7"), QStringLiteral("Form8")};
}

QList<ExpectedControl> expectedControls(const QString &name)
{
    if (name == QLatin1String("Form1"))
        return {
            window(name),
            {QStringLiteral("rg1"), QAccessible::Grouping, QStringLiteral("Выберите задачу")},
            {QStringLiteral("item0"), QAccessible::RadioButton, QStringLiteral("Классическая задача о назначениях")},
            {QStringLiteral("item1"), QAccessible::RadioButton, QStringLiteral("Открытая задача о назначениях")},
            {QStringLiteral("item2"), QAccessible::RadioButton,
             QStringLiteral("Открытая задача о назначениях с запретами")},
            button("btn1", QStringLiteral("Выход"))};
    if (name == QLatin1String("Form2"))
        return page(name, QStringLiteral("Классическая задача о назначениях"));
    if (name == QLatin1String("Form3"))
        return page(name, QStringLiteral("Открытая задача о назначениях"));
    if (name == QLatin1String("Form4"))
        // The heading's "c" is a Latin letter, as the window shows it.
        return page(name, QStringLiteral("Открытая задача о назначениях c запретами"));
    if (name == QLatin1String("Form5"))
        return Controls{window(name), label("lbl1", QStringLiteral("Классическая задача о назначениях"))}
        + labelled("lbl2", "se1", QAccessible::SpinBox, QStringLiteral("Число кандидатов/рабочих мест:"))
            + labelled("lbl3", "strngrd1", QAccessible::Table, QStringLiteral("Матрица затрат:"))
            + labelled("lbl4", "strngrd2", QAccessible::Table, optimum)
            + labelled("lbl5", "edt1", QAccessible::EditableText, objective) + workspaceButtons();
    if (name == QLatin1String("Form6"))
        return Controls{window(name), label("lbl1", QStringLiteral("Открытая задача о назначениях"))}
        + labelled("lbl2", "se1", QAccessible::SpinBox, candidates)
            + labelled("lbl3", "se2", QAccessible::SpinBox, jobs)
            + labelled("lbl4", "strngrd1", QAccessible::Table, costs)
            + labelled("lbl5", "strngrd2", QAccessible::Table, optimum)
            + labelled("lbl6", "edt1", QAccessible::EditableText, objective) + workspaceButtons();
    if (name == QLatin1String("Form7"))
        return Controls{window(name), label("lbl1", QStringLiteral("Задача о назначениях с запретами"))}
        + labelled("lbl2", "se1", QAccessible::SpinBox, candidates)
            + labelled("lbl3", "se2", QAccessible::SpinBox, jobs)
            + labelled("lbl4", "strngrd1", QAccessible::Table, costs)
            + labelled("lbl5", "strngrd2", QAccessible::Table, QStringLiteral("Матрица запретов"))
            + labelled("lbl6", "strngrd3", QAccessible::Table, optimum)
            + labelled("lbl7", "edt1", QAccessible::EditableText, objective) + workspaceButtons();
    if (name == QLatin1String("Form8"))
        // The picture shows no text to be named by.
        return {window(name),
                {QStringLiteral("img1"), QAccessible::Graphic, QString()},
                label("lbl1", QStringLiteral("Задача о назначениях")),
                label("lbl2", QStringLiteral("2014"))};
    return {};
}

QList<ExpectedControl> stepsControls(const assignment::hungarian::Steps &steps, const QString &title)
{
    // The window's object keeps its first caption; its title names the problem. The line that says the steps are
    // gone stands hidden above them.
    Controls controls{
        {QStringLiteral("Решение венгерским методом"), QAccessible::Window, title},
        label("lblForm", QStringLiteral("Форма метода:")),
        {QStringLiteral("rbLines"), QAccessible::RadioButton, QStringLiteral("Покрытие нулей линиями")},
        {QStringLiteral("rbStars"), QAccessible::RadioButton, QStringLiteral("Нули со звёздочкой и штрихом")},
        label("gone",
              QStringLiteral("Задача изменилась: эти шаги относились к прежней задаче. "
                             "«Рассчитать» в рабочем окне покажет шаги новой."))};
    for (int i = 0; i < int(steps.steps.size()); ++i) {
        const StepTable table = MakeStepTable(steps, i);
        controls << label("heading", table.heading) << label("lines", table.lines.join(QLatin1Char('\n')))
                 << ExpectedControl{QStringLiteral("matrix"), QAccessible::Table,
                                    table.heading + QStringLiteral(": матрица")};
    }
    return controls
        + Controls{button("btnBack", QStringLiteral("Назад")),
                   button("btnNext", QStringLiteral("Далее")),
                   {QStringLiteral("chkAll"), QAccessible::CheckBox, QStringLiteral("Все шаги на одной странице")},
                   button("btnCopy", QStringLiteral("Копировать шаги")),
                   button("btnClose", QStringLiteral("Закрыть"))};
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QStringList lacking(QStringList rows, const QStringList &from)
{
    for (const QString &present : from)
        rows.removeOne(present);
    return rows;
}

QString unlike(const QStringList &expected, const QStringList &found,
               const std::function<bool(const QString &)> &ignored)
{
    const QStringList missing = lacking(expected, found);
    QStringList besides = lacking(found, expected);
    if (ignored)
        besides.removeIf(ignored);
    if (missing.isEmpty() && besides.isEmpty())
        return QString();
    return QStringLiteral("missing:\n  %1\nfound besides:\n  %2")
        .arg(missing.join(QLatin1String("\n  ")), besides.join(QLatin1String("\n  ")));
}
