#pragma once

#include "common/UserPrompts.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QProgressBar;
class ReceptionEffects;
class ReceptionThread;

// Everything long the main window does, and what the window shows meanwhile: the busy cursor, the
// progress bar, the worker thread of Open and of the writings, the running reception and the
// reception's effects held while Open has the tables. The window owns one.
//
// States. The window's own work is one of:
//   idle     nothing of the window's own runs.
//   opening  Open has chosen a file: from the reading on a worker thread (run(Opening)) until Open
//            is done (openDone()). The grids show empty tables meanwhile; a reception's effects are
//            held in order and run when Open is done, so its log replaces the file's events just as
//            it would had the window read the file without handling events.
//   writing  print, PDF, CSV or Excel on a worker thread (run(Writing)).
// Beside any of them:
//   receiving  from startReception() until the reception thread has ended (receptionEnded()). Its
//              effects reach the window as they come, unless held by opening; after
//              stopReception() the ones still to come are dropped.
// Transitions: idle -> opening -> idle; idle -> writing -> idle; receiving begins and ends on its
// own. User input waits while opening or writing (the work runs under a nested event loop that
// excludes it), so no action of the window starts meanwhile.
class LongWorkOwner : public QObject {
    Q_OBJECT
public:
    enum class Work { Idle, Opening, Writing };
    using Progress = std::function<void(int percent)>;
    using Job = std::function<void(const Progress &progress)>;

    // progress: the window's bar, at 0 between long works.
    explicit LongWorkOwner(QProgressBar *progress, QObject *parent = nullptr);
    ~LongWorkOwner() override;

    Work work() const { return m_work; }

    // The hourglass over the whole program; every change of it goes through here.
    void setBusyCursor(bool busy);
    bool busyCursor() const { return m_busyCursor; }

    // Runs job on a worker thread with its progress (0..100) in the bar and the hourglass shown,
    // the window painting meanwhile; returns when it is done and rethrows what it threw. Opening
    // stays until openDone(); writing ends with the job.
    void run(Work kind, const Job &job);
    // Open is done: the reception's effects held meanwhile run, in order, then the window is idle.
    // Harmless when no file was chosen.
    void openDone();

    // The reception's progress in the bar, with the frames received of those expected once known.
    void showReceptionProgress(int percent, int framesReceived, int framesExpected);
    void resetProgress();

    // A reception thread, not started, reporting to effects (which it must outlive); started here
    // and deleted when it has ended.
    void startReception(std::unique_ptr<ReceptionEffects> effects, ReceptionThread *thread);
    // True from startReception() until the reception thread has ended.
    bool receptionRunning() const;
    // True while the running reception's effects still reach the window.
    bool receptionLive() const { return m_reception && m_receptionLive; }
    // The user stopped the reception (or closes the window): nothing more of it reaches the window.
    // The thread closes the port itself once its current read is over.
    void stopReception();
    // Returns once the running reception, if any, has ended.
    void waitForReceptionEnd();
    // On the window's thread: one effect of the running reception, run now, held while opening, or
    // dropped once the reception is stopped.
    void receptionEffect(std::function<void()> effect);

private:
    void receptionEnded(ReceptionThread *thread);

    QProgressBar *m_progress;
    Work m_work = Work::Idle;
    bool m_busyCursor = false;
    std::unique_ptr<ReceptionEffects> m_reception;
    QPointer<ReceptionThread> m_receptionThread;
    bool m_receptionLive = false;
    std::deque<std::function<void()>> m_held;
};

// Synchronisation's dialogs: once the user has chosen the file the hourglass shows while the
// action works, and goes for every box it shows after that.
class BusyOnceChosen : public UserPrompts {
public:
    BusyOnceChosen(UserPrompts &prompts, LongWorkOwner &work);

    void message(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    bool questionDefaultNo(const QString &text) override;
    Answer questionOrCancel(const QString &text) override;
    std::optional<QString> saveFile(const FileDialogSpec &spec) override;
    std::optional<QString> openFile(const FileDialogSpec &spec) override;

private:
    UserPrompts &m_prompts;
    LongWorkOwner &m_work;
    bool m_chosen = false;
};
