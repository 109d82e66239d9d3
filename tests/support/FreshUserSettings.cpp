// Linked into every test program: the window's memory between runs goes to a file of this test
// process's own, new at its start, so no test reads what another run left and none touches the
// settings of the user who runs the tests.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString settingsFile;

void removeUserSettings()
{
    QFile::remove(settingsFile);
}

void useFreshUserSettings()
{
    if (qEnvironmentVariableIsSet("SOBYTEX_USER_SETTINGS"))
        return;
    settingsFile = QDir::temp().filePath(
        QStringLiteral("sobytex-test-%1.ini").arg(QCoreApplication::applicationPid()));
    removeUserSettings();
    qputenv("SOBYTEX_USER_SETTINGS", QFile::encodeName(settingsFile));
    qAddPostRoutine(removeUserSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useFreshUserSettings)
