#pragma once

// Private to the main window's files: the window's side of a running reception.

#include "app/Main.h"
#include "app/PortComboBox.h"
#include "link/ReceptionView.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

// Contract: the reception thread calls these and blocks until the effect has run on the
// window's thread (a blocking queued call), so the protocol's order is the window's order and
// the raw log handed over stays valid while it is decoded. Only the window's thread may call
// stop(); after it, effects still queued run as no-ops. The window keeps this object alive until
// the thread has finished (receptionEnded), so a queued call never meets a destroyed adapter.
// The window's side of a reception. The reception thread calls it and waits while each effect
// runs on the window's thread, in the order the protocol makes them. Once the user has stopped
// the reception (or closed the window) the effects still queued are dropped, so nothing of a
// stopped reception reaches the window. While Open has the tables the effects are held, in
// order, and run once Open is done.
class TMainForm::Reception : public ReceptionView {
public:
    explicit Reception(TMainForm &window) : m_window(window) {}

    // Window thread only.
    void stop() { m_live = false; }
    bool live() const { return m_live; }

    void updateProgress(int percent, int received, int expected) override
    {
        run([percent, received, expected](TMainForm &w) {
            w.showProgress(percent, received, expected);
        });
    }
    void showReceiving() override
    {
        run([](TMainForm &w) {
            w.ReadButton->setEnabled(false);
            w.CancelButton->setEnabled(true);
        });
    }
    void showIdleButtons() override
    {
        run([](TMainForm &w) {
            w.ReadButton->setEnabled(true);
            w.CancelButton->setEnabled(false);
            w.PageControl1->tabBar()->setEnabled(true);
        });
    }
    void enableSelectors() override
    {
        run([](TMainForm &w) {
            w.PortNumber->setEnabled(true);
            w.Speed->setEnabled(true);
        });
    }
    void restoreCursor() override
    {
        run([](TMainForm &w) {
            w.setBusyCursor(false);
            w.update();
        });
    }
    void showStatus(const QString &text) override
    {
        run([text](TMainForm &w) { w.setStatus(text); });
    }
    void showMessage(const QString &text) override
    {
        run([text](TMainForm &w) { w.m_prompts.message(text); });
    }
    void handOverLog(const QByteArray &rawLog, int receivedRecords) override
    {
        run([rawLog, receivedRecords](TMainForm &w) {
            w.decodeReceivedLog(rawLog, receivedRecords);
        });
    }

private:
    template <typename Effect> void run(Effect effect)
    {
        auto onWindow = [this, effect] {
            if (!m_live)
                return;
            if (m_window.m_opening)
                m_window.m_heldReception.push_back(effect);
            else
                effect(m_window);
        };
        if (QThread::currentThread() == m_window.thread())
            onWindow();
        else
            QMetaObject::invokeMethod(&m_window, onWindow, Qt::BlockingQueuedConnection);
    }

    TMainForm &m_window;
    bool m_live = true;
};
