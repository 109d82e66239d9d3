/*
 * Holds the rows as spans into one byte buffer. Edits of cells and lines end in store, which
 * appends the new text and points the row at it, leaving the old bytes behind as waste.
 * m_liveBytes must stay the sum of the span lengths, because compactIfWasteful weighs it against
 * the buffer's size to decide on a rebuild. Views from field and eventLine point into this buffer,
 * so a write can invalidate them.
 */
#include "common/EventTable.h"

#include "common/Cp1251.h"
#include "common/LargeMemory.h"

#include <QtGlobal>

namespace {

// What a row of six empty cells reads as; such a row is kept as a zero-length span and takes no
// buffer space.
constexpr QByteArrayView EmptyLine("******");

// True when the line is already in the stored form: six '*', the last one ending it.
bool isNormalised(QByteArrayView line)
{
    if (line.isEmpty() || line.back() != '*')
        return false;
    int stars = 0;
    for (char c : line)
        stars += c == '*';
    return stars == EventTable::FieldCount;
}

// Brings a line to exactly six '*': "a*b*rest" becomes "a*b*****", the unfinished "rest" dropped
// and four empty cells added.
QByteArray normalise(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + EventTable::FieldCount);
    int stars = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i < line.size() && stars < EventTable::FieldCount; ++i) {
        if (line[i] == '*') {
            out.append(line.sliced(fieldStart, i - fieldStart));
            out.append('*');
            ++stars;
            fieldStart = i + 1;
        }
    }
    for (; stars < EventTable::FieldCount; ++stars)
        out.append('*');
    return out;
}

} // namespace

const QStringList &EventTable::headings()
{
    static const QStringList h = {
        QStringLiteral("   №"),
        QStringLiteral("    Дата"),
        QStringLiteral("  Время"),
        QStringLiteral("         Cобытие"), // Latin C, as the panel's program always wrote it
        QStringLiteral("       Область события"),
        QStringLiteral("  Детализация события"),
        QStringLiteral("Источник события"),
    };
    return h;
}

EventTable::EventTable() : m_numberPrefix(QStringLiteral("   "))
{
    // Row 0 must exist before resetHeadings stores into it.
    m_rows.resize(StartRowCount);
    resetHeadings();
}

void EventTable::resetHeadings()
{
    const QStringList &h = headings();
    m_corner = h.at(0);
    QByteArray line;
    // Column 0 stays out of the line: the corner is kept in m_corner and row numbers are made on
    // request.
    for (int c = 1; c < ColumnCount; ++c) {
        line.append(Cp1251::encode(h.at(c)));
        line.append('*');
    }
    store(0, line);
}

void EventTable::setRowCount(int rows)
{
    // The heading row survives any request, even for zero rows.
    rows = qMax(rows, 1);
    // Runs just when rows are cut off. Their bytes stay in the buffer as waste until a later
    // compaction.
    for (size_t r = static_cast<size_t>(rows); r < m_rows.size(); ++r)
        m_liveBytes -= m_rows[r].length;
    m_rows.resize(static_cast<size_t>(rows));
}

void EventTable::reserve(int rows, qsizetype bytes)
{
    m_rows.reserve(static_cast<size_t>(qMax(rows, 1)));
    m_text.reserve(bytes);
    AdviseHugePages(m_text.data(), static_cast<size_t>(m_text.capacity()));
}

QString EventTable::cell(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= ColumnCount)
        return {};
    // The number comes from the position, so rows renumber themselves when selected or moved: row
    // 12 with the prefix "   " reads "   12".
    if (column == 0)
        return row == 0 ? m_corner : m_numberPrefix + QString::number(row);
    return Cp1251::decode(field(column, row));
}

QByteArrayView EventTable::eventLine(int row) const
{
    if (row < 0 || row >= rowCount())
        return EmptyLine;
    const Span &s = m_rows[static_cast<size_t>(row)];
    if (s.length == 0)
        return EmptyLine;
    // constData leaves the buffer shared; data() on a non-const array could detach and copy it.
    return QByteArrayView(m_text.constData() + s.begin, s.length);
}

QByteArrayView EventTable::field(int column, int row) const
{
    if (column < 1 || column >= ColumnCount)
        return {};
    // As splitCells cuts the line, stopping at the cell asked for.
    const QByteArrayView line = eventLine(row);
    const char *p = line.data();
    const char *const end = p + line.size();
    for (int c = 1; p < end; ++c) {
        const void *star = std::memchr(p, '*', static_cast<size_t>(end - p));
        if (!star)
            break;
        const char *s = static_cast<const char *>(star);
        if (c == column)
            return QByteArrayView(p, s - p);
        p = s + 1;
    }
    return {};
}

bool EventTable::holdsEvents() const
{
    return rowCount() >= 2 && !field(1, 1).isEmpty() && !isHeadingCopy(1);
}

bool EventTable::isHeadingCopy(int row) const
{
    // The comparison is with this table's own row 0, not with headings().
    return row >= 1 && row < rowCount() && field(1, row) == field(1, 0);
}

void EventTable::setCell(int column, int row, const QString &text)
{
    QByteArray bytes = Cp1251::encode(text);
    bytes.replace('*', ' ');
    setField(column, row, bytes);
}

void EventTable::setField(int column, int row, QByteArrayView bytes)
{
    if (row < 0 || row >= rowCount() || column < 1 || column >= ColumnCount)
        return;
    std::array<QByteArrayView, FieldCount> fields;
    QByteArray copies[FieldCount];
    for (int c = 1; c < ColumnCount; ++c) {
        copies[c - 1] = field(c, row).toByteArray(); // the views die when the row is stored
        fields[static_cast<size_t>(c - 1)] = copies[c - 1];
    }
    // A copy that lives until setFields has read it, so the caller may pass a view into this very
    // table.
    QByteArray clean = bytes.toByteArray();
    clean.replace('*', ' ');
    fields[static_cast<size_t>(column - 1)] = clean;
    setFields(row, fields);
}

void EventTable::setFields(int row, const std::array<QByteArrayView, FieldCount> &fields)
{
    // Fields are joined as they come, so they must be free of '*': one inside a field would shift
    // the cells after it.
    QByteArray line;
    qsizetype size = FieldCount;
    for (const auto &f : fields)
        size += f.size();
    line.reserve(size);
    for (const auto &f : fields) {
        line.append(f);
        line.append('*');
    }
    store(row, line);
}

void EventTable::setEventLine(int row, QByteArrayView line)
{
    if (row < 0 || row >= rowCount())
        return;
    if (isNormalised(line))
        store(row, line);
    else
        store(row, normalise(line));
}

void EventTable::appendEventLine(QByteArrayView line)
{
    // The row is added first, or setEventLine would reject its number as out of range.
    m_rows.push_back(Span{});
    setEventLine(rowCount() - 1, line);
}

EventTable EventTable::selectedRows(const std::vector<int> &rows) const
{
    EventTable t;
    t.m_corner = m_corner;
    t.m_numberPrefix = m_numberPrefix;
    t.m_rows.clear();
    t.m_rows.reserve(rows.size() + 1);
    // Spans are copied with their offsets unchanged, which is right as long as the new table has
    // the same text.
    t.m_rows.push_back(m_rows[0]);
    t.m_liveBytes = m_rows[0].length;
    for (int r : rows) {
        // A number out of range gives an empty row instead of being skipped, so the result has
        // rows.size() + 1 rows.
        const Span s = r >= 1 && r < rowCount() ? m_rows[static_cast<size_t>(r)] : Span{};
        t.m_rows.push_back(s);
        t.m_liveBytes += s.length;
    }
    // A small selection gets its own compact text rather than keeping the whole one alive.
    t.m_text = m_text;
    // The assignment above just shares the buffer. From 10 MB of text, a selection of 4 MB is
    // copied out and its spans are moved; one of 6 MB goes on sharing.
    if (t.m_liveBytes < m_text.size() / 2) {
        QByteArray text;
        text.reserve(t.m_liveBytes);
        for (Span &s : t.m_rows) {
            const qsizetype begin = text.size();
            text.append(m_text.constData() + s.begin, s.length);
            s.begin = begin;
        }
        t.m_text = std::move(text);
    }
    return t;
}

void EventTable::clearEvents()
{
    // Starts at 1 to keep the heading; the count then falls to the heading's length, and the text
    // may be rebuilt around it.
    for (size_t r = 1; r < m_rows.size(); ++r)
        m_rows[r] = Span{};
    m_liveBytes = m_rows.empty() ? 0 : m_rows[0].length;
    compactIfWasteful();
}

void EventTable::store(int row, QByteArrayView normalisedLine)
{
    Span &old = m_rows[static_cast<size_t>(row)];
    m_liveBytes -= old.length;
    if (normalisedLine == EmptyLine) {
        old = Span{};
        return;
    }
    // The line may be a view into our own buffer, which both steps below may move.
    const char *base = m_text.constData();
    if (normalisedLine.data() >= base && normalisedLine.data() < base + m_text.size()) {
        const QByteArray copy = normalisedLine.toByteArray();
        old = Span{};
        compactIfWasteful();
        m_rows[static_cast<size_t>(row)] = appendBytes(copy);
        return;
    }
    old = Span{};
    // The row is emptied before compacting; otherwise the rebuild would carry over old text that
    // m_liveBytes no longer counts.
    compactIfWasteful();
    m_rows[static_cast<size_t>(row)] = appendBytes(normalisedLine);
}

EventTable::Span EventTable::appendBytes(QByteArrayView normalisedLine)
{
    // The span takes the size before the append, which is where the new line will begin.
    Span s{m_text.size(), normalisedLine.size()};
    m_text.append(normalisedLine);
    m_liveBytes += s.length;
    return s;
}

// Replaced rows leave their old text behind; rebuild once the waste outgrows the live text.
void EventTable::compactIfWasteful()
{
    const qsizetype waste = m_text.size() - m_liveBytes;
    // Waste under 65536 bytes is left alone, and so is waste smaller than the live text: with 100
    // KB live, 80 KB of waste stays and 100 KB starts a rebuild. This keeps copying rare compared
    // with the writes that cause it.
    if (waste < (1 << 16) || waste < m_liveBytes)
        return;
    QByteArray text;
    text.reserve(m_liveBytes + (1 << 12));
    for (Span &s : m_rows) {
        if (s.length == 0)
            continue;
        const qsizetype begin = text.size();
        text.append(m_text.constData() + s.begin, s.length);
        s.begin = begin;
    }
    // Tables that still share the old text keep it; just this one moves to the new buffer.
    m_text = std::move(text);
}
