// Opens a log file through the main window, as "Открыть файл" does, and reports how long until
// the table is shown and has been scrolled to its last row, and the process's peak memory.
#include "BenchData.h"
#include "app/EventListDialog.h"
#include "app/Main.h"
#include "app/StatsWindow.h"
#include "app/TopBars.h"
#include "common/UiLanguage.h"
#include "common/UserPrompts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>

namespace {

class PickFile : public UserPrompts {
public:
    explicit PickFile(QString path) : m_path(std::move(path)) {}
    void message(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void error(const QString &text) override { message(text); }
    bool question(const QString &) override { return false; }
    std::optional<QString> saveFile(const FileDialogSpec &) override { return std::nullopt; }
    std::optional<QString> openFile(const FileDialogSpec &) override { return m_path; }

private:
    QString m_path;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: sobytex-bench-window FILE.mes\n", stderr);
        return 2;
    }
    PickFile prompts(QString::fromLocal8Bit(argv[1]));
    MainWindow window(prompts);
    window.show();
    QApplication::processEvents();
    const long before = PeakKiB();

    // Through the window's controls, as the user reaches them.
    auto *grid = window.findChild<QTableView *>(QStringLiteral("StringGrid1"));
    auto *open = window.findChild<QAction *>(QStringLiteral("Open"));
    auto *statistics = window.findChild<QAction *>(QStringLiteral("Statistics"));
    if (!grid || !open || !statistics)
        return 1;

    QElapsedTimer t;
    t.start();
    open->trigger();
    grid->grab(); // painted once with the new rows
    const double shown = static_cast<double>(t.nsecsElapsed()) / 1e6;
    QScrollBar *bar = grid->verticalScrollBar();
    for (int step = 0; step <= 100; ++step) { // scroll from the top to the bottom in 100 jumps
        bar->setValue(bar->maximum() * step / 100);
        grid->grab();
    }
    const double scrolled = static_cast<double>(t.nsecsElapsed()) / 1e6;
    std::printf("window_open_1M_shown: %.0f ms\n", shown);
    std::printf("window_open_1M_scrolled_to_end_in_100_steps: %.0f ms\n", scrolled);
    std::printf("window_rows: %d\n", window.events().rowCount() - 1);

    // The same table in the English interface: switched, then scrolled again from the top.
    t.restart();
    UseUiLanguage(UiLanguage::English);
    QApplication::processEvents();
    for (int step = 0; step <= 100; ++step) {
        bar->setValue(bar->maximum() * step / 100);
        grid->grab();
    }
    std::printf("window_1M_english_switched_and_scrolled_in_100_steps: %.0f ms\n",
                static_cast<double>(t.nsecsElapsed()) / 1e6);
    UseUiLanguage(UiLanguage::Russian);
    QApplication::processEvents();

    // The statistics window over the whole table, painted; then a click's list of the events of
    // the zone with the most alarms.
    t.restart();
    statistics->trigger();
    StatsWindow *stats = window.statsWindow();
    if (!stats)
        return 1;
    stats->grab();
    const double statsShown = static_cast<double>(t.nsecsElapsed()) / 1e6;
    TopBars *zones = stats->topBars(SourceKind::Zone, EventKind::Alarm);
    t.restart();
    stats->showEvents({EventKind::Alarm, {}, {}, SourceKind::Zone, zones->top().front().key, {}},
                      QStringLiteral("bench"));
    if (stats->eventList())
        stats->eventList()->grab();
    const double listShown = static_cast<double>(t.nsecsElapsed()) / 1e6;
    std::printf("stats_window_1M_shown: %.0f ms\n", statsShown);
    std::printf("stats_window_1M_click_lists_%d_events: %.0f ms\n",
                stats->eventList() ? stats->eventList()->events().rowCount() - 1 : -1, listShown);
    std::printf("window_peak: %.1f MB (window alone before opening: %.1f MB)\n",
                static_cast<double>(PeakKiB()) / 1024.0, static_cast<double>(before) / 1024.0);
    return window.events().rowCount() > 1 ? 0 : 1;
}
