#pragma once

#include "common/Cp1251.h"
#include "common/EventTable.h"

#include <QByteArray>
#include <QList>

// A small log with known counts; the comment after each row says how the statistics count it.
//
// Kinds: alarms 4 (rows 2, 3, 4, 15), fires 1 (10), faults 2 (5, 11), restorals 1 (12),
// arming and disarming 3 (6, 7, 14), other 4 (1, 8, 9, 16): 15 events; row 13 is a marker.
// Days: 05.03.07 alarms 2, other 1; 06.03.07 alarm 1, fault 1, arming 2; 07.03.07 other 2;
// 08.03.07 fire 1, fault 1, restoral 1; 01.04.07 alarm 1, other 1; row 14 (31.02) has no date.
inline const char16_t *const StatsRows[] = {
    u"05.03.07*09:00:00*Включение питания:*пульт***",                       // 1 other
    u"05.03.07*09:02:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *", // 2 пульт ШС 3
    u"05.03.07*09:03:00*Тревога *объект17*Тревога ШС:*- - 3- - - - - *", // 3 объект17 ШС 3
    u"06.03.07*10:00:00*Тревога *объект*РПД5  ШС:*1- - - - - - 8*",      // 4 РПД5 ШС 1, 8
    u"06.03.07*10:01:00*Неисправность*система*Нет связи:*РПУ3*",         // 5 РПУ3
    u"06.03.07*10:02:00*Взят *объект17**РПД5*", // 6 объект17, РПД5
    u"06.03.07*10:03:00*ОБЪЕКТ 12*:  автовзятие*РПД5  ШС:*- 2- - - - - - *", // 7 arming
    u"07.03.07*11:01:00*Принял по коду*3*Номер события*2*",                  // 8 other
    u"07.03.07*11:02:00*ОБЪЕКТ 12*:ИСКЛЮЧЕН***",                             // 9 other
    u"08.03.07*12:00:00*ПОЖАР *объект*Пожар ШС:*РПУ2- 2- - - - - - *",       // 10 РПУ2 ШС 2
    u"08.03.07*12:01:00*Неисправность*объект*Неиспр. ШС:*КТС*",              // 11 КТС
    u"08.03.07*12:02:00*Восстановление*система*Восст.питания:*пульт*",       // 12
    u" ******",                                                              // 13 marker
    u"31.02.07*08:00:00*Снят *объект17**РПД5*",                              // 14 no date
    u"01.04.07*08:00:00*ОБЪЕКТ 3**Тревога ШС:*пульт1- - - - - - - *",        // 15 alarm
    u"01.04.07*09:00:00*ВНИМАНИЕ *объект5*Пожар ШС:*- - - - - - - 8*",       // 16 other
};

inline QList<QByteArray> statsLines()
{
    QList<QByteArray> lines;
    for (const char16_t *row : StatsRows)
        lines << Cp1251::encode(row);
    return lines;
}

// The rows as Open leaves them.
inline EventTable statsTable()
{
    EventTable t;
    t.setRowCount(1);
    for (const QByteArray &line : statsLines())
        t.appendEventLine(line);
    t.setNumbering(QString());
    return t;
}
