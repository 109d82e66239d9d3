#pragma once

// Private to the main window's files: the window's side of a running reception.

#include "app/LongWork.h"
#include "app/Main.h"
#include "app/PortComboBox.h"
#include "app/ReceptionEffects.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

// The window's side of a reception. The reception thread reports through view(), which turns
// each event into the window's effects; each effect runs on the window's thread while the
// reception waits (a blocking queued call), so the protocol's order is the window's order and the
// raw log handed over stays valid while it is decoded. LongWorkOwner decides what becomes of each
// effect: run at once, held while Open has the tables, or dropped once the user has stopped the
// reception (or closed the window). LongWorkOwner keeps this object alive until the thread has
// ended, so a queued call never meets a destroyed adapter; a held effect needs only the window.
class MainWindow::Reception : public ReceptionEffects {
public:
    explicit Reception(MainWindow &window) : m_window(window) {}

    // What the reception thread reports to.
    ReceptionView &view() { return m_view; }

    void showProgress(int percent, int received, int expected) override
    {
        run([percent, received, expected](MainWindow &w) {
            w.m_longWork->showReceptionProgress(percent, received, expected);
        });
    }
    void showReceiving() override
    {
        run([](MainWindow &w) {
            w.ReadButton->setEnabled(false);
            w.CancelButton->setEnabled(true);
        });
    }
    void showIdleButtons() override
    {
        run([](MainWindow &w) {
            w.ReadButton->setEnabled(true);
            w.CancelButton->setEnabled(false);
            w.m_tabs->tabBar()->setEnabled(true);
        });
    }
    void enableSelectors() override
    {
        run([](MainWindow &w) {
            w.PortNumber->setEnabled(true);
            w.Speed->setEnabled(true);
        });
    }
    void restoreCursor() override
    {
        run([](MainWindow &w) {
            w.m_longWork->setBusyCursor(false);
            w.update();
        });
    }
    void showStatus(const QString &text) override
    {
        run([text](MainWindow &w) { w.setStatus(text); });
    }
    void showMessage(const QString &text) override
    {
        run([text](MainWindow &w) { w.m_prompts.message(text); });
    }
    void decodeLog(const QByteArray &rawLog, int receivedRecords) override
    {
        run([rawLog, receivedRecords](MainWindow &w) {
            w.decodeReceivedLog(rawLog, receivedRecords);
        });
    }

private:
    template <typename Effect> void run(Effect effect)
    {
        MainWindow &window = m_window;
        auto onWindow = [&window, effect] {
            window.m_longWork->receptionEffect([&window, effect] { effect(window); });
        };
        if (QThread::currentThread() == m_window.thread())
            onWindow();
        else
            QMetaObject::invokeMethod(&m_window, onWindow, Qt::BlockingQueuedConnection);
    }

    MainWindow &m_window;
    WindowReceptionView m_view{*this};
};
