#include "export/ExportText.h"

#include "common/Cp1251.h"
#include "decode/Stamp.h"

#include <QByteArray>
#include <QString>

#include <cstring>

const std::array<Utf8Char, 256> &Utf8OfCp1251()
{
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = Cp1251::decode(QByteArrayView(&byte, 1)).toUtf8();
            Utf8Char &u = t[static_cast<size_t>(b)];
            u.size = static_cast<int>(qMin<qsizetype>(utf8.size(), 3));
            std::memcpy(u.bytes.data(), utf8.constData(), static_cast<size_t>(u.size));
        }
        return t;
    }();
    return table;
}

const std::array<bool, 256> &Cp1251Letters()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString text = Cp1251::decode(QByteArrayView(&byte, 1));
            t[static_cast<size_t>(b)] = text.size() == 1 && text.at(0).isLetter();
        }
        return t;
    }();
    return table;
}

std::optional<CellMoment> MomentOf(QByteArrayView date, QByteArrayView time)
{
    if (date.size() != 8 || date[2] != '.' || date[5] != '.' || time.size() != 8 ||
        time[2] != ':' || time[5] != ':')
        return std::nullopt;
    const QDate day = CellDate(date);
    // The time's fields are read as the date cell's: two digits at 1-2, 4-5 and 7-8.
    const std::optional<int> hour = CellDay(time);
    const std::optional<int> minute = CellMonth(time);
    const std::optional<int> second = CellYear(time);
    if (!day.isValid() || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return CellMoment{day.year(), day.month(), day.day(), *hour, *minute, *second};
}

const std::array<const char16_t *, 7> &ExportHeadings()
{
    static const std::array<const char16_t *, 7> headings = {u"№",
                                                             u"Дата",
                                                             u"Время",
                                                             u"Событие",
                                                             u"Область события",
                                                             u"Детализация события",
                                                             u"Источник события"};
    return headings;
}
