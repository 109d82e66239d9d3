/*
 * Runs a reception against a scripted port and compares the complete sequence of what it did with
 * a fixed list. The port and the recording effects append to one shared string list, so a single
 * comparison covers the calls to the port, the calls to the window and how the two interleave. The
 * data rows differ in how many frames the port is given before receive() is called.
 */
#include "link/LinkFixtures.h"

#include "app/ReceptionEffects.h"

using namespace LinkFixtures;

namespace {

// The window's effects in the order they come, in the log the port also writes to.
class RecordingEffects : public ReceptionEffects {
public:
    explicit RecordingEffects(QStringList &log) : m_log(log) {}

    // Stays empty until decodeLog is called; the log line carries just the record count, so the
    // bytes are kept here for a separate check.
    QByteArray raw;

    // The two unnamed numbers are ignored, so the expected lists fix the percentage alone.
    void showProgress(int percent, int, int) override
    {
        m_log.append(u"progress %1"_s.arg(percent));
    }
    void showReceiving() override { m_log.append(u"receiving"_s); }
    void showIdleButtons() override { m_log.append(u"idle"_s); }
    void enableSelectors() override { m_log.append(u"selectors"_s); }
    void restoreCursor() override { m_log.append(u"cursor"_s); }
    void showStatus(const QString &text) override { m_log.append(u"status "_s + text); }
    void showMessage(const QString &text) override { m_log.append(u"message "_s + text); }
    void decodeLog(const QByteArray &rawLog, int receivedRecords) override
    {
        raw = rawLog;
        m_log.append(u"handover %1"_s.arg(receivedRecords));
    }

private:
    QStringList &m_log;
};

enum class Scenario { Success, Partial, NoAnswer };

} // namespace

// The macro specialises a Qt template and therefore stands at global scope, outside the unnamed
// namespace that holds the enum.
Q_DECLARE_METATYPE(Scenario)

// How a reception's events reach the window.
class TestWindowReception : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endPaths_data();
    void endPaths();
};

void TestWindowReception::endPaths_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("expected");

    const QStringList start{u"purge"_s, u"open"_s, u"progress 0"_s, u"receiving"_s,
                            u"status "_s + Receiving};
    // The handover comes last, after the port is closed and the cursor restored.
    QTest::newRow("success, N = 0")
        << Scenario::Success
        << start + QStringList{
                       u"idle"_s,
                       u"progress 100"_s,
                       u"progress 0"_s,
                       u"close"_s,
                       u"selectors"_s,
                       u"status Прием журнала событий успешно завершен. Количество событий 0."_s,
                       u"message Прием журнала событий успешно завершен. Всего 0 событий."_s,
                       u"cursor"_s,
                       u"handover 0"_s};
    // Two of four frames give 25 and 50 percent. The no-answer status and message still appear,
    // and the handover follows them with the records that did arrive.
    QTest::newRow("partial: 2 frames of 4") << Scenario::Partial
                                            << start + QStringList{u"progress 25"_s,
                                                                   u"progress 50"_s,
                                                                   u"idle"_s,
                                                                   u"progress 0"_s,
                                                                   u"close"_s,
                                                                   u"selectors"_s,
                                                                   u"cursor"_s,
                                                                   u"status "_s + NoAnswerStatus,
                                                                   u"message "_s + NoAnswerMessage,
                                                                   u"progress 0"_s,
                                                                   u"status "_s + PartialStatus,
                                                                   u"cursor"_s,
                                                                   u"handover 10"_s};
    // With no frame received there is no handover, so decodeLog is not called and the list ends at
    // the message.
    QTest::newRow("no answer") << Scenario::NoAnswer
                               << start + QStringList{u"idle"_s,
                                                      u"progress 0"_s,
                                                      u"close"_s,
                                                      u"selectors"_s,
                                                      u"cursor"_s,
                                                      u"status "_s + NoAnswerStatus,
                                                      u"message "_s + NoAnswerMessage};
}

void TestWindowReception::endPaths()
{
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, expected);

    // Declared before the effects, which keep a reference to it and must not outlive it.
    QStringList log;
    ScriptPort port(log);
    RecordingEffects effects(log);
    WindowReceptionView view(effects);
    const QByteArray raw = rawWithCount(scenario == Scenario::Partial ? 25 : 0);
    // Without an answer the port gets no frames at all.
    if (scenario != Scenario::NoAnswer)
        port.frames(raw, scenario == Scenario::Partial ? 2 : 1);

    ReceptionThread thread(port, view, 0);
    thread.receive();

    QCOMPARE(log, expected);
    checkPortUse(port);
    if (scenario == Scenario::Partial) {
        QCOMPARE(thread.end(), ReceptionThread::End::Partial);
        // What arrived is in place; the frames that never came read as zeros.
        QCOMPARE(effects.raw.first(240), raw.first(240));
        // The two frames fill the first 240 bytes. Comparing the rest with Size - 240 zeros also
        // fixes the total length.
        QCOMPARE(effects.raw.sliced(240), QByteArray(RawLog::Size - 240, '\0'));
    }
}

QTEST_APPLESS_MAIN(TestWindowReception)
#include "tst_window_reception.moc"
