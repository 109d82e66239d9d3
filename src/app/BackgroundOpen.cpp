// Long work on a worker thread: Open's reading of a log file, printing, PDF and CSV.
//
// Contract: the window's thread hands the tables to a worker thread and runs a nested event loop
// (user input excluded) until it is done, so the window paints and the progress bar moves. The
// grids show empty tables meanwhile and never read the ones being filled; the reception's effects
// that arrive during the read are held and run after Open (LoadButtonClick). The tables come back
// to the window, filled or as far as the read got, before any error is rethrown.

#include "app/Main.h"

#include "files/LogFile.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThread>

#include <exception>
#include <memory>
#include <utility>

void TMainForm::runLongWork(const std::function<void(const std::function<void(int)> &)> &work)
{
    // As Open reads: the work on a worker thread over its own copy of the table, the window
    // painting and the progress bar moving meanwhile, user input waiting until it is done.
    setBusyCursor(true);
    pb1->setValue(0);
    std::exception_ptr failure;
    QProgressBar *const bar = pb1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work([bar](int percent) {
                QMetaObject::invokeMethod(
                    bar, [bar, percent] { bar->setValue(percent); }, Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    pb1->setValue(0);
    setBusyCursor(false);
    if (failure)
        std::rethrow_exception(failure);
}

OpenOutcome TMainForm::readLogFile(const QString &path, EventTable &events, EventTable &report)
{
    // The worker reads into tables of its own; the grids show empty ones meanwhile, so no
    // painting ever reads a table being filled. User input waits until the tables are back, and
    // a reception's effects until Open is done (LoadButtonClick).
    EventTable loadedEvents = std::exchange(events, EventTable());
    EventTable loadedReport = std::exchange(report, EventTable());
    gridsChanged();
    m_opening = true;
    const auto giveBack = qScopeGuard([&] {
        events = std::move(loadedEvents);
        report = std::move(loadedReport);
    });
    OpenOutcome outcome;
    runLongWork([&](const std::function<void(int)> &progress) {
        outcome = OpenLogFile(path, loadedEvents, loadedReport, progress);
    });
    return outcome;
}
