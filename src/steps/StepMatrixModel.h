#pragma once

#include "steps/StepTable.h"

#include <QAbstractTableModel>

// One step's matrix as a table view reads it: the texts, the names a screen reader reads, the headers.
class StepMatrixModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    StepMatrixModel(StepTable table, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const StepTable &table() const;
    const StepTable::Cell &cell(const QModelIndex &index) const;

private:
    StepTable m_table;
};
