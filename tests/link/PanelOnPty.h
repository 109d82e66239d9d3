#pragma once

#include "sim/PanelSimulator.h"
#include "sim/PtyPanel.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// The simulated panel on a pseudo-terminal whose slave side the link names, serving one transfer
// on a thread of its own.
class PanelOnPty {
public:
    PanelOnPty(const QString &link, const QByteArray &raw, const PanelSimulator::Options &options)
        : m_simulator(raw, options)
    {
        QString error;
        m_pty = PtyPanel::create(link, &error);
        if (!m_pty)
            qFatal("%s", qPrintable(error));
    }
    ~PanelOnPty() { hangUp(); }

    // Serves until the transfer ends, or gives up after timeoutMs.
    void serve(int timeoutMs)
    {
        m_thread = std::thread([this, timeoutMs] {
            m_served = m_pty->serve(m_simulator, &m_stop, timeoutMs);
            m_done = true;
        });
    }
    // As finish, once serving has ended by itself or waitMs have passed: a server between the
    // program and the panel closes the line a while after the program has gone.
    bool finishWithin(int waitMs)
    {
        for (int waited = 0; waited < waitMs && !m_done; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return finish();
    }
    // Any thread: stops serving; whether the transfer was served to its end.
    bool finish()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        return m_served;
    }
    // Any thread: stops serving and closes the pseudo-terminal, as when the USB adapter is
    // pulled out.
    void hangUp()
    {
        finish();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_pty.reset();
    }

    // After finish or hangUp.
    const PanelSimulator &simulator() const { return m_simulator; }
    // Before hangUp.
    const PtyPanel &pty() const { return *m_pty; }

private:
    PanelSimulator m_simulator;
    std::unique_ptr<PtyPanel> m_pty;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    bool m_served = false;
    std::mutex m_mutex;
};
