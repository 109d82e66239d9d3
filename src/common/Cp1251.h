#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251, the code page of every text the panel's program reads and writes. The tables are
// built once from the system's codec (Qt's on Linux, the Win32 code-page calls on Windows); the hot
// paths then convert with a table lookup per character.
namespace Cp1251 {

// False when the system has no codec for windows-1251, or one that does not give its Russian
// letters (the tables then fall back to Latin-1). Both programs refuse to start then: every
// Russian text would be written as other letters or '?'.
bool codecAvailable();
// What the programs say when codecAvailable() is false.
QString codecMissingText();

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
