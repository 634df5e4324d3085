#include "ScaledScreen.h"
#include "matrixgrid/Calculation.h"
#include "matrixgrid/MatrixGrid.h"
#include "platform/application/TApplication.h"
#include "steps/StepsForm.h"
#include "workspaces/Unit5.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The classical workspace at n x n with random costs, its assignment grid emptied.
void prepare(int n)
{
    Form5->se1->SetText(QString::number(n));
    Form5->btn4->click();
    ClearRows(Form5->strngrd2);
    QApplication::processEvents();
}

// "Рассчитать" on a filled grid: reads n * n cost cells, writes n * n assignment cells.
void calculate(benchmark::State &state)
{
    const int n = int(state.range(0));
    prepare(n);
    for (auto _ : state) {
        Form5->btn1->click();
        state.PauseTiming();
        ClearRows(Form5->strngrd2);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n * n);
}

// The same on the window on screen, until the event loop has handed the new texts to the view and repainted it.
void calculateAndRepaintAt(benchmark::State &state, int n)
{
    Form5->Show();
    prepare(n);
    for (auto _ : state) {
        Form5->btn1->click();
        QApplication::processEvents();
        Form5->repaint();
        state.PauseTiming();
        ClearRows(Form5->strngrd2);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    assignment::bench::reportScale(state, Form5);
    Form5->Hide();
}

void calculateAndRepaint(benchmark::State &state)
{
    calculateAndRepaintAt(state, int(state.range(0)));
}

// Calculate once more over assignment cells that already hold "0".
void recalculate(benchmark::State &state)
{
    const int n = int(state.range(0));
    prepare(n);
    Form5->btn1->click();
    for (auto _ : state)
        Form5->btn1->click();
}

// The optimum shown in colour on both grids and taken away again, as Calculate and the next change do,
// until the view has the changed cells.
void showAndHideOptimum(benchmark::State &state)
{
    const int n = int(state.range(0));
    prepare(n);
    Form5->btn1->click();
    assignment::Solution solution;
    for (int r = 0; r < n; ++r)
        solution.columnOfRow.push_back(r);
    OptimumHighlight optimum;
    for (auto _ : state) {
        optimum.Show(Form5->strngrd1, Form5->strngrd2, solution);
        QApplication::processEvents();
        optimum.Hide();
        QApplication::processEvents();
    }
}

// The steps of a 12 x 12 optimum opened from the cost grid's menu: the method's steps built, the window's page of
// them made, shown and painted. Cold is the first opening in a process of its own, which workspace_runs.py starts
// for it alone.
void showSteps(benchmark::State &state)
{
    prepare(12);
    Form5->Show();
    Form5->btn1->click();
    QMenu *menu = Form5->strngrd1->PopupMenu();
    emit menu->aboutToShow();
    QAction *item = menu->actions().front();
    for (auto _ : state) {
        item->trigger();
        QApplication::processEvents();
        FormSteps->repaint();
    }
    state.counters["steps"] = FormSteps->StepCount();
    FormSteps->Hide();
    Form5->Hide();
}

// The same at a desktop scale; cold is the first Calculate of a process of its own, its allocations included.
void registerScaled(const assignment::bench::ScaledScreen &scale)
{
    const std::string name = "calculateAndRepaint/500/" + scale.name();
    benchmark::RegisterBenchmark(("warm/" + name).c_str(), calculateAndRepaintAt, 500)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("cold/" + name).c_str(), calculateAndRepaintAt, 500)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

BENCHMARK(calculate)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calculateAndRepaint)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(recalculate)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(showAndHideOptimum)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(showSteps)->Name("warm/showSteps/12")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(showSteps)->Name("cold/showSteps/12")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    const assignment::bench::ScaledScreen scale(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (scale.given())
        registerScaled(scale);

    TApplication application;
    Application->Initialize();
    // The classical workspace alone: nothing measured here leaves it.
    Application->CreateForm(Form5);
    // A message box would stop the run: Calculate is expected to succeed on every grid here.
    Application->SetMessageBoxHandler([](const QString &, const QString &text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    });

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
