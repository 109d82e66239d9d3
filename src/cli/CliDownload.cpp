/*
 * Receives a log through a serial, network or simulated port and saves it as an event log, with an
 * optional report and raw copy. Options and output paths are checked before the reception starts,
 * because a transfer is slow and may not be repeatable. The reception then reports to a
 * TerminalView, which shows progress and keeps the received bytes. Those bytes, or what the
 * reception kept when the time limit ended it, are written raw if asked, decoded into an
 * EventTable and saved. The exit code combines the results of writing, decoding and reception, in
 * that order.
 */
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

// The Russian text is itself the key by which Cli::tr finds a translation, so an edit here also
// needs the translations updated.
const char Usage[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli download --port УСТРОЙСТВО|comN|sim|tcp://УЗЕЛ:ПОРТ|\n"
    "                                              rfc2217://УЗЕЛ:ПОРТ [--speed 1200|4800]\n"
    "                                       --out ФАЙЛ.mes [--raw ФАЙЛ.bin]\n"
    "                                       [--report doc|txt|none] [--time-limit СЕКУНДЫ]\n"
    "                                       [--trace ФАЙЛ] [--overwrite]\n"
    "\n"
    "Считывает журнал с прибора, как кнопка «Считать журнал», и записывает его как\n"
    "«Сохранить всё»: файл журнала .mes и рядом текстовый отчет.\n"
    "\n"
    "  --port       /dev/ttyUSB0 и т. п., comN (порт N, в Linux по карте портов ports.ini,\n"
    "               иначе /dev/ttyS(N-1)), sim - встроенный имитатор прибора, или сервер\n"
    "               последовательного порта в сети: tcp://УЗЕЛ:ПОРТ (без протокола) или\n"
    "               rfc2217://УЗЕЛ:ПОРТ (Telnet, RFC 2217: скорость и 8N1 задает программа).\n"
    "               Сетевое соединение не шифруется: только в локальной сети или через VPN\n"
    "  --speed      скорость порта (по умолчанию 1200)\n"
    "  --out        файл журнала\n"
    "  --raw        записать еще и сырой журнал (17000 байт)\n"
    "  --report     вид отчета; по умолчанию из Settings.set в рабочей папке; none - без отчета\n"
    "  --time-limit наибольшая длительность приема в секундах (по умолчанию 600); по ее\n"
    "               истечении прием останавливается и записывается то, что получено\n"
    "  --trace      записать в ФАЙЛ обмен с прибором: каждый байт в обе стороны со временем\n"
    "               от начала, строка на посылку (время в секундах, < от прибора, > к прибору,\n"
    "               байты в шестнадцатеричном виде); пишется и при неудачном приеме\n"
    "  --overwrite  заменить файлы журнала, отчета и сырого журнала, если они уже есть;\n"
    "               без него существующий файл не заменяется и прием не начинается\n"
    "\n"
    "Все файлы (папка, имя, длина пути, права, один файл дважды, существующий файл)\n"
    "проверяются до открытия порта. Если после приема один из файлов записать не удалось,\n"
    "остальные все равно записываются, а в конце сказано, что записано.\n"
    "Ход приема и сообщения - в stderr.\n"
    "Коды выхода: 0 журнал получен и записан, 3 получен не полностью (записан), 1 нет ответа,\n"
    "ошибка, файл уже существует (без --overwrite) или не записан один из файлов,\n"
    "2 неверный вызов.\n");

// The longest transfer, 141 frames of 133 bytes at 1200 baud with their acknowledgements, takes
// about 160 s; a line that keeps sending bad frames would hold the reception for ever.
constexpr int DefaultTimeLimitSeconds = 600;
// 24 hours, as 86400 / 3600 = 24.
constexpr int MaxTimeLimitSeconds = 86400;

// Puts the particular complaint above the general help and returns ExitUsage, so a failed check
// can return this call directly.
int usageError(const QString &text)
{
    printErr(text);
    return printUsage(Usage);
}

// The reception on a terminal: a progress bar and the texts, as they come, on stderr.
class TerminalView : public ReceptionView {
public:
    // Filled by logReceived and meaningful only once handedOver is true.
    QByteArray rawLog;
    int receivedRecords = 0;
    // Tells a log that was never delivered from one that was delivered, whatever its contents.
    bool handedOver = false;

    // Also ends the line when runDownload is left early or by an exception.
    ~TerminalView() override { endBar(); }

    // Ends the progress bar's line, so that what follows starts on a line of its own.
    void endBar()
    {
        if (m_barShown)
            std::fputs("\n", stderr);
        m_barShown = false;
        // No real percentage equals -1, so a bar started after a text is drawn even if its value
        // is the one shown last.
        m_percent = -1;
    }

    void progress(int percent, int, int) override
    {
        // A bar at 0 says nothing; it shows once frames arrive and goes when the texts come.
        if (percent == m_percent || (percent == 0 && !m_barShown))
            return;
        m_percent = percent;
        constexpr int Width = 30;
        // Integer division rounds down: 50 gives 15 of the 30 cells and 99 gives 29, so the bar is
        // full only at 100. Both repeat counts below stay non-negative only while percent is
        // within 0 to 100.
        const int filled = percent * Width / 100;
        // The carriage return goes back to the start of the line, and the padding to three digits
        // keeps the length constant, so each bar covers the previous one completely.
        const QByteArray bar = "\r[" + QByteArray(filled, '#') + QByteArray(Width - filled, '-') +
                               "] " + QByteArray::number(percent).rightJustified(3, ' ') + '%';
        std::fputs(bar.constData(), stderr);
        std::fflush(stderr);
        m_barShown = true;
    }
    void status(const QString &text) override
    {
        // Without this the text would continue on the bar's own line.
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
        // The data is only stored here; runDownload writes and decodes it after the reception has
        // returned.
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
    if (takeHelp(args))
        return printHelp(Usage);
    bool missingValue = false;
    // Each call takes the argument after the name, whatever it looks like. In "--port --speed
    // 1200" the port becomes "--speed", no speed is found, and the leftover "1200" is refused
    // below as unknown.
    const std::optional<QString> port = takeOption(args, u"--port"_s, &missingValue);
    const std::optional<QString> speed = takeOption(args, u"--speed"_s, &missingValue);
    const std::optional<QString> out = takeOption(args, u"--out"_s, &missingValue);
    const std::optional<QString> rawOption = takeOption(args, u"--raw"_s, &missingValue);
    const std::optional<QString> reportOption = takeOption(args, u"--report"_s, &missingValue);
    const std::optional<QString> limitOption = takeOption(args, u"--time-limit"_s, &missingValue);
    const std::optional<QString> tracePath = takeOption(args, u"--trace"_s, &missingValue);
    const bool overwrite = takeFlag(args, u"--overwrite"_s);
    // Tested before the leftovers because takeOption has already removed the name that lacked a
    // value, so this flag is the only trace of it.
    if (missingValue)
        return usageError(Cli::tr("У параметра не указано значение."));
    // Unlike decode, this command has no input file, so anything left over is an error.
    if (!args.isEmpty())
        return usageError(Cli::tr("Неизвестный параметр «%1».").arg(args.first()));
    if (!port || port->isEmpty())
        return usageError(Cli::tr("Не указан порт --port."));
    if (!out || out->isEmpty())
        return usageError(Cli::tr("Не указан файл журнала --out."));
    if (rawOption && rawOption->isEmpty())
        return usageError(Cli::tr("Не указан файл сырого журнала --raw."));
    int baud = 1200;
    if (speed) {
        // The text itself is compared, so "01200" is refused and the conversion below cannot fail.
        if (*speed != u"1200"_s && *speed != u"4800"_s)
            return usageError(Cli::tr("Скорость может быть 1200 или 4800."));
        baud = speed->toInt();
    }
    int limitSeconds = DefaultTimeLimitSeconds;
    if (limitOption) {
        bool ok = false;
        limitSeconds = limitOption->toInt(&ok);
        // toInt clears ok for text that is no whole number and for one too large for an int. In
        // the message the typed text is filled in last, so a "%1" inside it is not taken for a
        // placeholder.
        if (!ok || limitSeconds < 1 || limitSeconds > MaxTimeLimitSeconds)
            return usageError(
                Cli::tr("--time-limit: нужно целое число секунд от 1 до %1, а не «%2».")
                    .arg(MaxTimeLimitSeconds)
                    .arg(*limitOption));
    }
    // Refused here because reportChoice would read the empty value as a request for the type in
    // the settings.
    if (reportOption && reportOption->isEmpty())
        return usageError(Cli::tr("Не указан вид отчета."));
    const std::optional<ReportChoice> choice = reportChoice(reportOption.value_or(QString()));
    if (!choice)
        return usageError(
            Cli::tr("Неизвестный вид отчета «%1»: возможны doc, txt, none.").arg(*reportOption));

    // Named by its full path, as the window's save dialog names it (the report's title too).
    const QString logPath = QFileInfo(*out).absoluteFilePath();
    const std::optional<QString> rawPath =
        rawOption ? std::optional(QFileInfo(*rawOption).absoluteFilePath()) : std::nullopt;
    // Derived from the absolute log path, so the checks below and the closing messages name the
    // same report file.
    const std::optional<QString> reportPath = reportBeside(logPath, *choice);
    if (!reportPath)
        return ExitFailure;
    // This list drives the checks for distinct names, existing files and writability, so an output
    // added to the command belongs here too.
    QList<CommandFile> outputs{{CommandFile::Output, Cli::tr("файл журнала --out"), logPath}};
    if (!reportPath->isEmpty())
        outputs.append({CommandFile::Report, Cli::tr("отчет к --out"), *reportPath});
    if (rawPath)
        outputs.append({CommandFile::Output, Cli::tr("сырой журнал --raw"), *rawPath});
    if (!filesAreDistinct(outputs))
        return ExitFailure;
    // A panel's log may no longer be on the panel: a file that is there is never replaced
    // unasked, and that is found out before the port opens.
    const auto notStarted = [] {
        printErr(Cli::tr("Прием не начат: порт не открывался, ничего не записано."));
        return ExitFailure;
    };
    if (!overwrite) {
        // A flag rather than an early return, so that one run names every file in the way.
        bool anyExists = false;
        for (const CommandFile &file : std::as_const(outputs)) {
            if (ExistingFiles({file.path}).isEmpty())
                continue;
            anyExists = true;
            QString role = file.role;
            // Roles are worded for the middle of a sentence, as in filesAreDistinct, but open one
            // here. The index needs a role that is not empty.
            role[0] = role[0].toUpper();
            printErr(Cli::tr("%1 «%2» уже существует.").arg(role, ShownPath(file.path)));
        }
        if (anyExists) {
            printErr(Cli::tr(
                "download не заменяет существующие файлы: в них может быть журнал, которого "
                "в приборе уже нет. Укажите другое имя файла или добавьте --overwrite, "
                "чтобы заменить их."));
            return notStarted();
        }
    }
    // A transfer takes minutes: every output must have somewhere to go before the port opens.
    try {
        // The first file that cannot be written ends the loop by its exception, so only that one
        // is reported.
        for (const CommandFile &file : std::as_const(outputs))
            CheckCanWrite(file.path);
    } catch (const ActionError &e) {
        printErr(e.message());
        return notStarted();
    }

    PortEntry entry;
    if (*port == u"sim"_s) {
        // The device stays empty for the simulator, which is why the trace heading below falls
        // back to the port name as typed.
        entry.kind = PortEntry::Kind::Simulated;
    } else if (IsNetworkPortName(*port)) {
        const std::optional<NetworkAddress> address = NetworkAddress::parse(*port);
        if (!address) {
            return usageError(Cli::tr("Неверный сетевой порт --port %1: нужен tcp://УЗЕЛ:ПОРТ или "
                                      "rfc2217://УЗЕЛ:ПОРТ, порт от 1 до 65535.")
                                  .arg(*port));
        }
        entry.kind = PortEntry::Kind::Network;
        // The address goes on in the form that the parser gives back, not as it was typed.
        entry.device = address->text();
    } else {
        entry.kind = PortEntry::Kind::Device;
        // A name that is not of the comN kind is passed on unchanged as a device path.
        const std::optional<int> number = ParseComName(*port);
        entry.device = number ? ComDevice(*number) : *port;
    }

    // The reception runs right here: this thread opens the port, uses it and closes it.
    TerminalView view;
    std::unique_ptr<BytePort> line = CreateBytePort(entry, baud, false);
    if (tracePath) {
        // For the simulator at the default speed this gives "sim 1200 8N1".
        const QString settings =
            u"%1 %2 8N1"_s.arg(entry.device.isEmpty() ? *port : entry.device).arg(baud);
        auto tracing = std::make_unique<TracingPort>(std::move(line), *tracePath, settings);
        // Asked before the wrapper is moved into line, whose BytePort type is all that the
        // reception sees. A trace that cannot be kept stops the command here, before any
        // reception.
        if (!tracing->traceError().isEmpty()) {
            printErr(tracing->traceError());
            return notStarted();
        }
        line = std::move(tracing);
    }
    // The reception takes over the port but only uses the view. The view is declared earlier and
    // so is destroyed later, which keeps it alive for as long as the reception may call it.
    ReceptionThread reception(std::move(line), view);
    // The limit is passed in milliseconds: the default 600 s becomes 600000.
    reception.setTimeLimit(qint64(limitSeconds) * 1000);
    reception.receive();
    // The last report may have been a percentage with no text after it, which would leave the
    // bar's line open.
    view.endBar();
    const ReceptionThread::End end = reception.end();
    QByteArray raw = view.rawLog;
    int records = view.receivedRecords;
    // This case is tested before handedOver because a reception cut off by the limit is still
    // worth saving. Its bytes and record count then come from the reception itself and replace
    // those of the view; with no frame at all there is nothing to save.
    if (reception.timeLimitReached()) {
        printErr(
            Cli::tr("Прием остановлен: за %1 с (--time-limit) журнал не получен полностью, линия "
                    "передает искаженные кадры или помехи. Проверьте кабель и прибор и повторите "
                    "прием.")
                .arg(limitSeconds));
        if (reception.framesReceived() == 0) {
            printErr(Cli::tr("От прибора не получено ни одного кадра: ничего не записано."));
            return ExitFailure;
        }
        printErr(
            Cli::tr("Записывается то, что получено: кадров %1.").arg(reception.framesReceived()));
        raw = reception.keptLog();
        records = reception.keptRecords();
    } else if (!view.handedOver) {
        // Without a log there is nothing to decode, so no output has been touched at this point.
        return ExitFailure;
    }

    // Each output is written even when another one fails; the end says which are on disk.
    QStringList written;
    QStringList notWritten;
    const auto named = [](const QString &what, const QString &path) {
        return Cli::tr("%1 «%2»").arg(what, ShownPath(path));
    };
    // The raw bytes go first, before decoding, so they are on disk even if no events can be made
    // of them.
    if (rawPath) {
        try {
            WriteBytes(*rawPath, raw);
            written << named(Cli::tr("сырой журнал"), *rawPath);
        } catch (const ActionError &e) {
            printErr(e.message());
            // The failure is noted rather than returned, so the event log and the report still get
            // their turn.
            notWritten << named(Cli::tr("сырой журнал"), *rawPath);
        }
    }
    EventTable events;
    const DecodeOutcome outcome = DecodeRawLog(events, raw, records);
    // As in decode, these texts do not end the command; outcome.complete is looked at only after
    // the files have been dealt with.
    if (!outcome.message.isEmpty())
        printErr(outcome.message);
    if (!outcome.status.isEmpty())
        printErr(outcome.status);
    if (!events.holdsEvents()) {
        printErr(Cli::tr("Нет событий для записи!"));
        // Only the raw copy can be listed here, since the event log and the report are not
        // attempted for an empty table.
        if (!written.isEmpty())
            printErr(Cli::tr("Записано: %1.").arg(written.join(u", "_s)));
        return ExitFailure;
    }
    // Two flags, because saving with a report can fail halfway. If the callback has run and an
    // exception follows, the log counts as written and the report does not.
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
    (logWritten ? written : notWritten) << named(Cli::tr("файл журнала"), logPath);
    // With --report none the report enters neither list. If the log itself failed, the report is
    // listed as not written, with a note that it depends on the log.
    if (reportWritten)
        written << named(Cli::tr("отчет"), *reportPath);
    else if (choice->write)
        notWritten << named(Cli::tr("отчет"), *reportPath) +
                          (logWritten ? QString()
                                      : Cli::tr(" (он пишется только вслед за журналом)"));

    // One failed output is enough for ExitFailure, even if the event log was saved: with only the
    // report failing, the message lists the log as written and the report as not.
    if (!notWritten.isEmpty()) {
        printErr(Cli::tr("Записано: %1. Не записано: %2.")
                     .arg(written.isEmpty() ? Cli::tr("ничего") : written.join(u", "_s),
                          notWritten.join(u", "_s)));
        return ExitFailure;
    }
    if (choice->write)
        printErr(Cli::tr("Журнал записан в файл %1, отчет - в файл %2.")
                     .arg(ShownPath(logPath), ShownPath(*reportPath)));
    else
        printErr(Cli::tr("Журнал записан в файл %1.").arg(ShownPath(logPath)));
    // An incomplete decoding outranks a partial reception, so ExitPartial means that all requested
    // outputs were written and decoded completely, but the reception did not end in Success.
    if (!outcome.complete)
        return ExitFailure;
    return end == ReceptionThread::End::Success ? ExitOk : ExitPartial;
}
