/*
 * Records the exchange with a port as text and reads such text back. TracingPort forwards each
 * call to the port it owns and passes the bytes to note(), which gathers them into one burst in
 * memory; flush() writes that burst through formatLine() when the next one begins or the port
 * closes. parse() and baud() work on a finished trace's text and share no state with the port.
 */
#include "link/WireTrace.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 BurstGapMs = 20;
constexpr qsizetype MaxBurst = 256;
} // namespace

namespace WireTrace {

QByteArray formatLine(const Burst &burst)
{
    QByteArray line = QByteArray::number(double(burst.ms) / 1000.0, 'f', 3);
    line += burst.fromPanel ? " <" : " >";
    for (const char c : burst.bytes)
        line += ' ' + QByteArray(1, c).toHex().toUpper();
    return line + '\n';
}

std::optional<int> baud(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith("# port "))
            continue;
        // The speed is taken as the last word but one, counted from the end so that spaces in the
        // port's name do not matter: "# port COM3 4800 8N1" gives 4800.
        const QList<QByteArray> words = line.simplified().split(' ');
        bool ok = false;
        const int value = words.size() >= 4 ? words.at(words.size() - 2).toInt(&ok) : 0;
        if (ok && value >= 300 && value <= 115200)
            return value;
    }
    return std::nullopt;
}

std::optional<QList<Burst>> parse(const QByteArray &text, QString *error)
{
    QList<Burst> bursts;
    int number = 0;
    for (const QByteArray &raw : text.split('\n')) {
        // Blank lines and comments are counted too, so the number in an error message is the
        // line's place in the whole text.
        ++number;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        bool ok = false;
        const double seconds = words.value(0).toDouble(&ok);
        const QByteArray direction = words.value(1);
        if (!ok || seconds < 0 || seconds > 1e6 || (direction != "<" && direction != ">") ||
            words.size() < 3) {
            if (error)
                *error =
                    QCoreApplication::translate(
                        "WireTrace", "строка %1: ожидается «время < байты» или «время > байты»")
                        .arg(number);
            return std::nullopt;
        }
        Burst burst;
        // Adding 0.5 before the cut to an integer rounds to the nearest millisecond, so a product
        // just below a whole number does not lose one.
        burst.ms = qint64(seconds * 1000.0 + 0.5);
        burst.fromPanel = direction == "<";
        for (qsizetype i = 2; i < words.size(); ++i) {
            const QByteArray &hex = words.at(i);
            const int value = hex.toInt(&ok, 16);
            // The length alone is not enough: "-1" has two characters and parses as a number, and
            // the range check turns it away.
            if (!ok || hex.size() != 2 || value < 0 || value > 255) {
                if (error)
                    *error = QCoreApplication::translate(
                                 "WireTrace", "строка %1: «%2» не байт в шестнадцатеричном виде")
                                 .arg(number)
                                 .arg(QString::fromLatin1(hex));
                return std::nullopt;
            }
            burst.bytes.append(static_cast<char>(value));
        }
        bursts.append(burst);
    }
    return bursts;
}

} // namespace WireTrace

TracingPort::TracingPort(std::unique_ptr<BytePort> port, const QString &tracePath,
                         const QString &settings)
    : m_port(std::move(port)), m_file(tracePath), m_settings(settings)
{
    // A failure here only sets m_error. The port still works without a file, and flush() then
    // discards the bursts.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        m_error = QCoreApplication::translate("WireTrace", "Не удалось создать файл обмена %1: %2.")
                      .arg(tracePath, m_file.errorString());
}

TracingPort::~TracingPort()
{
    close();
}

QString TracingPort::open()
{
    if (m_file.isOpen()) {
        m_file.write("# Sobytex-LK wire trace 1\n# port " + m_settings.toUtf8() + '\n');
        m_file.flush();
    }
    // Started before the port opens, so the times in the trace include what the opening itself
    // takes, such as a settling pause.
    m_clock.start();
    m_burst = WireTrace::Burst();
    return m_port->open();
}

void TracingPort::purge()
{
    m_port->purge();
}

std::optional<quint8> TracingPort::readByte()
{
    const std::optional<quint8> byte = m_port->readByte();
    if (byte)
        note(true, &*byte, 1);
    return byte;
}

int TracingPort::readBytes(quint8 *buffer, int count)
{
    const int got = m_port->readBytes(buffer, count);
    if (got > 0)
        note(true, buffer, got);
    return got;
}

void TracingPort::writeByte(quint8 byte)
{
    // Noted before the write, so the time is that of handing the byte over, however long the write
    // then blocks.
    note(false, &byte, 1);
    m_port->writeByte(byte);
}

void TracingPort::close()
{
    m_port->close();
    // A burst is otherwise written only when a later byte starts a new one, so without this the
    // last line of the trace would be missing.
    flush();
    if (m_file.isOpen())
        m_file.flush();
}

QString TracingPort::failure() const
{
    return m_port->failure();
}

void TracingPort::note(bool fromPanel, const quint8 *bytes, int count)
{
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.elapsed();
    // The pause is measured from the previous bytes, not from the start of the burst: bytes at 0,
    // 15 and 30 ms share a line. A run that would overfill the burst is not split but starts a new
    // one: with 200 bytes held, 131 more go to the next line.
    if (!m_burst.bytes.isEmpty() &&
        (m_burst.fromPanel != fromPanel || now - m_lastMs > BurstGapMs ||
         m_burst.bytes.size() + count > MaxBurst))
        flush();
    if (m_burst.bytes.isEmpty()) {
        m_burst.ms = now;
        m_burst.fromPanel = fromPanel;
    }
    m_burst.bytes.append(reinterpret_cast<const char *>(bytes), count);
    m_lastMs = now;
}

void TracingPort::flush()
{
    if (m_burst.bytes.isEmpty())
        return;
    if (m_file.isOpen())
        m_file.write(WireTrace::formatLine(m_burst));
    // Cleared even when there is no file, so bytes do not pile up, and an empty burst tells note()
    // to set a new time and direction.
    m_burst.bytes.clear();
}
