#pragma once

#include "common/UiLanguage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// What the exports share: where their bytes go, and a table's cells as spreadsheets and other
// programs take them.

// Where a writer's bytes go: a file (FileWriter::append) or the standard output.
using ByteSink = std::function<void(QByteArrayView bytes)>;

// The UTF-8 of one Windows-1251 byte: one to three bytes.
struct Utf8Char {
    std::array<char, 3> bytes{};
    int size = 0;
};
// Built once from the program's own code page.
const std::array<Utf8Char, 256> &Utf8OfCp1251();
// Whether a Windows-1251 byte is a letter (Latin or Cyrillic).
const std::array<bool, 256> &Cp1251Letters();

// The text without the blanks the table pads it with at its end.
inline QByteArrayView TrimmedEnd(QByteArrayView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.first(n);
}

// The marker row an archive puts where events may be missing: its date a single blank. cells as
// EventTable::cells gives them.
inline bool IsGapRow(const std::array<QByteArrayView, 7> &cells)
{
    return cells[1] == QByteArrayView(" ");
}

// The date and time cells ("05.03.07", "09:05:00", as the decoder writes them) as a moment of
// the years 2000..2099; nullopt when they are no date and time.
struct CellMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<CellMoment> MomentOf(QByteArrayView date, QByteArrayView time);

// The headings of the exports' columns 0..6: the table's without their padding, and "Событие"
// with the Cyrillic С where the table keeps its Latin C.
const std::array<const char16_t *, 7> &ExportHeadings();

// What an export writes is in the language it is made in: the window's follow the interface,
// the command line's files stay Russian whatever its --lang. Only the texts differ: the rows,
// numbers, dates and zone patterns are the same.

// The heading of column 0..6 in the language: ExportHeadings() in Russian.
QString ExportHeading(int column, UiLanguage language);
// The workbook's sheet n (1, 2, ...): "Журнал", "Журнал 2", ...; and the heading of its column
// of real date-time values, "Дата и время".
QString ExportSheetName(int n, UiLanguage language);
QString ExportStampHeading(UiLanguage language);
// A text of the program's own that an export writes (a title, a page's foot, a sheet's name),
// marked with QT_TRANSLATE_NOOP("ExportText", ...): the Russian text itself in Russian, its
// translation otherwise.
QString ExportWord(UiLanguage language, const char *russian);

// The cells of a table as an export writes them: in Russian exactly as the table holds them,
// in another language as the window shows them (ShownText, of the interface's language). Each
// distinct text is worked out once. One writer's: not shared between threads.
class ExportCells {
public:
    explicit ExportCells(UiLanguage language) : m_asHeld(language == UiLanguage::Russian) {}
    bool asHeld() const { return m_asHeld; }
    // The cell's Windows-1251 text as written; valid until the next call.
    QByteArrayView cp1251(QByteArrayView cell);
    QString text(QByteArrayView cell);

private:
    bool m_asHeld;
    QHash<QByteArray, QByteArray> m_shown;
};

// The progress of a long writing: the share written (0..100) when it changes, looked at every
// 16384 rows.
class RowProgress {
public:
    RowProgress(const std::function<void(int percent)> &progress, size_t total)
        : m_progress(progress), m_total(total)
    {
    }
    void at(size_t i)
    {
        if (!m_progress || (i & 0x3FFF) != 0)
            return;
        const int percent = static_cast<int>(i * 100 / m_total);
        if (percent != m_shown)
            m_progress(m_shown = percent);
    }

private:
    const std::function<void(int percent)> &m_progress;
    size_t m_total;
    int m_shown = -1;
};
