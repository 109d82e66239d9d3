#pragma once

// Qt's own texts (dialog buttons, the file dialog, the system's reasons for a failed file or
// port) in Russian, the program's language. Call once the application object exists; where the
// translation is not installed they stay in English. On Windows the catalogs (qtbase_ru.qm) are
// read from translations/ beside the program.
void UseRussianQtTexts();
