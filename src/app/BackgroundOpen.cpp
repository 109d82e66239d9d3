// Open's reading of a log file on a worker thread.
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
#include <QThread>

#include <exception>
#include <memory>
#include <utility>

OpenOutcome TMainForm::readLogFile(const QString &path, EventTable &events, EventTable &report)
{
    // The worker reads into tables of its own; the grids show empty ones meanwhile, so no
    // painting ever reads a table being filled. User input waits until the tables are back, and
    // a reception's effects until Open is done (LoadButtonClick).
    EventTable loadedEvents = std::exchange(events, EventTable());
    EventTable loadedReport = std::exchange(report, EventTable());
    gridsChanged();
    setBusyCursor(true);
    pb1->setValue(0);
    m_opening = true;

    OpenOutcome outcome;
    std::exception_ptr failure;
    QProgressBar *const bar = pb1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            outcome = OpenLogFile(path, loadedEvents, loadedReport, [bar](int percent) {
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

    events = std::move(loadedEvents);
    report = std::move(loadedReport);
    pb1->setValue(0);
    setBusyCursor(false);
    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}
