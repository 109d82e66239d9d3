#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "files/LineList.h"
#include "files/LogFile.h"
#include "link/PortNames.h"
#include "link/ReceptionView.h"
#include "link/comunit.h"
#include "sim/PortFactory.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const char16_t Usage[] =
    u"Использование: sobytex-lk-cli download --port УСТРОЙСТВО|comN|sim [--speed 1200|4800]\n"
    u"                                       --out ФАЙЛ.mes [--raw ФАЙЛ.bin]\n"
    u"                                       [--report doc|txt|none]\n"
    u"\n"
    u"Считывает журнал с прибора, как кнопка «Считать журнал», и записывает его как\n"
    u"«Сохранить всё»: файл журнала .mes и рядом текстовый отчет.\n"
    u"\n"
    u"  --port       /dev/ttyUSB0 и т. п., comN (порт N, в Linux по карте портов ports.ini,\n"
    u"               иначе /dev/ttyS(N-1)) или sim - встроенный имитатор прибора\n"
    u"  --speed      скорость порта (по умолчанию 1200)\n"
    u"  --out        файл журнала\n"
    u"  --raw        записать еще и сырой журнал (17000 байт)\n"
    u"  --report     вид отчета; по умолчанию из Settings.set в рабочей папке; none - без отчета\n"
    u"\n"
    u"Ход приема и сообщения - в stderr.\n"
    u"Коды выхода: 0 журнал получен и записан, 3 получен не полностью (записан), 1 нет ответа\n"
    u"или ошибка, 2 неверный вызов.\n";

int usageError(const QString &text)
{
    printErr(text);
    std::fputs(QString::fromUtf16(Usage).toUtf8().constData(), stderr);
    return ExitUsage;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The reception on a terminal: a progress bar and the texts, as they come, on stderr.
class TerminalView : public ReceptionView {
public:
    QByteArray rawLog;
    int receivedRecords = 0;
    bool handedOver = false;

    ~TerminalView() override { endBar(); }

    void updateProgress(int percent) override
    {
        // A bar at 0 says nothing; it shows once frames arrive and goes when the texts come.
        if (percent == m_percent || (percent == 0 && !m_barShown))
            return;
        m_percent = percent;
        constexpr int Width = 30;
        const int filled = percent * Width / 100;
        const QByteArray bar = "\r[" + QByteArray(filled, '#') + QByteArray(Width - filled, '-') +
                               "] " + QByteArray::number(percent).rightJustified(3, ' ') + '%';
        std::fputs(bar.constData(), stderr);
        std::fflush(stderr);
        m_barShown = true;
    }
    void showReceiving() override {}
    void showIdleButtons() override {}
    void enableSelectors() override {}
    void restoreCursor() override {}
    void showStatus(const QString &text) override
    {
        endBar();
        printErr(text);
    }
    void showMessage(const QString &text) override
    {
        endBar();
        printErr(text);
    }
    void handOverLog(const QByteArray &raw, int received) override
    {
        rawLog = raw;
        receivedRecords = received;
        handedOver = true;
    }

private:
    void endBar()
    {
        if (m_barShown)
            std::fputs("\n", stderr);
        m_barShown = false;
        m_percent = -1;
    }

    int m_percent = -1;
    bool m_barShown = false;
};

} // namespace

int runDownload(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args)) {
        printOut(QString::fromUtf16(Usage));
        return ExitOk;
    }
    bool missingValue = false;
    const std::optional<QString> port = takeOption(args, u"--port"_s, &missingValue);
    const std::optional<QString> speed = takeOption(args, u"--speed"_s, &missingValue);
    const std::optional<QString> out = takeOption(args, u"--out"_s, &missingValue);
    const std::optional<QString> rawPath = takeOption(args, u"--raw"_s, &missingValue);
    const std::optional<QString> reportOption = takeOption(args, u"--report"_s, &missingValue);
    if (missingValue)
        return usageError(u"У параметра не указано значение."_s);
    if (!args.isEmpty())
        return usageError(u"Неизвестный параметр «%1»."_s.arg(args.first()));
    if (!port || port->isEmpty())
        return usageError(u"Не указан порт --port."_s);
    if (!out || out->isEmpty())
        return usageError(u"Не указан файл журнала --out."_s);
    int baud = 1200;
    if (speed) {
        if (*speed != u"1200"_s && *speed != u"4800"_s)
            return usageError(u"Скорость может быть 1200 или 4800."_s);
        baud = speed->toInt();
    }
    if (reportOption && reportOption->isEmpty())
        return usageError(u"Не указан вид отчета."_s);
    const std::optional<ReportChoice> choice = reportChoice(reportOption.value_or(QString()));
    if (!choice)
        return usageError(
            u"Неизвестный вид отчета «%1»: возможны doc, txt, none."_s.arg(*reportOption));

    PortEntry entry;
    if (*port == u"sim"_s) {
        entry.kind = PortEntry::Kind::Simulated;
    } else {
        entry.kind = PortEntry::Kind::Device;
        const std::optional<int> number = ParseComName(*port);
        entry.device = number ? ComDevice(*number) : *port;
    }

    // The reception runs right here: this thread opens the port, uses it and closes it.
    TerminalView view;
    TComThread reception(CreateBytePort(entry, baud, false), view);
    reception.Execute();
    const TComThread::End end = reception.end();
    if (!view.handedOver)
        return ExitFailure;

    try {
        if (rawPath)
            WriteBytes(*rawPath, view.rawLog);
        EventTable events;
        const DecodeOutcome outcome = DecodeRawLog(events, view.rawLog, view.receivedRecords);
        if (!outcome.message.isEmpty())
            printErr(outcome.message);
        if (!outcome.status.isEmpty())
            printErr(outcome.status);
        if (events.field(1, 1).isEmpty()) {
            printErr(u"Нет событий для записи!"_s);
            return ExitFailure;
        }
        // Named by its full path, as the window's save dialog names it (the report's title too).
        const QString logPath = QFileInfo(*out).absoluteFilePath();
        if (choice->write) {
            const QString report =
                SaveTableWithReport(events, logPath, choice->asDoc, ReportVariant::SaveAll);
            printErr(u"Журнал записан в файл %1, отчет - в файл %2."_s.arg(shown(logPath),
                                                                           shown(report)));
        } else {
            WriteLineList(logPath, LogLinesFromTable(events));
            printErr(u"Журнал записан в файл %1."_s.arg(shown(logPath)));
        }
        if (!outcome.complete)
            return ExitFailure;
    } catch (const ActionError &e) {
        printErr(e.message());
        return ExitFailure;
    }
    return end == TComThread::End::Success ? ExitOk : ExitPartial;
}
