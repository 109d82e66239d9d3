/*
 * Keeps text as one byte buffer and an index of begin and length pairs, so splitting a file copies
 * no line. Changes only add: new bytes go to the buffer's end and an index entry points at them.
 * Replaced text and the line ends of a split file stay in the buffer, outside every entry.
 */
#include "files/LineList.h"

#include "common/Cp1251.h"
#include "common/LargeMemory.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"

#include <algorithm>
#include <limits>

LineList LineList::fromBytes(QByteArray data)
{
    LineList list;
    list.m_data = std::move(data);
    const char *p = list.m_data.constData();
    qsizetype n = list.m_data.size();
    // A guess at 48 bytes a line; shorter lines only make the index grow.
    list.m_lines.reserve(static_cast<size_t>(n / 48 + 1));
    // One pass over the text, the NUL that ends it included: a large log is split at the speed
    // it is read.
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        // The cast keeps Windows-1251 letters, negative where char is signed, from passing as
        // control characters.
        if (static_cast<unsigned char>(c) > '\r')
            continue;
        if (c == '\0') {
            n = i;
            list.m_data.truncate(n);
            break;
        }
        if (c != '\n' && c != '\r')
            continue;
        list.m_lines.push_back(Span{start, i - start});
        // CR LF counts once: "a\r\n\nb" gives the entries {0,1}, {3,0} and {4,1}.
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        list.m_lines.push_back(Span{start, n - start});
    return list;
}

QByteArrayView LineList::line(int i) const
{
    if (i < 0 || i >= count())
        return {};
    const Span &s = m_lines[static_cast<size_t>(i)];
    return QByteArrayView(m_data.constData() + s.begin, s.length);
}

QString LineList::text(int i) const
{
    return Cp1251::decode(line(i));
}

void LineList::clear()
{
    m_data.clear();
    m_lines.clear();
}

void LineList::reserve(int lines, qsizetype bytes)
{
    m_lines.reserve(static_cast<size_t>(lines));
    m_data.reserve(bytes);
    AdviseHugePages(m_data.data(), static_cast<size_t>(m_data.capacity()));
}

void LineList::append(QByteArrayView line)
{
    // Taken before the append, while the buffer's size is still where the line will begin.
    const Span s{m_data.size(), line.size()};
    m_data.append(line);
    m_lines.push_back(s);
}

void LineList::appendText(const QString &text)
{
    append(Cp1251::encode(text));
}

void LineList::set(int i, QByteArrayView line)
{
    if (i == count()) {
        append(line);
        return;
    }
    if (i < 0 || i > count())
        return;
    const QByteArray copy = line.toByteArray(); // the view may point into our own buffer
    const Span s{m_data.size(), copy.size()};
    m_data.append(copy);
    // The old bytes stay until clear(), so repeated replacing grows the buffer.
    m_lines[static_cast<size_t>(i)] = s;
}

QByteArray LineList::toBytes() const
{
    qsizetype size = 0;
    // Summed from the entries, since m_data may also hold bytes no line uses.
    for (const Span &s : m_lines)
        size += s.length + 2;
    QByteArray out;
    out.reserve(size);
    for (const Span &s : m_lines) {
        out.append(m_data.constData() + s.begin, s.length);
        out.append("\r\n", 2);
    }
    return out;
}

LineList ReadLineList(const QString &path)
{
    return LineList::fromBytes(ReadText(path));
}

void WriteLineList(const QString &path, const LineList &lines)
{
    // Written line by line, as toBytes() would hold a second copy of the text.
    FileWriter file(path);
    for (int i = 0; i < lines.count(); ++i)
        file.appendLine(lines.line(i));
    file.commit();
}
