#include "link/WindowsError.h"

#include <QCoreApplication>
#include <windows.h>

using namespace Qt::StringLiterals;

QString WindowsErrorText(unsigned long error)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text;
    if (length > 0 && buffer)
        text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed();
    if (buffer)
        LocalFree(buffer);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty()
               ? QCoreApplication::translate("WindowsError", "ошибка Windows %1").arg(error)
               : text;
}
