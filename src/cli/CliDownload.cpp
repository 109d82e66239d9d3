#include "cli/Cli.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LineList.h"
#include "files/LogFile.h"
#include "files/SaveDialog.h"
#include "link/NetworkBytePort.h"
#include "link/PortNames.h"
#include "link/ReceptionThread.h"
#include "link/ReceptionView.h"
#include "link/WireTrace.h"
#include "sim/PortFactory.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const char16_t Usage[] =
    u"Использование: sobytex-lk-cli download --port УСТРОЙСТВО|comN|sim|tcp://УЗЕЛ:ПОРТ|\n"
    u"                                              rfc2217://УЗЕЛ:ПОРТ [--speed 1200|4800]\n"
    u"                                       --out ФАЙЛ.mes [--raw ФАЙЛ.bin]\n"
    u"                                       [--report doc|txt|none] [--time-limit СЕКУНДЫ]\n"
    u"                                       [--trace ФАЙЛ] [--overwrite]\n"
    u"\n"
    u"Считывает журнал с прибора, как кнопка «Считать журнал», и записывает его как\n"
    u"«Сохранить всё»: файл журнала .mes и рядом текстовый отчет.\n"
    u"\n"
    u"  --port       /dev/ttyUSB0 и т. п., comN (порт N, в Linux по карте портов ports.ini,\n"
    u"               иначе /dev/ttyS(N-1)), sim - встроенный имитатор прибора, или сервер\n"
    u"               последовательного порта в сети: tcp://УЗЕЛ:ПОРТ (без протокола) или\n"
    u"               rfc2217://УЗЕЛ:ПОРТ (Telnet, RFC 2217: скорость и 8N1 задает программа).\n"
    u"               Сетевое соединение не шифруется: только в локальной сети или через VPN\n"
    u"  --speed      скорость порта (по умолчанию 1200)\n"
    u"  --out        файл журнала\n"
    u"  --raw        записать еще и сырой журнал (17000 байт)\n"
    u"  --report     вид отчета; по умолчанию из Settings.set в рабочей папке; none - без отчета\n"
    u"  --time-limit наибольшая длительность приема в секундах (по умолчанию 600); по ее\n"
    u"               истечении прием останавливается и записывается то, что получено\n"
    u"  --trace      записать в ФАЙЛ обмен с прибором: каждый байт в обе стороны со временем\n"
    u"               от начала, строка на посылку (время в секундах, < от прибора, > к прибору,\n"
    u"               байты в шестнадцатеричном виде); пишется и при неудачном приеме\n"
    u"  --overwrite  заменить файлы журнала, отчета и сырого журнала, если они уже есть;\n"
    u"               без него существующий файл не заменяется и прием не начинается\n"
    u"\n"
    u"Все файлы (папка, имя, длина пути, права, один файл дважды, существующий файл)\n"
    u"проверяются до открытия порта. Если после приема один из файлов записать не удалось,\n"
    u"остальные все равно записываются, а в конце сказано, что записано.\n"
    u"Ход приема и сообщения - в stderr.\n"
    u"Коды выхода: 0 журнал получен и записан, 3 получен не полностью (записан), 1 нет ответа,\n"
    u"ошибка, файл уже существует (без --overwrite) или не записан один из файлов,\n"
    u"2 неверный вызов.\n";

// The longest transfer, 141 frames of 133 bytes at 1200 baud with their acknowledgements, takes
// about 160 s; a line that keeps sending bad frames would hold the reception for ever.
constexpr int DefaultTimeLimitSeconds = 600;
constexpr int MaxTimeLimitSeconds = 86400;

int usageError(const QString &text)
{
    printErr(text);
    std::fputs(QString::fromUtf16(Usage).toUtf8().constData(), stderr);
    return ExitUsage;
}

// The reception on a terminal: a progress bar and the texts, as they come, on stderr.
class TerminalView : public ReceptionView {
public:
    QByteArray rawLog;
    int receivedRecords = 0;
    bool handedOver = false;

    ~TerminalView() override { endBar(); }

    // Ends the progress bar's line, so that what follows starts on a line of its own.
    void endBar()
    {
        if (m_barShown)
            std::fputs("\n", stderr);
        m_barShown = false;
        m_percent = -1;
    }

    void progress(int percent, int, int) override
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
    void status(const QString &text) override
    {
        endBar();
        printErr(text);
    }
    void message(const QString &text) override
    {
        endBar();
        printErr(text);
    }
    void logReceived(const QByteArray &raw, int received) override
    {
        rawLog = raw;
        receivedRecords = received;
        handedOver = true;
    }

private:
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
    const std::optional<QString> rawOption = takeOption(args, u"--raw"_s, &missingValue);
    const std::optional<QString> reportOption = takeOption(args, u"--report"_s, &missingValue);
    const std::optional<QString> limitOption = takeOption(args, u"--time-limit"_s, &missingValue);
    const std::optional<QString> tracePath = takeOption(args, u"--trace"_s, &missingValue);
    const bool overwrite = takeFlag(args, u"--overwrite"_s);
    if (missingValue)
        return usageError(u"У параметра не указано значение."_s);
    if (!args.isEmpty())
        return usageError(u"Неизвестный параметр «%1»."_s.arg(args.first()));
    if (!port || port->isEmpty())
        return usageError(u"Не указан порт --port."_s);
    if (!out || out->isEmpty())
        return usageError(u"Не указан файл журнала --out."_s);
    if (rawOption && rawOption->isEmpty())
        return usageError(u"Не указан файл сырого журнала --raw."_s);
    int baud = 1200;
    if (speed) {
        if (*speed != u"1200"_s && *speed != u"4800"_s)
            return usageError(u"Скорость может быть 1200 или 4800."_s);
        baud = speed->toInt();
    }
    int limitSeconds = DefaultTimeLimitSeconds;
    if (limitOption) {
        bool ok = false;
        limitSeconds = limitOption->toInt(&ok);
        if (!ok || limitSeconds < 1 || limitSeconds > MaxTimeLimitSeconds)
            return usageError(u"--time-limit: нужно целое число секунд от 1 до %1, а не «%2»."_s
                                  .arg(MaxTimeLimitSeconds)
                                  .arg(*limitOption));
    }
    if (reportOption && reportOption->isEmpty())
        return usageError(u"Не указан вид отчета."_s);
    const std::optional<ReportChoice> choice = reportChoice(reportOption.value_or(QString()));
    if (!choice)
        return usageError(
            u"Неизвестный вид отчета «%1»: возможны doc, txt, none."_s.arg(*reportOption));

    // Named by its full path, as the window's save dialog names it (the report's title too).
    const QString logPath = QFileInfo(*out).absoluteFilePath();
    const std::optional<QString> rawPath =
        rawOption ? std::optional(QFileInfo(*rawOption).absoluteFilePath()) : std::nullopt;
    const std::optional<QString> reportPath = reportBeside(logPath, *choice);
    if (!reportPath)
        return ExitFailure;
    QList<CommandFile> outputs{{CommandFile::Output, u"файл журнала --out"_s, logPath}};
    if (!reportPath->isEmpty())
        outputs.append({CommandFile::Report, u"отчет к --out"_s, *reportPath});
    if (rawPath)
        outputs.append({CommandFile::Output, u"сырой журнал --raw"_s, *rawPath});
    if (!filesAreDistinct(outputs))
        return ExitFailure;
    // A panel's log may no longer be on the panel: a file that is there is never replaced
    // unasked, and that is found out before the port opens.
    const auto notStarted = [] {
        printErr(u"Прием не начат: порт не открывался, ничего не записано."_s);
        return ExitFailure;
    };
    if (!overwrite) {
        bool anyExists = false;
        for (const CommandFile &file : std::as_const(outputs)) {
            if (ExistingFiles({file.path}).isEmpty())
                continue;
            anyExists = true;
            QString role = file.role;
            role[0] = role[0].toUpper();
            printErr(u"%1 «%2» уже существует."_s.arg(role, ShownPath(file.path)));
        }
        if (anyExists) {
            printErr(u"download не заменяет существующие файлы: в них может быть журнал, которого "
                     u"в приборе уже нет. Укажите другое имя файла или добавьте --overwrite, "
                     u"чтобы заменить их."_s);
            return notStarted();
        }
    }
    // A transfer takes minutes: every output must have somewhere to go before the port opens.
    try {
        for (const CommandFile &file : std::as_const(outputs))
            CheckCanWrite(file.path);
    } catch (const ActionError &e) {
        printErr(e.message());
        return notStarted();
    }

    PortEntry entry;
    if (*port == u"sim"_s) {
        entry.kind = PortEntry::Kind::Simulated;
    } else if (IsNetworkPortName(*port)) {
        const std::optional<NetworkAddress> address = NetworkAddress::parse(*port);
        if (!address) {
            return usageError(u"Неверный сетевой порт --port %1: нужен tcp://УЗЕЛ:ПОРТ или "
                              u"rfc2217://УЗЕЛ:ПОРТ, порт от 1 до 65535."_s.arg(*port));
        }
        entry.kind = PortEntry::Kind::Network;
        entry.device = address->text();
    } else {
        entry.kind = PortEntry::Kind::Device;
        const std::optional<int> number = ParseComName(*port);
        entry.device = number ? ComDevice(*number) : *port;
    }

    // The reception runs right here: this thread opens the port, uses it and closes it.
    TerminalView view;
    std::unique_ptr<BytePort> line = CreateBytePort(entry, baud, false);
    if (tracePath) {
        const QString settings =
            u"%1 %2 8N1"_s.arg(entry.device.isEmpty() ? *port : entry.device).arg(baud);
        auto tracing = std::make_unique<TracingPort>(std::move(line), *tracePath, settings);
        if (!tracing->traceError().isEmpty()) {
            printErr(tracing->traceError());
            return notStarted();
        }
        line = std::move(tracing);
    }
    ReceptionThread reception(std::move(line), view);
    reception.setTimeLimit(qint64(limitSeconds) * 1000);
    reception.receive();
    view.endBar();
    const ReceptionThread::End end = reception.end();
    QByteArray raw = view.rawLog;
    int records = view.receivedRecords;
    if (reception.timeLimitReached()) {
        printErr(u"Прием остановлен: за %1 с (--time-limit) журнал не получен полностью, линия "
                 u"передает искаженные кадры или помехи. Проверьте кабель и прибор и повторите "
                 u"прием."_s.arg(limitSeconds));
        if (reception.framesReceived() == 0) {
            printErr(u"От прибора не получено ни одного кадра: ничего не записано."_s);
            return ExitFailure;
        }
        printErr(u"Записывается то, что получено: кадров %1."_s.arg(reception.framesReceived()));
        raw = reception.keptLog();
        records = reception.keptRecords();
    } else if (!view.handedOver) {
        return ExitFailure;
    }

    // Each output is written even when another one fails; the end says which are on disk.
    QStringList written;
    QStringList notWritten;
    const auto named = [](const QString &what, const QString &path) {
        return u"%1 «%2»"_s.arg(what, ShownPath(path));
    };
    if (rawPath) {
        try {
            WriteBytes(*rawPath, raw);
            written << named(u"сырой журнал"_s, *rawPath);
        } catch (const ActionError &e) {
            printErr(e.message());
            notWritten << named(u"сырой журнал"_s, *rawPath);
        }
    }
    EventTable events;
    const DecodeOutcome outcome = DecodeRawLog(events, raw, records);
    if (!outcome.message.isEmpty())
        printErr(outcome.message);
    if (!outcome.status.isEmpty())
        printErr(outcome.status);
    if (!events.holdsEvents()) {
        printErr(u"Нет событий для записи!"_s);
        if (!written.isEmpty())
            printErr(u"Записано: %1."_s.arg(written.join(u", "_s)));
        return ExitFailure;
    }
    bool logWritten = false;
    bool reportWritten = false;
    try {
        if (choice->write) {
            SaveTableWithReport(events, logPath, choice->asDoc, ReportVariant::SaveAll,
                                [&logWritten] { logWritten = true; });
            reportWritten = true;
        } else {
            WriteLineList(logPath, LogLinesFromTable(events));
            logWritten = true;
        }
    } catch (const ActionError &e) {
        printErr(e.message());
    }
    (logWritten ? written : notWritten) << named(u"файл журнала"_s, logPath);
    if (reportWritten)
        written << named(u"отчет"_s, *reportPath);
    else if (choice->write)
        notWritten << named(u"отчет"_s, *reportPath) +
                          (logWritten ? QString() : u" (он пишется только вслед за журналом)"_s);

    if (!notWritten.isEmpty()) {
        printErr(u"Записано: %1. Не записано: %2."_s.arg(
            written.isEmpty() ? u"ничего"_s : written.join(u", "_s), notWritten.join(u", "_s)));
        return ExitFailure;
    }
    if (choice->write)
        printErr(u"Журнал записан в файл %1, отчет - в файл %2."_s.arg(ShownPath(logPath),
                                                                       ShownPath(*reportPath)));
    else
        printErr(u"Журнал записан в файл %1."_s.arg(ShownPath(logPath)));
    if (!outcome.complete)
        return ExitFailure;
    return end == ReceptionThread::End::Success ? ExitOk : ExitPartial;
}
