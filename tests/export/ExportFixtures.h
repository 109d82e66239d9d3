#pragma once

// The tables the exports are tried on: the demo log, a full log of every event code, an archive
// with gap rows, and a crafted log whose cells a spreadsheet would take for something else.
#include "files/FilesFixtures.h"

#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "sim/DemoLog.h"
#include "sim/PanelRecord.h"

#include <QList>
#include <QString>

namespace fixtures {

inline EventTable demoTable()
{
    EventTable table;
    DecodeRawLog(table, DemoLog::make(DemoLog::DefaultSeed, DemoLog::DefaultEvents,
                                      QDateTime(QDate(2007, 3, 14), QTime(18, 0))));
    return table;
}

// 1400 events, each code 0..20 with every category and source, a minute apart.
inline EventTable everyCodeTable()
{
    QList<PanelRecord> records;
    const QDateTime start(QDate(2007, 2, 20), QTime(6, 0));
    for (int i = 0; i < 1400; ++i) {
        PanelRecord r;
        r.code = static_cast<quint8>(i % 21);
        r.category = static_cast<quint8>(i / 21 % 16);
        r.source = static_cast<quint8>(i % 5);
        r.stamp = start.addSecs(60LL * i + i % 60);
        r.zoneMask = static_cast<quint8>((i * 37) % 256);
        r.unitIndex = static_cast<quint8>(i % 8);
        r.objectNumber = static_cast<quint16>((i * 13) % 4096);
        records << r;
    }
    EventTable table;
    DecodeRawLog(table, DemoLog::arrange(records, 700));
    return table;
}

// Two gap rows of an archive among events.
inline EventTable archiveTable()
{
    const QStringList gap{QStringLiteral(" "),         QStringLiteral("!!!"),
                          QStringLiteral("ВОЗМОЖНА"),  QStringLiteral("ПОТЕРЯ СОБЫТИЙ"),
                          QStringLiteral("ЗА ПЕРИОД"), QStringLiteral("2-3 мес.    !!!")};
    return tableOf({
        {QStringLiteral("05.03.07"), QStringLiteral("09:05:00"), QStringLiteral("Взятие  "),
         QStringLiteral("объект 12"), QStringLiteral("- - 3- - - - 8"), QStringLiteral("пульт")},
        gap,
        {QStringLiteral("01.06.07"), QStringLiteral("10:00:00"), QStringLiteral("Тревога ШС"),
         QStringLiteral("объект 5"), QStringLiteral("ШС 1-4"), QStringLiteral("РПД5")},
        gap,
        {QStringLiteral("02.09.07"), QStringLiteral("23:59:59"), QStringLiteral("Снят"),
         QStringLiteral("объект 7"), QStringLiteral("Тревога ШС:40"), QStringLiteral("РПУ2")},
    });
}

// Cells that start with what a spreadsheet reads as a formula, a number, a date or a truth
// value, and the characters CSV and JSON must escape. CR and LF end a line of a log file, so a
// log read from a file has no cell that holds one: inFile puts blanks in their place.
inline EventTable craftedTable(bool inFile = false)
{
    return tableOf({
        {QStringLiteral("05.03.07"), QStringLiteral("09:05:00"),
         QStringLiteral("=HYPERLINK(\"http://x\";\"Жми\")"), QStringLiteral("+7 999"),
         QStringLiteral("-2+3"), QStringLiteral("@SUM(A1)")},
        {QStringLiteral("05.03.07"), QStringLiteral("09:06:00"), QStringLiteral("\t=1+1"),
         inFile ? QStringLiteral(" =1+1") : QStringLiteral("\r=1+1"), QStringLiteral("05"),
         QStringLiteral("27")},
        {QStringLiteral("06.03.07"), QStringLiteral("12:00:01"), QStringLiteral("ИСТИНА"),
         QStringLiteral("false"), QStringLiteral("(5)"), QStringLiteral("5%")},
        {QStringLiteral("06.03.07"), QStringLiteral("12:00:02"), QStringLiteral("a;b\"c\\d"),
         inFile ? QStringLiteral("строка 1 строка 2") : QStringLiteral("строка 1\nстрока 2"),
         QStringLiteral("  =1+1"), QStringLiteral("Тревога ШС")},
    });
}

} // namespace fixtures
