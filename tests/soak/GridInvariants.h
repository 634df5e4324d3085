#pragma once

#include <QString>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class TForm;
class TStringGrid;

// What the matrix grids of the workspaces show whatever the user did: counts from 1 to 1001, the same
// counts on every grid of a window, the column numbers in row 0, and the row numbers in column 0 unless
// "Очистить" emptied the rows since "Число кандидатов" last sized them. Cells the user typed over are
// left out until a sizing writes their number again.
class GridInvariants final
{
public:
    // Watches the windows that hold grids, through their sizing and clearing handlers.
    explicit GridInvariants(const std::vector<TForm *> &forms);
    ~GridInvariants();

    // The first broken rule, or the empty text.
    QString check() const;
    int gridCount() const;
    // The most data cells any grid had at a check.
    long long largestGrid() const;

private:
    struct Grid
    {
        TStringGrid *grid;
        bool rowsCleared = false;
        std::set<std::pair<int, int>> typed; // (column, row)
    };
    struct Workspace
    {
        TForm *form;
        std::vector<std::unique_ptr<Grid>> grids;
    };

    void watch(TForm *form);
    QString checkWorkspace(const Workspace &workspace) const;
    static void forgetRewritten(Grid &grid, bool rowsSized);

    std::vector<std::unique_ptr<Workspace>> m_workspaces;
    mutable long long m_largestGrid = 0;
};
