/*
 * Prepares what the exports write: byte-indexed lookup tables for Windows-1251, moments parsed
 * from date and time cells, and headings, words and cells in the chosen language. The lookup
 * tables are static locals filled on first use, so a writer indexes them by byte instead of
 * decoding every cell. Russian output takes the literals and the held bytes directly; another
 * language goes through ShownText or the translator, and ExportCells remembers the non-ASCII cells
 * it has converted.
 */
#include "export/ExportText.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/ShownText.h"

#include <QCoreApplication>

#include <QByteArray>
#include <QDate>
#include <QString>

#include <algorithm>
#include <cstring>

const std::array<Utf8Char, 256> &Utf8OfCp1251()
{
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = Cp1251::decode(QByteArrayView(&byte, 1)).toUtf8();
            Utf8Char &u = t[static_cast<size_t>(b)];
            // The cap keeps the copy below within the three bytes of Utf8Char. An ASCII byte takes
            // one, a Cyrillic letter two and "№" three.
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
            // The size is tested first, so at(0) is not asked of an empty text.
            t[static_cast<size_t>(b)] = text.size() == 1 && text.at(0).isLetter();
        }
        return t;
    }();
    return table;
}

std::optional<CellMoment> MomentOf(QByteArrayView date, QByteArrayView time)
{
    // Read in place, every row of a million: QDate's own parsing would cost more than the row.
    const auto two = [](QByteArrayView text, qsizetype at) {
        // Reads two characters without a bounds check, so the sizes must be tested before the
        // first call. Anything but two digits gives -1.
        const char a = text[at];
        const char b = text[at + 1];
        return a < '0' || a > '9' || b < '0' || b > '9' ? -1 : (a - '0') * 10 + (b - '0');
    };
    if (date.size() != 8 || time.size() != 8 || date[2] != '.' || date[5] != '.' ||
        time[2] != ':' || time[5] != ':')
        return std::nullopt;
    // A -1 from two() needs no test of its own here: a bad year becomes 1999 and fails the year
    // test, and a bad month or day fails QDate::isValid. "05.03.07" gives 2007, 3, 5.
    const CellMoment m{2000 + two(date, 6), two(date, 3), two(date, 0),
                       two(time, 0),        two(time, 3), two(time, 6)};
    if (m.year < 2000 || m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 ||
        m.second < 0 || m.second > 59 || !QDate::isValid(m.year, m.month, m.day))
        return std::nullopt;
    return m;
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

QString ExportHeading(int column, UiLanguage language)
{
    if (language == UiLanguage::Russian)
        return QString::fromUtf16(ExportHeadings().at(static_cast<size_t>(column)));
    return ShownText(EventTable::headings().at(column)).trimmed();
}

QString ExportWord(UiLanguage language, const char *russian)
{
    if (language == UiLanguage::Russian)
        return QString::fromUtf8(russian);
    // A text without a translation comes back as the Russian one.
    return QCoreApplication::translate("ExportText", russian);
}

QString ExportSheetName(int n, UiLanguage language)
{
    const QString log = ExportWord(language, QT_TRANSLATE_NOOP("ExportText", "Журнал"));
    return n == 1 ? log : log + QStringLiteral(" %1").arg(n);
}

QString ExportStampHeading(UiLanguage language)
{
    return ExportWord(language, QT_TRANSLATE_NOOP("ExportText", "Дата и время"));
}

QByteArrayView ExportCells::cp1251(QByteArrayView cell)
{
    if (m_asHeld)
        return cell;
    // Only a text with a Russian letter is shown otherwise than it is held.
    const bool ascii = std::all_of(cell.begin(), cell.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Hands back the caller's own bytes, so such a cell neither costs a lookup nor fills the map.
    if (ascii)
        return cell;
    // The lookup key borrows the cell's bytes, so a repeated text is found without an allocation.
    // The stored key is a real copy, because the map must not depend on how long the caller's
    // bytes live.
    auto it = m_shown.constFind(QByteArray::fromRawData(cell.data(), cell.size()));
    if (it == m_shown.cend())
        it = m_shown.insert(cell.toByteArray(), Cp1251::encode(ShownText(cell)));
    return it.value();
}

QString ExportCells::text(QByteArrayView cell)
{
    return m_asHeld ? Cp1251::decode(cell) : ShownText(cell);
}
