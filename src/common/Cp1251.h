#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251, the code page of every text the panel's program reads and writes. The tables are
// built once from Qt's own codec; the hot paths then convert with a table lookup per character.
namespace Cp1251 {

// False when Qt was built without a codec for windows-1251 (it then falls back to Latin-1).
bool codecAvailable();

QString decode(QByteArrayView bytes);
// Characters that Windows-1251 cannot hold become '?'.
QByteArray encode(QStringView text);
// The index of the first character that Windows-1251 cannot hold; -1 when it holds them all.
qsizetype unrepresentable(QStringView text);
// A string literal of the program's texts in Windows-1251.
inline QByteArray encode(const char16_t *text)
{
    return encode(QStringView(text));
}

} // namespace Cp1251
