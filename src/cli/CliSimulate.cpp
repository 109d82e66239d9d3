/*
 * Plays the device's end of a serial line, on a pseudo-terminal or a TCP port, and sends a journal
 * to the program that connects. runSimulate first checks the options and their combinations, then
 * prepares what is to be sent (a recorded trace, a raw log or a generated one), and only then
 * opens the line and prints READY. After that one PanelLine, the simulator or the trace player, is
 * served by whichever endpoint was opened. A signal handler shares a stop flag with that serving
 * loop, and the result of serving becomes the exit code.
 */
#include "cli/Cli.h"
#include "files/FileIo.h"

#include "decode/RawLog.h"
#include "link/WireTrace.h"
#include "sim/DemoLog.h"
#include "sim/NetworkPanel.h"
#include "sim/PanelSimulator.h"
#include "sim/PtyPanel.h"
#include "sim/TracePlayer.h"

#include <QFile>

#include <atomic>
#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const char Usage[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli simulate --link ПУТЬ | --listen АДРЕС:ПОРТ [--rfc2217]\n"
    "                                       [--raw ФАЙЛ | --events N --seed S | --replay ФАЙЛ]\n"
    "                                       [--pace] [--no-echo] [--speed 1200|4800]\n"
    "                                       [--silent-after K]\n"
    "\n"
    "Имитатор прибора на псевдотерминале (Linux) или за сетевым портом: создает ссылку ПУТЬ\n"
    "на псевдотерминал или ждет подключения, печатает \"READY устройство\" (\"READY "
    "адрес:порт\")\n"
    "и передает журнал один раз, как прибор.\n"
    "\n"
    "  --link ПУТЬ        ссылка, которую откроет программа как последовательный порт\n"
    "  --listen А:П       ждать подключения на адресе и порте TCP (порт 0 - любой свободный),\n"
    "                     как сервер последовательного порта: tcp://А:П в программе\n"
    "  --rfc2217          с --listen: Telnet с управлением портом (rfc2217://А:П в программе)\n"
    "  --replay ФАЙЛ      воспроизвести сторону прибора из записи обмена (download --trace)\n"
    "                     с ее временем, не отвечая на подтверждения\n"
    "  --raw ФАЙЛ         сырой журнал прибора (17000 байт); иначе демонстрационный журнал\n"
    "  --events N         событий в демонстрационном журнале (0..1400, по умолчанию 300)\n"
    "  --seed S           число, от которого зависит демонстрационный журнал\n"
    "  --pace             передавать с настоящей скоростью линии (10 бит на байт)\n"
    "  --speed 1200|4800  скорость линии для --pace (по умолчанию 4800)\n"
    "  --no-echo          не возвращать в линию принятые байты\n"
    "  --silent-after K   замолчать после подтверждения кадра K (обрыв связи)\n"
    "\n"
    "Код выхода 0, когда передача прошла (или оборвана по --silent-after), иначе 1.\n");

// Written by the signal handler and read through a pointer by serve(). It is atomic because the
// signal can arrive between any two instructions.
std::atomic<bool> g_stop{false};

// Has C linkage as a handler for std::signal, and only stores the flag: printing or allocating
// memory is not allowed inside a signal handler.
extern "C" void requestStop(int)
{
    g_stop.store(true);
}

// Returns the exit code so that a check can report its problem and leave runSimulate in one
// statement.
int usageError(const QString &text)
{
    printErr(text);
    printErr(Cli::tr(Usage));
    return ExitUsage;
}

// Reads a whole number within low..high, both ends included, or gives nullopt. With limits 0 and
// 1400, "0" and "1400" pass while "1401", "12x" and an empty text do not. The text must hold a
// value, since it is read without a test; both callers make sure of that first.
std::optional<int> number(const std::optional<QString> &text, int low, int high)
{
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int runSimulate(const QStringList &arguments)
{
    QStringList args = arguments;
    if (takeHelp(args)) {
        printOut(Cli::tr(Usage));
        return ExitOk;
    }
    bool missingValue = false;
    // The calls share one missingValue flag, which is tested once after the last of them. Each
    // option has to be taken before the check for leftovers, or it would be reported as unknown.
    const std::optional<QString> link = takeOption(args, u"--link"_s, &missingValue);
    const std::optional<QString> rawPath = takeOption(args, u"--raw"_s, &missingValue);
    const std::optional<QString> events = takeOption(args, u"--events"_s, &missingValue);
    const std::optional<QString> seed = takeOption(args, u"--seed"_s, &missingValue);
    const std::optional<QString> speed = takeOption(args, u"--speed"_s, &missingValue);
    const std::optional<QString> silentAfter = takeOption(args, u"--silent-after"_s, &missingValue);
    const std::optional<QString> listen = takeOption(args, u"--listen"_s, &missingValue);
    const std::optional<QString> replayPath = takeOption(args, u"--replay"_s, &missingValue);
    const bool rfc2217 = takeFlag(args, u"--rfc2217"_s);
    const bool pace = takeFlag(args, u"--pace"_s);
    const bool noEcho = takeFlag(args, u"--no-echo"_s);
    if (missingValue)
        return usageError(Cli::tr("У параметра не указано значение."));
    if (!args.isEmpty())
        return usageError(Cli::tr("Неизвестный параметр «%1».").arg(args.first()));
    // Together with the next check this leaves exactly one of link and listen set. The code that
    // opens the endpoint relies on it: without link it reads listenAt untested.
    if (!link && !listen)
        return usageError(Cli::tr("Не указан путь --link или адрес --listen."));
    if (link && listen)
        return usageError(Cli::tr("--link нельзя сочетать с --listen."));
    if (rfc2217 && !listen)
        return usageError(Cli::tr("--rfc2217 действует только с --listen."));
    if (rawPath && (events || seed))
        return usageError(Cli::tr("--raw нельзя сочетать с --events и --seed."));
    if (replayPath && (rawPath || events || seed || silentAfter))
        return usageError(
            Cli::tr("--replay нельзя сочетать с --raw, --events, --seed и --silent-after."));
    // A failure and not a usage error: the call is well formed, but this system cannot carry it
    // out.
    if (link && !PtyPanel::available()) {
        printErr(PtyPanel::unavailableText());
        return ExitFailure;
    }
    std::optional<std::pair<QString, quint16>> listenAt;
    if (listen) {
        // Splits at the last colon, so an address may contain colons itself: "::1:7411" gives
        // "::1" and 7411. An empty address, as in ":7411", puts the colon at 0 and leaves ok
        // false. The range is checked before the cast to quint16, which would turn 65536 into 0.
        const qsizetype colon = listen->lastIndexOf(u':');
        bool ok = false;
        const uint port = colon > 0 ? listen->mid(colon + 1).toUInt(&ok) : 0;
        if (!ok || port > 65535)
            return usageError(Cli::tr("--listen: нужен АДРЕС:ПОРТ, например 127.0.0.1:7411."));
        listenAt = {listen->first(colon), quint16(port)};
    }

    PanelSimulator::Options options;
    options.pace = pace;
    options.echo = !noEcho;
    // The program opens the port, pauses and purges it before it listens.
    options.leadInUs = 500'000;
    // Without the echo the read after the last acknowledgement byte would take the next frame's
    // first byte; the panel waits past it.
    if (noEcho)
        options.frameGapUs = 300'000;
    // Compared as text, so only these two spellings pass and the conversion below cannot fail;
    // "04800" is refused.
    if (speed) {
        if (*speed != u"1200"_s && *speed != u"4800"_s)
            return usageError(Cli::tr("Скорость может быть 1200 или 4800."));
        options.baud = speed->toInt();
    }
    if (silentAfter) {
        const std::optional<int> k = number(silentAfter, 0, RawLog::MaxPayloads);
        if (!k)
            return usageError(Cli::tr("--silent-after: номер кадра от 0 до 141."));
        options.silentAfter = *k;
    }

    // The link path counts as an output and must not be the raw log that is about to be read, so
    // this is settled before the link is created.
    if (rawPath && link &&
        !filesAreDistinct({{CommandFile::Input, Cli::tr("сырой журнал --raw"), *rawPath},
                           {CommandFile::Output, Cli::tr("ссылка --link"), *link}}))
        return ExitFailure;

    // Stays null without --replay. The code below uses that as the switch between playing a trace
    // and simulating the device.
    std::unique_ptr<PanelLine> replay;
    if (replayPath) {
        QFile file(*replayPath);
        if (!file.open(QIODevice::ReadOnly)) {
            printErr(Cli::tr("Не удалось открыть запись обмена %1: %2.")
                         .arg(*replayPath, SystemReason(file.errorString())));
            return ExitFailure;
        }
        // A trace is text of a few hundred kilobytes; more is no trace of one transfer.
        constexpr qint64 MaxTrace = 64 * 1024 * 1024;
        QString error;
        // At most 64 * 1024 * 1024 = 67108864 bytes are read, which bounds the memory a wrongly
        // chosen file can take.
        const QByteArray text = file.read(MaxTrace);
        const std::optional<QList<WireTrace::Burst>> bursts = WireTrace::parse(text, &error);
        if (!bursts) {
            printErr(Cli::tr("Запись обмена %1 не читается: %2.").arg(*replayPath, error));
            return ExitFailure;
        }
        // The player gets 0 as the speed when none can be read from the trace.
        replay = std::make_unique<TracePlayer>(*bursts, WireTrace::baud(text).value_or(0));
    }

    QByteArray raw; // none for a replay
    if (rawPath) {
        QFile file(*rawPath);
        if (!file.open(QIODevice::ReadOnly)) {
            printErr(Cli::tr("Не удалось открыть сырой журнал %1: %2.")
                         .arg(*rawPath, SystemReason(file.errorString())));
            return ExitFailure;
        }
        // Takes no more than one log's length; anything after it in the file is ignored.
        raw = file.read(RawLog::Size);
    } else if (!replay) {
        // A generated log is needed only when neither a raw log nor a trace was given. The default
        // count skips the range check, while a given one goes through number(), so nullopt here
        // can only mean a bad --events value.
        const std::optional<int> count = events ? number(events, 0, RawLog::MaxEvents)
                                                : std::optional<int>(DemoLog::DefaultEvents);
        if (!count)
            return usageError(Cli::tr("--events: число событий от 0 до 1400."));
        quint32 seedValue = DemoLog::DefaultSeed;
        // toUInt refuses a minus sign and anything above 4294967295, so the seed fits quint32.
        if (seed) {
            bool ok = false;
            seedValue = seed->toUInt(&ok);
            if (!ok)
                return usageError(Cli::tr("--seed: целое неотрицательное число."));
        }
        raw = DemoLog::make(seedValue, *count);
    }

    QString error;
    std::unique_ptr<PtyPanel> pty;
    std::unique_ptr<NetworkPanel> listener;
    // Only one endpoint is tried, and both calls report through the same error text. Two null
    // pointers below therefore mean that this one attempt failed.
    if (link)
        pty = PtyPanel::create(*link, &error);
    else
        listener = NetworkPanel::listen(listenAt->first, listenAt->second, rfc2217, &error);
    if (!pty && !listener) {
        printErr(error);
        return ExitFailure;
    }
    // Installed before READY is printed: a script may send a signal as soon as it has read that
    // line, and the default action would kill the process instead of letting serve() see the flag.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    printOut(u"READY %1\n"_s.arg(pty ? pty->device() : listener->address()));
    // Output to a pipe is normally held in a buffer. Without the flush a script waiting for READY
    // would not see it while serve() is running.
    std::fflush(stdout);

    // The simulator is constructed for a replay too, although it is not served then. raw is empty
    // in that case, so a block of the full log length takes its place.
    PanelSimulator simulator(raw.isEmpty() ? QByteArray(RawLog::Size, '\0') : raw, options);
    // Refers to one of the two objects without copying it; both live until the function returns,
    // so the reference stays valid throughout serve().
    PanelLine &line = replay ? *replay : static_cast<PanelLine &>(simulator);
    const bool served = pty ? pty->serve(line, &g_stop) : listener->serve(line, &g_stop);
    // The frame counts belong to the simulator, which took no part in a replay, so a replay gets
    // its own message.
    if (replay)
        printErr(Cli::tr("Запись обмена воспроизведена."));
    else
        printErr(Cli::tr("Подтверждено кадров: %1 из %2.")
                     .arg(simulator.framesAcknowledged())
                     .arg(simulator.framesTotal()));
    return served ? ExitOk : ExitFailure;
}
