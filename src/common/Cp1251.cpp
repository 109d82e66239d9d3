#include "common/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <memory>

namespace {

struct Tables {
    bool available = false;
    std::array<char16_t, 256> toUnicode{};
    std::unique_ptr<std::array<char, 65536>> fromUnicode; // 0 = not representable (but for U+0000)

    Tables() : fromUnicode(std::make_unique<std::array<char, 65536>>())
    {
        fromUnicode->fill(0);
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        available = decoder.isValid();
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            char16_t u = static_cast<char16_t>(b);
            if (available) {
                QStringDecoder one("windows-1251", QStringDecoder::Flag::Stateless);
                const QString s = one.decode(QByteArrayView(&byte, 1));
                if (s.size() == 1)
                    u = s.at(0).unicode();
                else
                    u = 0xFFFD;
            }
            toUnicode[static_cast<size_t>(b)] = u;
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

QString decode(QByteArrayView bytes)
{
    const auto &t = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = t[static_cast<unsigned char>(bytes[i])];
    return out;
}

qsizetype unrepresentable(QStringView text)
{
    const auto &t = *tables().fromUnicode;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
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
