#pragma once

#include "common/Cp1251.h"
#include "common/EventTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Small tables shared by the file tests.
namespace fixtures {

inline QByteArray cp(const QString &text)
{
    return Cp1251::encode(text);
}

// A table with one row per entry, each entry the six cells of columns 1..6.
inline EventTable tableOf(const QList<QStringList> &rows)
{
    EventTable table;
    table.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            table.setCell(c + 1, r + 1, rows.at(r).at(c));
    }
    return table;
}

// Three events as the decoder writes them; the second has an empty detail cell.
inline EventTable threeEvents()
{
    return tableOf({
        {QStringLiteral("05.03.07"), QStringLiteral("09:05:00"), QStringLiteral("Взятие"),
         QStringLiteral("Объект 12"), QStringLiteral("ШС 3"), QStringLiteral("Код 01")},
        {QStringLiteral("05.03.07"), QStringLiteral("09:06:30"), QStringLiteral("Тревога ШС"),
         QStringLiteral("Объект 12"), QString(), QStringLiteral("РПД 07")},
        {QStringLiteral("06.03.07"), QStringLiteral("18:00:01"), QStringLiteral("Снятие"),
         QStringLiteral("Объект 999"), QStringLiteral("ШС 1-4"), QStringLiteral("Прибор")},
    });
}

} // namespace fixtures
