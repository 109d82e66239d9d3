#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text a person sees for a cell of an event table (or a heading of its columns) in the
// interface's current language. Tables, files and the filter keep the Russian text; only what is
// shown changes. In Russian this is the cell exactly. In English every text of the event
// vocabulary is shown by its English display name, also where a number, a zone pattern or a
// further text of the vocabulary follows it ("РПД5  ШС:" is "RPD5  Zone:", "пульт- - 3- - - - - "
// is "panel- - 3- - - - - "); blanks around a text, numbers, zone patterns, dates and times stay as
// they are, and a text the vocabulary does not know is shown as it is.
//
// A table can hold a million rows: each distinct text is worked out once per language and kept,
// so a cell costs a lookup. Safe to call from any thread.
QString ShownText(QByteArrayView cp1251Cell); // Windows-1251, as EventTable holds its cells
QString ShownText(const QString &cell);
inline QString ShownText(const QByteArray &cp1251Cell)
{
    return ShownText(QByteArrayView(cp1251Cell));
}
