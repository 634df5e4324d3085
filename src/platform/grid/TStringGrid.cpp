#include "platform/grid/TStringGrid.h"

#include "platform/application/TApplication.h"
#include "platform/grid/CellBlock.h"
#include "platform/grid/GridAccessible.h"
#include "platform/grid/StringGridModel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

namespace {

constexpr int defaultColWidth = 64;
constexpr int defaultRowHeight = 24;
// A pasted field is cut where the cell editor cuts what it takes (QLineEdit's own limit), so that no cell
// holds more than typing could put there.
constexpr int maxPastedLength = 32767;

void setFixedSections(QHeaderView *header, int size)
{
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(size);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->hide();
}

// Qt's own delegate, its cell editor named for a screen reader as the grid is, and a marked cell drawn in
// its colours with its frame.
class CellDelegate final : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TStringGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const TCellStyle style = m_grid->CellStyle(index.column(), index.row());
        if (style == csPlain)
            return;
        const TCellColors colors = m_grid->CellColorsNow(index.column(), index.row());
        // Inside the cell's lines, which lie on its last column and row of pixels.
        const QRect inside = option.rect.adjusted(0, 0, -1, -1);
        painter->save();
        if (colors.frameStyle == Qt::SolidLine) {
            const int w = colors.frameWidth;
            painter->fillRect(QRect(inside.left(), inside.top(), inside.width(), w), colors.frame);
            painter->fillRect(QRect(inside.left(), inside.bottom() - w + 1, inside.width(), w), colors.frame);
            painter->fillRect(QRect(inside.left(), inside.top(), w, inside.height()), colors.frame);
            painter->fillRect(QRect(inside.right() - w + 1, inside.top(), w, inside.height()), colors.frame);
        } else {
            QPen pen(colors.frame, colors.frameWidth, colors.frameStyle);
            pen.setCosmetic(true);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(inside).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        painter->restore();
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_grid->CellStyle(index.column(), index.row()) == csPlain)
            return;
        const TCellColors colors = m_grid->CellColorsNow(index.column(), index.row());
        option->backgroundBrush = colors.fill;
        option->palette.setColor(QPalette::Text, colors.text);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        NameCellEditor(m_grid, editor);
        return editor;
    }

private:
    TStringGrid *m_grid;
};

// A line that the grid's own base hides (a dark scheme's style gives one of the base's shade) is drawn nearer
// the text colour, until it shows as the light scheme's grey does on white.
QColor visibleLine(const QColor &line, const QPalette &palette)
{
    constexpr qreal lineContrast = 1.9;
    return VisibleOn(line, palette.color(QPalette::Base), palette.color(QPalette::Text), lineContrast);
}

// A key that a classic grid hands to the cell editor: a printable character or Backspace.
bool typesIntoCell(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace || TypedCharacter(event).isPrint();
}

bool isCopyKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy)
        || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier);
}

// The keys that open a control's menu where the keyboard is. Windows also sends its own WM_CONTEXTMENU for
// them, which finds the menu already open.
bool isMenuKey(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

bool isPasteKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Paste)
        || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
}

} // namespace

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new StringGridModel(MaxDataCount + 1, this))
{
    InstallGridAccessibility();
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setFixedSections(horizontalHeader(), defaultColWidth);
    setFixedSections(verticalHeader(), defaultRowHeight);
    setCornerButtonEnabled(false);
    // The cells keep the grid's pixel; the lines themselves are drawn in whole device pixels (paintGridLines).
    setShowGrid(true);
    setGridStyle(Qt::NoPen);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Each bar comes on when the cells outgrow the control and goes when they fit again.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetOptions(0);
    setCurrentIndex(m_model->index(0, 0));
    connect(m_model, &StringGridModel::textEdited, this, &TStringGrid::fireSetEditText);
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const
{
    return m_model->columnCount();
}

int TStringGrid::RowCount() const
{
    return m_model->rowCount();
}

void TStringGrid::SetColCount(int count)
{
    m_model->setColumnCount(count);
}

void TStringGrid::SetRowCount(int count)
{
    m_model->setRowCount(count);
}

QString TStringGrid::Cells(int col, int row) const
{
    return m_model->text(col, row);
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    m_model->setText(col, row, text);
}

void TStringGrid::SetCell(int col, int row, QString &&text)
{
    m_model->setText(col, row, std::move(text));
}

void TStringGrid::ClearRow(int row)
{
    m_model->clearRow(row);
}

void TStringGrid::SetCellStyle(int col, int row, TCellStyle style)
{
    m_model->setCellStyle(col, row, style);
}

TCellStyle TStringGrid::CellStyle(int col, int row) const
{
    return m_model->cellStyle(col, row);
}

TCellColors TStringGrid::CellColorsNow(int col, int row) const
{
    const QPalette &colours = viewport()->palette();
    const bool highContrast = Application ? Application->HighContrast() : LooksHighContrast(colours);
    return CellColors(CellStyle(col, row), colours, highContrast);
}

void TStringGrid::ClearRowStyles(int first, int last)
{
    m_model->clearRowStyles(first, last);
}

qsizetype TStringGrid::StoredCount() const
{
    return m_model->storedCount();
}

void TStringGrid::SetOptions(int options)
{
    m_options = options;
    const bool editing = (options & goEditing) != 0;
    m_model->setEditable(editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

int TStringGrid::Options() const
{
    return m_options;
}

int TStringGrid::Col() const
{
    return currentIndex().column();
}

int TStringGrid::Row() const
{
    return currentIndex().row();
}

bool TStringGrid::EditorMode() const
{
    return state() == QAbstractItemView::EditingState;
}

StringGridModel *TStringGrid::Model() const
{
    return m_model;
}

void TStringGrid::fireSetEditText(int col, int row)
{
    if (!OnSetEditText)
        return;
    const QString value = Cells(col, row);
    Application->Dispatch([&] { OnSetEditText(this, col, row, value); });
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    paintGridLines(event->rect());
}

void TStringGrid::paintGridLines(const QRect &dirty)
{
    if (ColCount() == 0 || RowCount() == 0)
        return;
    // The lines end with the last cell, as the table's own do.
    const QRect cells(QPoint(0, 0),
                      QPoint(horizontalHeader()->length() - horizontalHeader()->offset() - 1,
                             verticalHeader()->length() - verticalHeader()->offset() - 1));
    const QRect area = dirty & cells;
    if (area.isEmpty())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = visibleLine(
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this))),
        viewport()->palette());

    // At a scale such as 150 % a line one pixel wide would fall on one device pixel here and two there: every
    // line is one device pixel, as the style draws the bevels of buttons and frames at any scale.
    const qreal ratio = viewport()->devicePixelRatioF();
    constexpr int width = 1;
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    QPainter painter(viewport());
    painter.scale(1 / ratio, 1 / ratio);
    const int left = device(area.left());
    const int top = device(area.top());
    const int right = device(area.right() + 1);
    const int bottom = device(area.bottom() + 1);
    const int firstRow = qMax(0, rowAt(area.top()));
    const int lastRow = rowAt(area.bottom()) < 0 ? RowCount() - 1 : rowAt(area.bottom());
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = device(rowViewportPosition(row) + rowHeight(row) - 1);
        painter.fillRect(QRect(left, y, right - left, width), color);
    }
    const int firstCol = qMax(0, columnAt(area.left()));
    const int lastCol = columnAt(area.right()) < 0 ? ColCount() - 1 : columnAt(area.right());
    for (int col = firstCol; col <= lastCol; ++col) {
        const int x = device(columnViewportPosition(col) + columnWidth(col) - 1);
        painter.fillRect(QRect(x, top, width, bottom - top), color);
    }
}

QRect TStringGrid::selectedRange() const
{
    QRect range;
    for (const QItemSelectionRange &part : selectionModel()->selection())
        range |= QRect(QPoint(part.left(), part.top()), QPoint(part.right(), part.bottom()));
    if (range.isEmpty() && currentIndex().isValid())
        range = QRect(Col(), Row(), 1, 1);
    return range.intersected(QRect(0, 0, ColCount(), RowCount()));
}

void TStringGrid::CopyToClipboard()
{
    const QRect range = selectedRange();
    if (range.isEmpty())
        return;
    CellBlockWriter block;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        // Only the stored texts are visited; the cells between them are empty fields.
        int next = range.left();
        m_model->forEachText(row, range.left(), range.right(), [&](int col, const QString &text) {
            for (; next < col; ++next)
                block.AddField({});
            block.AddField(text);
            ++next;
        });
        for (; next <= range.right(); ++next)
            block.AddField({});
        block.EndRow();
    }
    QGuiApplication::clipboard()->setText(block.Text());
}

void TStringGrid::PasteFromClipboard()
{
    if ((m_options & goEditing) == 0 || EditorMode())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // After Shift+arrows the current cell is the range's far corner; the block goes where the range begins.
    const QRect range = selectedRange();
    if (range.isEmpty())
        return;
    const bool onDataCell = range.left() >= 1 && range.top() >= 1;
    const int firstCol = onDataCell ? range.left() : 1;
    const int firstRow = onDataCell ? range.top() : 1;
    std::vector<QPoint> changed;
    ReadCellBlock(text, {RowCount() - firstRow, ColCount() - firstCol, maxPastedLength},
                  [&](int row, int column, QStringView field) {
                      const int col = firstCol + column;
                      const int cellRow = firstRow + row;
                      if (field == QStringView(m_model->text(col, cellRow)))
                          return;
                      m_model->setText(col, cellRow, field.toString());
                      if (OnSetEditText)
                          changed.emplace_back(col, cellRow);
                  });
    // As after typing, each changed cell is announced, once the whole block stands in the grid.
    for (const QPoint &cell : changed)
        fireSetEditText(cell.x(), cell.y());
}

void TStringGrid::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

QMenu *TStringGrid::PopupMenu() const
{
    return m_popupMenu;
}

void TStringGrid::popupAt(const QPoint &globalPos)
{
    if (m_popupMenu && !m_popupMenu->isVisible())
        m_popupMenu->popup(globalPos);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        popupAt(event->globalPos());
        return;
    }
    popupAtCurrentCell();
}

void TStringGrid::popupAtCurrentCell()
{
    const QRect cell = visualRect(currentIndex());
    popupAt(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint()));
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_popupMenu && isMenuKey(event)) {
        popupAtCurrentCell();
        event->accept();
        return;
    }
    QChar key = TypedCharacter(event);
    if ((m_options & goEditing) == 0 && !key.isNull()) {
        const bool printable = key.isPrint();
        if (OnKeyPress)
            Application->Dispatch([&] { OnKeyPress(this, key); });
        // A printable character means nothing more to a grid that takes no typing; control keys go on.
        if (printable) {
            event->accept();
            return;
        }
    }
    if (isCopyKey(event)) {
        CopyToClipboard();
        event->accept();
        return;
    }
    if (isPasteKey(event)) {
        PasteFromClipboard();
        event->accept();
        return;
    }
    const bool editing = (m_options & goEditing) != 0 && state() != QAbstractItemView::EditingState;
    if (editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter opens the editor on the cell's text, all of it selected.
        edit(currentIndex(), QAbstractItemView::EditKeyPressed, event);
        event->accept();
        return;
    }
    if (editing && typesIntoCell(event)) {
        // The key goes on to the new editor, whose text is selected: it replaces the text.
        edit(currentIndex(), QAbstractItemView::AnyKeyPressed, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex cell = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    // Only the double click itself fires, never its two presses; the press has made the cell current.
    if (event->button() == Qt::LeftButton && cell.isValid() && cell == currentIndex())
        Application->Notify(OnDblClick, this);
}

void TStringGrid::keyboardSearch(const QString &)
{
    // Typing never moves the current cell.
}

void TStringGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in the editor leaves the grid, as it does from the grid itself.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void TStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    CurrentCellChanged(this);
}

void TStringGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
}
