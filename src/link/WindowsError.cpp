/*
 * Turns a Windows error code into a short text from the system's message table: in English first
 * when the interface is English, then in the system's default language, and at last as a bare
 * number.
 */
#include "link/WindowsError.h"

#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

QString systemText(unsigned long error, DWORD language)
{
    wchar_t *buffer = nullptr;
    // The system allocates the text and stores its address in buffer, hence the cast here and
    // LocalFree below. Inserts such as %1 stay unexpanded, since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, language, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    QString text;
    if (length > 0 && buffer)
        text = QString::fromWCharArray(buffer, static_cast<qsizetype>(length)).trimmed();
    if (buffer)
        LocalFree(buffer);
    return text;
}

} // namespace

QString WindowsErrorText(unsigned long error)
{
    // The reason in the language shown where the system has it, else in the system's own.
    QString text;
    if (CurrentUiLanguage() == UiLanguage::English)
        text = systemText(error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (text.isEmpty())
        text = systemText(error, 0);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty()
               ? QCoreApplication::translate("WindowsError", "ошибка Windows %1").arg(error)
               : text;
}
