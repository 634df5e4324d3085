#pragma once

#include "platform/core/Classes.h"
#include "platform/look/Graphics.h"

#include <QPointer>
#include <QTableView>

class QMenu;
class StringGridModel;

enum TGridOption { goEditing = 1 };

using TSetEditEvent = std::function<void(TObject *sender, int col, int row, const QString &value)>;

// A grid of text cells addressed (column, row) from 0, with no fixed rows or columns.
// Its cells keep their texts whatever the counts: lowering a count hides texts, raising it shows them again.
class TStringGrid final : public QTableView
{
    Q_OBJECT

public:
    // The most data rows and columns a grid holds; a larger count is taken as this many plus one.
    static constexpr int MaxDataCount = 1000;

    explicit TStringGrid(QWidget *parent);
    ~TStringGrid() override;

    int ColCount() const;
    int RowCount() const;
    // A count below 1 is taken as 1, one above MaxDataCount + 1 as MaxDataCount + 1.
    void SetColCount(int count);
    void SetRowCount(int count);

    QString Cells(int col, int row) const;
    // The empty text removes the cell's entry.
    void SetCell(int col, int row, const QString &text);
    void SetCell(int col, int row, QString &&text);
    // Empties every stored text of the row, in every column, beyond ColCount too.
    void ClearRow(int row);
    // The number of stored non-empty texts, shown or hidden.
    qsizetype StoredCount() const;

    // A cell's mark, kept like its text whatever the counts, and drawn in the colours of the scheme the
    // desktop has at each paint (CellColors); csPlain gives the cell the grid's look again.
    void SetCellStyle(int col, int row, TCellStyle style);
    TCellStyle CellStyle(int col, int row) const;
    // The colours a cell is drawn in now.
    TCellColors CellColorsNow(int col, int row) const;
    // Takes their marks from the cells of rows first .. last, in every column, beyond ColCount too.
    void ClearRowStyles(int first, int last);

    void SetOptions(int options);
    int Options() const;

    // The current cell; -1 while there is none.
    int Col() const;
    int Row() const;

    // Whether a cell's editor is open.
    bool EditorMode() const;

    // Puts the selected range, or the current cell alone, on the clipboard as text: tabs between its cells,
    // a line end after each row, the numbers of row 0 and column 0 where the range covers them.
    void CopyToClipboard();
    // On a grid with goEditing and no editor open, writes the block of text on the clipboard into the data
    // cells right and down from the top-left corner of the selected range, or the current cell alone, as
    // spreadsheets paste (from the first data cell when that corner is a number cell), as far as the counts
    // go, each field as its text; OnSetEditText fires for every cell it changed.
    void PasteFromClipboard();

    // The model that shows the cell store.
    StringGridModel *Model() const;

    // The menu shown on a right click at the pointer, and on the menu key or Shift+F10 at the current cell;
    // its owner fills it (QMenu::aboutToShow). None by default; the grid does not own it.
    void SetPopupMenu(QMenu *menu);
    QMenu *PopupMenu() const;

    // A double click on a cell, which is the current cell by then.
    TNotifyEvent OnDblClick;
    // A key that types a character on a grid without goEditing; on an editing grid such keys open the editor.
    TKeyPressEvent OnKeyPress;
    // The cell editor has written a new text into a cell.
    TSetEditEvent OnSetEditText;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyboardSearch(const QString &search) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent *event) override;
    // A screen reader hears of the grid's own cells (platform/grid/GridAccessible.h), not QTableView's, which
    // counts hidden headers in and takes the user's selection for the marked cells.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void fireSetEditText(int col, int row);
    void paintGridLines(const QRect &dirty);
    QRect selectedRange() const;
    void popupAt(const QPoint &globalPos);
    void popupAtCurrentCell();

    StringGridModel *m_model;
    int m_options = 0;
    QPointer<QMenu> m_popupMenu;
};
