#include "filter/CellSearch.h"

#include "common/Cp1251.h"
#include "common/ShownText.h"
#include "common/UiLanguage.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

// Each Windows-1251 byte folded: lower case, "ё" as "е". Built once through Unicode, so every
// letter of the code page folds as QChar folds it.
const std::array<char, 256> &foldTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        const QChar yo(0x0451);
        const QChar ye(0x0435);
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            QString text = Cp1251::decode(QByteArrayView(&byte, 1)).toLower();
            text.replace(yo, ye);
            const QByteArray back = Cp1251::encode(text);
            t[static_cast<size_t>(b)] = back.size() == 1 && back != "?" ? back[0] : byte;
        }
        return t;
    }();
    return table;
}

// Every text shown in another language holds a Russian letter: a cell of Latin letters, digits
// and signs (a date, a time, a number, a zone pattern) is shown as it is held.
bool shownAsHeld(QByteArrayView cell)
{
    for (char c : cell) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

CellSearch::CellSearch(QStringView query)
    : m_shownDiffers(CurrentUiLanguage() != UiLanguage::Russian)
{
    if (query.isEmpty() || Cp1251::unrepresentable(query) >= 0)
        return;
    // Folded by the same table as the cells, so both sides agree on every letter.
    const std::array<char, 256> &fold = foldTable();
    m_needle = Cp1251::encode(query);
    for (char &c : m_needle)
        c = fold[static_cast<unsigned char>(c)];
    // '*' separates cells: no cell holds it.
    m_canMatch = !m_needle.contains('*');
}

bool CellSearch::matches(QByteArrayView cellBytes) const
{
    if (!m_canMatch || cellBytes.size() < m_needle.size())
        return false;
    const std::array<char, 256> &fold = foldTable();
    const auto same = [&fold](char a, char b) { return fold[static_cast<unsigned char>(a)] == b; };
    return std::search(cellBytes.begin(), cellBytes.end(), m_needle.begin(), m_needle.end(),
                       same) != cellBytes.end();
}

std::vector<CellSearch::Cell> CellSearch::run(const EventTable &table,
                                              const std::atomic<bool> *cancel) const
{
    std::vector<Cell> found;
    if (!m_canMatch)
        return found;
    // Whether each distinct text, as shown, holds the query: a table holds few of them.
    QHash<QByteArray, bool> shownMatches;
    const auto matchesShown = [&](QByteArrayView held) {
        if (!m_shownDiffers || shownAsHeld(held))
            return matches(held);
        const auto it = shownMatches.constFind(QByteArray::fromRawData(held.data(), held.size()));
        if (it != shownMatches.cend())
            return it.value();
        const bool m = matches(Cp1251::encode(ShownText(held)));
        shownMatches.insert(held.toByteArray(), m);
        return m;
    };
    const int rows = table.rowCount();
    EventTable::Cells cells;
    for (int r = 1; r < rows; ++r) {
        if (cancel && (r & 0xFFF) == 0 && cancel->load(std::memory_order_relaxed))
            break;
        EventTable::splitCells(table.eventLine(r), cells);
        for (int column = 1; column < EventTable::ColumnCount; ++column) {
            if (matchesShown(cells[static_cast<size_t>(column)]))
                found.push_back(cell(r, column));
        }
    }
    return found;
}
