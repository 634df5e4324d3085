/*
 * Serves a StepTable to Qt's views read-only: the table is moved in at construction and does not
 * change afterwards, so no change signals are needed. Roles carry the texts and spoken names,
 * while cell() gives the delegate the marks that no role carries.
 */
#include "steps/StepMatrixModel.h"

StepMatrixModel::StepMatrixModel(StepTable table, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(std::move(table))
{
}

int StepMatrixModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_table.rows;
}

int StepMatrixModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.cols;
}

QVariant StepMatrixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const StepTable::Cell &cell = m_table.at(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::AccessibleTextRole:
        return cell.name;
    case Qt::TextAlignmentRole:
        // The delegate computes the gaps in its lines for centred text, so the two must change
        // together.
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

QVariant StepMatrixModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool across = orientation == Qt::Horizontal;
    if (role == Qt::DisplayRole)
        return across ? m_table.columnHeaders.value(section) : m_table.rowHeaders.value(section);
    if (role == Qt::AccessibleTextRole)
        return across ? m_table.columnHeaderNames.value(section) : m_table.rowHeaderNames.value(section);
    return QVariant();
}

const StepTable &StepMatrixModel::table() const
{
    return m_table;
}

// Unlike data(), this does not check the index, which must be valid.
const StepTable::Cell &StepMatrixModel::cell(const QModelIndex &index) const
{
    return m_table.at(index.row(), index.column());
}
