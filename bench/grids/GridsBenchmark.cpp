#include "ScaledScreen.h"
#include "matrixgrid/MatrixGrid.h"
#include "platform/application/TApplication.h"
#include "platform/core/SysUtils.h"
#include "platform/desktop/NativeDesktop.h"
#include "platform/grid/StringGridModel.h"
#include "platform/grid/TStringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QScrollBar>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int gridSize = 1000;
constexpr int pastedSize = 500;

long long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// A grid as the workspaces show it, on screen, sized to the full matrix.
std::unique_ptr<TStringGrid> shownGrid(bool filled)
{
    auto grid = std::make_unique<TStringGrid>(nullptr);
    grid->resize(457, 369);
    grid->show();
    SizeRows(grid.get(), gridSize);
    SizeColumns(grid.get(), gridSize);
    if (filled)
        FillRandom(grid.get());
    QCoreApplication::processEvents();
    return grid;
}

// Lets the view hear of the changes, as the event loop does after a handler.
void deliverChanges()
{
    QCoreApplication::processEvents();
}

// Passes the store through and counts what the view asks of it.
class CountingModel final : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        note(index);
        return QIdentityProxyModel::data(index, role);
    }

    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override
    {
        note(index);
        sourceModel()->multiData(mapToSource(index), roleDataSpan);
    }

    void reset()
    {
        calls = 0;
        cells.clear();
    }

    mutable long long calls = 0;
    mutable QSet<QPair<int, int>> cells;

private:
    void note(const QModelIndex &index) const
    {
        ++calls;
        cells.insert({index.row(), index.column()});
    }
};

int visibleCells(const TStringGrid &grid)
{
    const QRect area = grid.viewport()->rect();
    const int firstRow = grid.rowAt(area.top());
    const int lastRow = grid.rowAt(area.bottom()) < 0 ? grid.RowCount() - 1 : grid.rowAt(area.bottom());
    const int firstCol = grid.columnAt(area.left());
    const int lastCol = grid.columnAt(area.right()) < 0 ? grid.ColCount() - 1 : grid.columnAt(area.right());
    return (lastRow - firstRow + 1) * (lastCol - firstCol + 1);
}

void reportMemory()
{
    const long long before = residentBytes();
    auto grid = std::make_unique<TStringGrid>(nullptr);
    SizeRows(grid.get(), gridSize);
    SizeColumns(grid.get(), gridSize);
    FillRandom(grid.get());
    deliverChanges();
    const long long filled = residentBytes();
    std::printf("memory: filled %d x %d grid (%lld texts): RSS grew by %.1f MB\n", gridSize, gridSize,
                static_cast<long long>(grid->StoredCount()), (filled - before) / 1048576.0);

    for (int r = 1; r <= gridSize; ++r) {
        for (int c = 1; c <= gridSize; ++c)
            grid->SetCell(c, r, IntToStr(1000000 + r * 1000 + c));
    }
    deliverChanges();
    const long long wide = residentBytes();
    std::printf("memory: same grid with seven-digit texts: RSS grew by %.1f MB\n", (wide - before) / 1048576.0);
    std::fflush(stdout);
}

void BM_FillRandom(benchmark::State &state)
{
    auto grid = shownGrid(true);
    for (auto _ : state) {
        FillRandom(grid.get());
        deliverChanges();
    }
    state.counters["cells"] = double(gridSize) * gridSize;
}
BENCHMARK(BM_FillRandom)->Unit(benchmark::kMillisecond);

void BM_FillRandomCleared(benchmark::State &state)
{
    auto grid = shownGrid(false);
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows(grid.get());
        deliverChanges();
        state.ResumeTiming();
        FillRandom(grid.get());
        deliverChanges();
    }
}
BENCHMARK(BM_FillRandomCleared)->Unit(benchmark::kMillisecond);

void BM_ClearRows(benchmark::State &state)
{
    auto grid = shownGrid(false);
    for (auto _ : state) {
        state.PauseTiming();
        FillRandom(grid.get());
        deliverChanges();
        state.ResumeTiming();
        ClearRows(grid.get());
        deliverChanges();
    }
}
BENCHMARK(BM_ClearRows)->Unit(benchmark::kMillisecond);

// Argument: the size the grid goes to from the other one (1 or 1000), on a filled grid.
template <void (*Size)(TStringGrid *, int)>
void BM_Size(benchmark::State &state)
{
    const int to = int(state.range(0));
    const int from = to == 1 ? gridSize : 1;
    auto grid = shownGrid(true);
    for (auto _ : state) {
        state.PauseTiming();
        Size(grid.get(), from);
        deliverChanges();
        state.ResumeTiming();
        Size(grid.get(), to);
        deliverChanges();
    }
}
BENCHMARK_TEMPLATE(BM_Size, SizeRows)->Name("BM_SizeRows")->Arg(gridSize)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Size, SizeColumns)->Name("BM_SizeColumns")->Arg(gridSize)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SizeRowsUnchanged(benchmark::State &state)
{
    auto grid = shownGrid(true);
    for (auto _ : state) {
        SizeRows(grid.get(), gridSize);
        deliverChanges();
    }
}
BENCHMARK(BM_SizeRowsUnchanged)->Unit(benchmark::kMillisecond);

// Paints the view of a filled grid scrolled one page further each time.
void BM_PaintScrolled(benchmark::State &state)
{
    auto grid = shownGrid(true);
    CountingModel counting;
    counting.setSourceModel(grid->Model());
    grid->setModel(&counting);
    QPixmap pixmap(grid->viewport()->size());
    QScrollBar *vertical = grid->verticalScrollBar();
    QScrollBar *horizontal = grid->horizontalScrollBar();
    long long calls = 0;
    long long cells = 0;
    long long visible = 0;
    int page = 0;
    for (auto _ : state) {
        vertical->setValue((page * vertical->pageStep()) % (vertical->maximum() + 1));
        horizontal->setValue((page * horizontal->pageStep()) % (horizontal->maximum() + 1));
        ++page;
        counting.reset();
        grid->viewport()->render(&pixmap);
        calls += counting.calls;
        cells += counting.cells.size();
        visible += visibleCells(*grid);
    }
    state.counters["data calls/paint"] = benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
    state.counters["cells asked/paint"] = benchmark::Counter(double(cells), benchmark::Counter::kAvgIterations);
    state.counters["cells visible/paint"] = benchmark::Counter(double(visible), benchmark::Counter::kAvgIterations);
    grid->setModel(grid->Model());
}
BENCHMARK(BM_PaintScrolled)->Unit(benchmark::kMillisecond);

// Counts the paint events of the watched widget, so that a run shows the timed repaint painted.
class PaintCounter final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    long long paints = 0;
};

// The filled grid scrolled to its middle and its viewport repainted whole, as the window shows it: into the
// window's backing store at the screen's scale. Cold is the first repaint there, in a process of its own.
void paintMiddle(benchmark::State &state, bool cold)
{
    auto grid = shownGrid(true);
    QScrollBar *vertical = grid->verticalScrollBar();
    QScrollBar *horizontal = grid->horizontalScrollBar();
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    QWidget *viewport = grid->viewport();
    if (!cold)
        viewport->repaint();
    PaintCounter counter;
    viewport->installEventFilter(&counter);
    for (auto _ : state)
        viewport->repaint();
    viewport->removeEventFilter(&counter);
    state.counters["paints"] = benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
    state.counters["cells visible"] = visibleCells(*grid);
    assignment::bench::reportScale(state, viewport);
}

void registerScaled(const assignment::bench::ScaledScreen &scale)
{
    const std::string name = "paintMiddle/" + std::to_string(gridSize) + "/" + scale.name();
    benchmark::RegisterBenchmark(("warm/" + name).c_str(), paintMiddle, false)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("cold/" + name).c_str(), paintMiddle, true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

// A desktop that counts how often it is asked whether its scheme is a high-contrast one, and says no.
class CountingDesktop final : public NativeDesktop
{
public:
    bool HighContrast() const override
    {
        ++asked;
        return false;
    }

    mutable long long asked = 0;
};

// The filled grid scrolled to its middle with every cell in view marked as the optimum's, its viewport repainted
// whole: each marked cell is drawn in the scheme's colours, which ask whether the scheme is a high-contrast one.
void BM_PaintMarked(benchmark::State &state)
{
    auto grid = shownGrid(true);
    QScrollBar *vertical = grid->verticalScrollBar();
    QScrollBar *horizontal = grid->horizontalScrollBar();
    vertical->setValue(vertical->maximum() / 2);
    horizontal->setValue(horizontal->maximum() / 2);
    QWidget *viewport = grid->viewport();
    const QRect area = viewport->rect();
    for (int row = grid->rowAt(area.top()); row >= 0 && row <= grid->rowAt(area.bottom()); ++row) {
        for (int col = grid->columnAt(area.left()); col >= 0 && col <= grid->columnAt(area.right()); ++col)
            grid->SetCellStyle(col, row, csChosen);
    }
    auto desktop = std::make_unique<CountingDesktop>();
    const CountingDesktop *counting = desktop.get();
    Application->SetDesktop(std::move(desktop));
    viewport->repaint();
    const long long before = counting->asked;
    for (auto _ : state)
        viewport->repaint();
    state.counters["marked cells"] = visibleCells(*grid);
    state.counters["desktop asked/paint"] =
        benchmark::Counter(double(counting->asked - before), benchmark::Counter::kAvgIterations);
    Application->SetDesktop(NativeDesktop::Create());
}
BENCHMARK(BM_PaintMarked)->Unit(benchmark::kMillisecond);

// A square block of costs as a spreadsheet copies it; blocks of different seeds differ in every cell.
QString costBlock(int size, int seed)
{
    QString text;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            text += QString::number((seed * 1000 + r * 31 + c * 17) % 9973);
            text += QLatin1Char(c + 1 < size ? '\t' : '\n');
        }
    }
    return text;
}

// The classical workspace's grid: typing and pasting hide the optimum shown, which costs next to nothing
// once it is hidden.
std::unique_ptr<TStringGrid> editingGrid(bool announced, long long &announcements)
{
    auto grid = shownGrid(false);
    grid->SetOptions(goEditing);
    if (announced)
        grid->OnSetEditText = [&announcements](TObject *, int, int, const QString &) { ++announcements; };
    grid->setCurrentIndex(grid->model()->index(1, 1));
    return grid;
}

// A 500 x 500 block pasted at (1, 1), each time over the other block, so that every cell changes.
// Argument: whether OnSetEditText is bound, as on the classical workspace.
void BM_PasteBlock(benchmark::State &state)
{
    long long announcements = 0;
    auto grid = editingGrid(state.range(0) != 0, announcements);
    const QString blocks[] = {costBlock(pastedSize, 1), costBlock(pastedSize, 2)};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(blocks[next]);
        next = 1 - next;
        state.ResumeTiming();
        grid->PasteFromClipboard();
        deliverChanges();
    }
    state.counters["cells"] = double(pastedSize) * pastedSize;
    state.counters["announced/paste"] = benchmark::Counter(double(announcements), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PasteBlock)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first paste into a new, empty grid: every cell is a new entry of the store.
void BM_PasteBlockCold(benchmark::State &state)
{
    const QString block = costBlock(pastedSize, 1);
    QGuiApplication::clipboard()->setText(block);
    for (auto _ : state) {
        state.PauseTiming();
        long long announcements = 0;
        auto grid = editingGrid(true, announcements);
        state.ResumeTiming();
        grid->PasteFromClipboard();
        deliverChanges();
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PasteBlockCold)->Iterations(5)->Unit(benchmark::kMillisecond);

// The filled grid's 1000 x 1000 data cells selected and copied; cold is the first copy of a new grid.
void copyRange(benchmark::State &state, bool cold)
{
    std::unique_ptr<TStringGrid> grid;
    const auto select = [&] {
        grid = shownGrid(true);
        QAbstractItemModel *model = grid->model();
        grid->selectionModel()->select(QItemSelection(model->index(1, 1), model->index(gridSize, gridSize)),
                                       QItemSelectionModel::ClearAndSelect);
    };
    if (!cold)
        select();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            select();
            state.ResumeTiming();
        }
        grid->CopyToClipboard();
    }
    state.counters["characters"] = double(QGuiApplication::clipboard()->text().size());
}

void BM_CopyRange(benchmark::State &state)
{
    copyRange(state, false);
}
BENCHMARK(BM_CopyRange)->Unit(benchmark::kMillisecond);

void BM_CopyRangeCold(benchmark::State &state)
{
    copyRange(state, true);
}
BENCHMARK(BM_CopyRangeCold)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    const assignment::bench::ScaledScreen scale(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TApplication application(QStringLiteral("grids_benchmark"));

    // A scaled run adds the repaints at its scale; the memory figures, which a scale does not change, are
    // left to the plain run, where they would also warm what a cold repaint is to meet.
    if (scale.given())
        registerScaled(scale);
    else
        reportMemory();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
