/*
 * Shows one step's matrix at a fixed size with no scroll bars of its own. The constructor measures
 * the texts, hands the table to the model, then sizes the sections and last of all the widget, and
 * each stage needs the one before. Afterwards the only state that changes here is whether the
 * keyboard has come in, which the delegate reads while painting.
 */
#include "steps/StepMatrixView.h"

#include "platform/look/Graphics.h"
#include "steps/StepMatrixDelegate.h"
#include "steps/StepMatrixModel.h"
#include "steps/Texts.h"

#include <QAction>
#include <QFocusEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int textHeight = 15;
constexpr int minimumCellWidth = 48;
constexpr int minimumCellHeight = 34;

} // namespace

StepMatrixView::StepMatrixView(StepTable table, QAction *copy, QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("matrix"));
    setFont(Tahoma(textHeight));
    setAccessibleName(Texts::StepTableName.toString().arg(table.heading));
    setAccessibleDescription(table.lines.join(QLatin1Char(' ')));
    // Every column as wide as the widest text, measured once rather than asked of each cell.
    const QFontMetrics metrics(font());
    // Column headers are measured with the cells, since a marked header can be wider than the
    // numbers below it.
    int widest = 0;
    for (const StepTable::Cell &cell : table.cells)
        widest = std::max(widest, metrics.horizontalAdvance(cell.text));
    for (const QString &header : table.columnHeaders)
        widest = std::max(widest, metrics.horizontalAdvance(header));
    // The table is moved away here, so everything taken from it (heading, lines, widths) has to be
    // read above.
    setModel(new StepMatrixModel(std::move(table), this));
    setItemDelegate(new StepMatrixDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next widget instead of walking through the cells; the arrow
    // keys still move inside.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(copy);
    horizontalHeader()->setMinimumSectionSize(minimumCellWidth);
    verticalHeader()->setMinimumSectionSize(minimumCellHeight);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Room beside the text for a crossed row's line, and above and below it for a crossed column's.
    horizontalHeader()->setDefaultSectionSize(std::max(minimumCellWidth, widest + 3 * metrics.height() / 2));
    // With a font 18 high and a widest text of 40, columns get 40 + 27 = 67 and rows get 36; short
    // texts in a small font fall back to the minimum sizes.
    verticalHeader()->setDefaultSectionSize(std::max(minimumCellHeight, 2 * metrics.height()));
    // The keyboard starts at the first cell, which is not marked as chosen until the keyboard moves.
    selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    const int frame = 2 * frameWidth();
    // length() sums the sections, so this has to follow the section sizes. With the scroll bars
    // off, anything left out of the sum could not be reached.
    setFixedSize(verticalHeader()->sizeHint().width() + horizontalHeader()->length() + frame,
                 horizontalHeader()->sizeHint().height() + verticalHeader()->length() + frame);
}

bool StepMatrixView::KeyboardCame() const
{
    return m_keyboardCame;
}

void StepMatrixView::focusInEvent(QFocusEvent *event)
{
    // Focus gained by a click or by the window becoming active does not count as the keyboard.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        keyboardCame();
    QTableView::focusInEvent(event);
}

void StepMatrixView::keyPressEvent(QKeyEvent *event)
{
    // Comparing the current cell before and after the base class has handled the key ignores keys
    // that move nothing, such as an arrow at the table's edge.
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    if (currentIndex() != before)
        keyboardCame();
}

void StepMatrixView::keyboardCame()
{
    // The flag goes from false to true once and is not reset. The whole viewport is repainted
    // because the delegate reads the flag as it draws.
    if (m_keyboardCame)
        return;
    m_keyboardCame = true;
    viewport()->update();
}
