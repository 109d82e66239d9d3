#include "app/LongWork.h"

#include "app/ReceptionEffects.h"
#include "link/ReceptionThread.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QThread>

#include <exception>
#include <utility>

LongWorkOwner::LongWorkOwner(QProgressBar *progress, QObject *parent)
    : QObject(parent), m_progress(progress)
{
}

LongWorkOwner::~LongWorkOwner()
{
    // The window has stopped and awaited the reception while it was still whole.
    setBusyCursor(false);
}

void LongWorkOwner::setBusyCursor(bool busy)
{
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void LongWorkOwner::run(Work kind, const Job &job)
{
    // The actions that call this (Open, print, PDF, CSV, Excel) are plain functions shared with the
    // command-line tool that ask their questions before and after the work and wait for its
    // result; so the window waits here too, in a nested loop that lets it paint and the bar move
    // but keeps user input out until the work is done.
    m_work = kind;
    setBusyCursor(true);
    m_progress->setValue(0);
    std::exception_ptr failure;
    QProgressBar *const bar = m_progress;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            job([bar](int percent) {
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
    worker->wait(); // the loop also ends when the program quits
    m_progress->setValue(0);
    setBusyCursor(false);
    if (kind == Work::Writing)
        m_work = Work::Idle;
    if (failure)
        std::rethrow_exception(failure);
}

void LongWorkOwner::openDone()
{
    // Effects held until now may hold more back (a message box lets the reception go on): the
    // state stays opening until none is left.
    while (!m_held.empty()) {
        const std::function<void()> effect = std::move(m_held.front());
        m_held.pop_front();
        effect();
    }
    if (m_work == Work::Opening)
        m_work = Work::Idle;
}

void LongWorkOwner::showReceptionProgress(int percent, int framesReceived, int framesExpected)
{
    // The reception ends, however it ends, with the bar back at 0 and no text.
    const bool counting = percent > 0 && framesExpected > 0;
    m_progress->setTextVisible(counting);
    m_progress->setFormat(
        counting ? tr("%p % · кадры %1 из %2").arg(framesReceived).arg(framesExpected) : QString());
    m_progress->setValue(percent);
}

void LongWorkOwner::resetProgress()
{
    m_progress->setValue(0);
}

void LongWorkOwner::startReception(std::unique_ptr<ReceptionEffects> effects,
                                   ReceptionThread *thread)
{
    m_reception = std::move(effects);
    m_receptionLive = true;
    m_receptionThread = thread;
    connect(thread, &QThread::finished, this, [this, thread] { receptionEnded(thread); });
    thread->start(QThread::TimeCriticalPriority);
}

bool LongWorkOwner::receptionRunning() const
{
    return m_receptionThread && !m_receptionThread->isFinished();
}

void LongWorkOwner::stopReception()
{
    if (m_reception)
        m_receptionLive = false;
    m_held.clear();
    if (m_receptionThread)
        m_receptionThread->requestStop();
}

void LongWorkOwner::waitForReceptionEnd()
{
    // The reception's effects are calls the reception thread makes on the window's thread and
    // waits for; so the window keeps handling events (but user input) until the thread has ended,
    // for whoever needs the port closed before going on (a new reception, closing, destruction).
    if (ReceptionThread *thread = m_receptionThread) {
        QEventLoop loop;
        connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        if (thread->isRunning())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        receptionEnded(thread);
    }
}

void LongWorkOwner::receptionEffect(std::function<void()> effect)
{
    if (!m_receptionLive)
        return;
    if (m_work == Work::Opening)
        m_held.push_back(std::move(effect));
    else
        effect();
}

void LongWorkOwner::receptionEnded(ReceptionThread *thread)
{
    if (!thread || thread != m_receptionThread || !thread->isFinished())
        return;
    m_receptionThread = nullptr;
    m_reception.reset();
    m_receptionLive = false;
    thread->deleteLater();
}

// ---- Synchronisation's dialogs ----------------------------------------------------------

BusyOnceChosen::BusyOnceChosen(UserPrompts &prompts, LongWorkOwner &work)
    : m_prompts(prompts), m_work(work)
{
}

void BusyOnceChosen::message(const QString &text)
{
    m_work.setBusyCursor(false);
    m_prompts.message(text);
}

void BusyOnceChosen::error(const QString &text)
{
    m_work.setBusyCursor(false);
    m_prompts.error(text);
}

bool BusyOnceChosen::question(const QString &text)
{
    m_work.setBusyCursor(false);
    const bool yes = m_prompts.question(text);
    m_work.setBusyCursor(yes && m_chosen);
    return yes;
}

bool BusyOnceChosen::questionDefaultNo(const QString &text)
{
    m_work.setBusyCursor(false);
    const bool yes = m_prompts.questionDefaultNo(text);
    m_work.setBusyCursor(yes && m_chosen);
    return yes;
}

UserPrompts::Answer BusyOnceChosen::questionOrCancel(const QString &text)
{
    m_work.setBusyCursor(false);
    const Answer answer = m_prompts.questionOrCancel(text);
    m_work.setBusyCursor(answer == Answer::Yes && m_chosen);
    return answer;
}

std::optional<QString> BusyOnceChosen::saveFile(const FileDialogSpec &spec)
{
    std::optional<QString> path = m_prompts.saveFile(spec);
    m_chosen = path.has_value();
    m_work.setBusyCursor(m_chosen);
    return path;
}

std::optional<QString> BusyOnceChosen::openFile(const FileDialogSpec &spec)
{
    return m_prompts.openFile(spec);
}
