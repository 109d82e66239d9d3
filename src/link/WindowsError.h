#pragma once

#include <QString>

// The system's text for a Windows error code (GetLastError), in the user's language, without the
// final full stop; "ошибка Windows N" when the system has none.
QString WindowsErrorText(unsigned long error);
