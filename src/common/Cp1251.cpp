/*
 * Converts between Windows-1251 bytes and UTF-16 through two tables filled at first use.
 * systemTable asks the platform for the 256 characters, isWindows1251 checks them, and Tables
 * keeps them or falls back to Latin-1, then derives the reverse table. The public functions reach
 * both through tables() and do not change them afterwards.
 */
#include "common/Cp1251.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The character a byte stands for; nullopt when the system has no windows-1251 codec.
#ifdef Q_OS_WIN
// Qt without ICU knows only the system's code page here: ask Windows for 1251 itself.
std::optional<std::array<char16_t, 256>> systemTable()
{
    if (!IsValidCodePage(1251))
        return std::nullopt;
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        wchar_t u = 0;
        const int n = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &byte, 1, &u, 1);
        // 0x98 has no character; it stands for U+0098, as with Qt's codec on Linux.
        table[static_cast<size_t>(b)] = n == 1 ? static_cast<char16_t>(u) : char16_t(b);
    }
    return table;
}
#else
std::optional<std::array<char16_t, 256>> systemTable()
{
    // This decoder just tells whether the codec exists; the loop makes a new one per byte, so no
    // byte can affect the next.
    QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        QStringDecoder one("windows-1251", QStringDecoder::Flag::Stateless);
        const QString s = one.decode(QByteArrayView(&byte, 1));
        table[static_cast<size_t>(b)] = s.size() == 1 ? s.at(0).unicode() : char16_t(0xFFFD);
    }
    return table;
}
#endif

// A codec that is there but is not Windows-1251 (a fallback to Latin-1 or another code page)
// would turn every Russian text into other letters or '?'.
bool isWindows1251(const std::array<char16_t, 256> &table)
{
    for (int b = 0; b < 0x80; ++b) {
        if (table[static_cast<size_t>(b)] != b)
            return false;
    }
    // А to я fill these 64 bytes without a gap: 0xE0 must give 0x0410 + 0x20 = U+0430, the small
    // а.
    for (int b = 0xC0; b <= 0xFF; ++b) {
        if (table[static_cast<size_t>(b)] != 0x0410 + (b - 0xC0))
            return false;
    }
    // These three lie outside that run and are tested singly; the other bytes from 0x80 to 0xBF
    // are not compared.
    return table[0xA8] == u'Ё' && table[0xB8] == u'ё' && table[0xB9] == u'№';
}

struct Tables {
    bool available = false;
    std::array<char16_t, 256> toUnicode{};
    std::unique_ptr<std::array<char, 65536>> fromUnicode; // 0 = not representable (but for U+0000)

    Tables() : fromUnicode(std::make_unique<std::array<char, 65536>>())
    {
        fromUnicode->fill(0);
        const std::optional<std::array<char16_t, 256>> system = systemTable();
        available = system && isWindows1251(*system);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            // The system table is read just when available is true, which implies it has a value.
            // Otherwise the byte's own number is its character, so no entry stays unset.
            const char16_t u = available ? (*system)[static_cast<size_t>(b)] : char16_t(b);
            toUnicode[static_cast<size_t>(b)] = u;
            // The first byte wins if two give one character. U+FFFD gets no byte, so encoding it
            // yields '?'.
            if (u != 0xFFFD && (*fromUnicode)[u] == 0)
                (*fromUnicode)[u] = byte;
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

namespace Cp1251 {

bool codecAvailable()
{
    return tables().available;
}

QString codecMissingText()
{
    return QCoreApplication::translate(
        "Cp1251", "В системе нет кодовой страницы Windows-1251, в которой программа "
                  "читает и пишет журналы и отчеты: без нее русские буквы были бы "
                  "записаны неверно. Программа закрывается.");
}

QString decode(QByteArrayView bytes)
{
    const auto &t = tables().toUnicode;
    // One byte gives one UTF-16 unit, so positions in the text equal positions in the bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    // char may be signed; without the cast 0xC0 could become the index -64.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = t[static_cast<unsigned char>(bytes[i])];
    return out;
}

qsizetype unrepresentable(QStringView text)
{
    const auto &t = *tables().fromUnicode;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // ASCII is passed over first because U+0000 is representable though its entry is 0.
        if (u >= 0x80 && t[u] == 0)
            return i;
    }
    return -1;
}

QByteArray encode(QStringView text)
{
    const auto &t = *tables().fromUnicode;
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            dst[i] = static_cast<char>(u);
        } else {
            const char b = t[u];
            dst[i] = b != 0 ? b : '?';
        }
    }
    return out;
}

} // namespace Cp1251
