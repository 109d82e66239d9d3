// Writes the seed corpora of the fuzz targets, made from the kind of data the program meets: the
// demo log as the simulated panel sends it, the log files decoded from it, selections, archives
// with a gap marked, settings files, and pairs to synchronise.
// Usage: sobytex-fuzz-seeds FOLDER (one subfolder per target).

#include "archive/ArchiveMerge.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "decode/Stamp.h"
#include "files/LineList.h"
#include "files/LogFile.h"
#include "link/ReceptionThread.h"
#include "link/Telnet.h"
#include "sim/DemoLog.h"
#include "sim/PanelSimulator.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// A fixed moment, so the seeds are the same on every run.
const QDateTime End(QDate(2024, 3, 5), QTime(9, 5, 0));

QDir g_root;
int g_written = 0;

void seed(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = g_root.filePath(QLatin1String(target));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++g_written;
}

QString named(const char *prefix, int number)
{
    return QLatin1String(prefix) + QString::number(number);
}

// The event lines of a demo log, oldest first.
std::vector<QByteArray> eventLines(quint32 seedValue, int count)
{
    EventTable table;
    DecodeRawLog(table, DemoLog::make(seedValue, count, End));
    std::vector<QByteArray> lines;
    for (int r = 1; r < table.rowCount(); ++r)
        lines.push_back(table.eventLine(r).toByteArray());
    return lines;
}

QByteArray logFile(const std::vector<QByteArray> &lines, size_t from, size_t to)
{
    LineList list;
    list.append(QByteArray::number(qsizetype(to - from)));
    for (size_t i = from; i < to; ++i)
        list.append(lines[i]);
    return list.toBytes();
}

// The line as the fuzz target of the reception reads it: 0xFF escaped, n silent reads as FF n.
QByteArray escaped(QByteArrayView bytes)
{
    QByteArray out;
    for (char c : bytes) {
        out.append(c);
        if (static_cast<unsigned char>(c) == 0xFF)
            out.append('\0');
    }
    return out;
}

QByteArray silence(int reads)
{
    return QByteArray("\xFF", 1) + char(reads);
}

// What a panel sends for a raw log, each frame followed by the echo of its acknowledgement.
// corrupt: that frame first goes with a wrong CRC; cutAfter: the transfer ends after that frame.
QByteArray transfer(const QByteArray &raw, int stopAt, const QByteArray &noise = {},
                    int corrupt = -1, int cutAfter = -1)
{
    QByteArray line;
    line.append(char(stopAt & 0xFF));
    line.append(char(stopAt >> 8));
    line.append(escaped(noise));
    const int events =
        static_cast<unsigned char>(raw[0]) * 256 + static_cast<unsigned char>(raw[1]);
    for (int k = 0; k < Frame::countFor(events) && (cutAfter < 0 || k <= cutAfter); ++k) {
        const QByteArray frame =
            PanelSimulator::buildFrame(QByteArrayView(raw).sliced(k * 120, 120));
        if (k == corrupt) {
            QByteArray bad = frame;
            bad[Frame::CrcOffset] = static_cast<char>(bad.at(Frame::CrcOffset) ^ 0x5A);
            line.append(escaped(bad));
            line.append(silence(20));
        }
        line.append(escaped(frame));
        QByteArray ack;
        for (quint8 b : Frame::acknowledgement(k))
            ack.append(static_cast<char>(b));
        line.append(escaped(ack));
    }
    return line;
}

void decodeSeeds()
{
    const int counts[] = {0, 1, 10, 11, 57, 300, 1400};
    for (int count : counts)
        seed("decode", named("demo-", count), DemoLog::make(7, count, End));
    // A record with an invalid code, and a reception that ended after 25 records.
    QByteArray invalid = DemoLog::make(8, 40, End);
    invalid[120 + 12 * 5] = char(0x40);
    seed("decode", QStringLiteral("invalid-code"), invalid);
    seed("decode", QStringLiteral("partial-25"),
         DemoLog::make(9, 80, End) + QByteArray("\x19\x00", 2));
}

void receptionSeeds()
{
    seed("reception", QStringLiteral("empty-log"), transfer(DemoLog::make(1, 0, End), 0));
    seed("reception", QStringLiteral("five"), transfer(DemoLog::make(2, 5, End), 0));
    seed("reception", QStringLiteral("thirty"), transfer(DemoLog::make(3, 30, End), 0));
    seed("reception", QStringLiteral("noise-and-bad-crc"),
         transfer(DemoLog::make(4, 20, End), 0, QByteArray("\x00\x55\x13U~\xFF\xAA", 7), 1));
    seed("reception", QStringLiteral("silent-after-two"),
         transfer(DemoLog::make(5, 40, End), 0, {}, -1, 1));
    seed("reception", QStringLiteral("stopped"), transfer(DemoLog::make(6, 30, End), 300));
}

void logFileSeeds()
{
    const std::vector<QByteArray> lines = eventLines(11, 300);
    seed("logfile", QStringLiteral("one"), logFile(lines, 0, 1));
    seed("logfile", QStringLiteral("twenty"), logFile(lines, 0, 20));
    seed("logfile", QStringLiteral("full"), logFile(lines, 0, lines.size()));
    // The same in UTF-8, with and without a byte-order mark, as an editor saves it.
    const QByteArray utf8 = Cp1251::decode(logFile(lines, 40, 60)).toUtf8();
    seed("logfile", QStringLiteral("utf8"), utf8);
    seed("logfile", QStringLiteral("utf8-bom"), QByteArray("\xEF\xBB\xBF") + utf8);
    // An archive with a gap marked, lone CR and LF line ends, a count line that says too much.
    std::vector<QByteArray> archive(lines.begin(), lines.begin() + 30);
    archive.push_back(GapMarkerRow(StampDifference(lines[29], lines[60])));
    archive.insert(archive.end(), lines.begin() + 60, lines.begin() + 90);
    seed("logfile", QStringLiteral("archive"), logFile(archive, 0, archive.size()));
    QByteArray lone = logFile(lines, 100, 110);
    lone.replace("\r\n", "\n");
    seed("logfile", QStringLiteral("lf"), lone);
    lone.replace('\n', '\r');
    seed("logfile", QStringLiteral("cr"), lone);
    seed("logfile", QStringLiteral("short"), "9\r\n" + logFile(lines, 0, 3).sliced(3));
}

void settingsSeeds()
{
    seed("settings", QStringLiteral("default"), "366\r\n0\r\n");
    seed("settings", QStringLiteral("txt-third-line"), "7\r\n1\r\nthird line\r\n");
    seed("settings", QStringLiteral("out-of-range"), "400\n5\n");
    seed("settings", QStringLiteral("no-number"), "abc\r\n0\r\n");
    seed("settings", QStringLiteral("one-line"), "30");
}

void syncSeeds()
{
    const std::vector<QByteArray> lines = eventLines(12, 300);
    const auto pair = [&](const char *name, const QByteArray &table, int days,
                          const QByteArray &chosen) {
        seed("sync", QLatin1String(name), table + "\n#SYNC#\n" + char(days - 1) + chosen);
    };
    // Overlap either way, a gap either way, the same events, the table inside the file.
    pair("overlap-file-first", logFile(lines, 100, 200), 30, logFile(lines, 50, 150));
    pair("overlap-table-first", logFile(lines, 50, 150), 30, logFile(lines, 100, 200));
    pair("gap-file-first", logFile(lines, 200, 260), 2, logFile(lines, 100, 150));
    pair("gap-table-first", logFile(lines, 0, 40), 200, logFile(lines, 100, 150));
    pair("same", logFile(lines, 10, 30), 200, logFile(lines, 10, 30));
    pair("inside", logFile(lines, 20, 30), 1, logFile(lines, 10, 40));
    std::vector<QByteArray> archive(lines.begin() + 100, lines.begin() + 150);
    archive.insert(archive.begin(), GapMarkerRow(StampDifference(lines[0], lines[100])));
    archive.push_back(GapMarkerRow(StampDifference(lines[149], lines[180])));
    archive.insert(archive.end(), lines.begin() + 180, lines.begin() + 220);
    pair("archive-with-markers", logFile(lines, 200, 300), 20, logFile(archive, 0, archive.size()));
}

// What a serial server sends: negotiation, COM port confirmations, escaped line bytes.
void telnetSeeds()
{
    const QByteArray settings = Telnet::comPortSettings(4800);
    seed("telnet", QStringLiteral("client-greeting"), '\x07' + Telnet::clientGreeting() + settings);
    QByteArray server = QByteArray::fromHex("fffd00fffb00fffd03fffb03fffd2c");
    for (const int code : {1, 2, 3, 4, 5, 12})
        server += Telnet::comPortCommand(quint8(code + Telnet::ServerOffset), "\x01");
    seed("telnet", QStringLiteral("server-answers"), '\x03' + server);
    seed("telnet", QStringLiteral("escaped-frame"),
         '\x20' + Telnet::escape(QByteArray::fromHex("557e00ff14ffff00aa")));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sobytex-fuzz-seeds FOLDER\n");
        return 2;
    }
    g_root = QDir(QString::fromLocal8Bit(argv[1]));
    decodeSeeds();
    receptionSeeds();
    logFileSeeds();
    settingsSeeds();
    syncSeeds();
    telnetSeeds();
    std::printf("%d seeds in %s\n", g_written, argv[1]);
    return 0;
}
