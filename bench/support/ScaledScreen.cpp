#include "ScaledScreen.h"

#include <QBackingStore>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace assignment::bench {

namespace {

constexpr const char option[] = "--scale=";
// Logical size of the desktop at every scale, so that the windows have the same room.
constexpr int logicalWidth = 1920;
constexpr int logicalHeight = 1080;

int takePercent(int &argc, char **argv)
{
    int percent = 0;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0) {
            percent = std::atoi(argv[i] + sizeof option - 1);
            if (percent < 100 || percent > 400) {
                std::fprintf(stderr, "%s takes a percentage from 100 to 400\n", option);
                std::exit(1);
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return percent;
}

} // namespace

ScaledScreen::ScaledScreen(int &argc, char **argv)
    : percent(takePercent(argc, argv))
{
    if (!given())
        return;
    // The scale comes from the screen's logical DPI against its base, as X11 and Windows report it, so
    // that Qt's own scaling gives the windows their ratio; the platform's "dpr" key would scale grabs but
    // leave the windows and their backing stores at 1.
    const QString screen = QStringLiteral(R"({"screens": [{"name": "scaled", "x": 0, "y": 0,
        "width": %1, "height": %2, "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1}]})")
                               .arg(logicalWidth * percent / 100)
                               .arg(logicalHeight * percent / 100)
                               .arg(96 * percent / 100);
    configuration = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/scaled-screen-XXXXXX.json"));
    if (!configuration->open() || configuration->write(screen.toUtf8()) < 0 || !configuration->flush()) {
        std::fprintf(stderr, "cannot write the screen's configuration\n");
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration->fileName().toLocal8Bit());
}

std::string ScaledScreen::name() const
{
    return "scale:" + std::to_string(percent);
}

void reportScale(benchmark::State &state, QWidget *widget)
{
    QWidget *window = widget->window();
    const QPaintDevice *store = window->backingStore() ? window->backingStore()->paintDevice() : nullptr;
    state.counters["window dpr"] = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 0.0;
    state.counters["store px/pt"] = store ? double(store->width()) / window->width() : 0.0;
    state.counters["grab px/pt"] = double(widget->grab().width()) / widget->width();
}

} // namespace assignment::bench
