#include "cli/Cli.h"

// Not built yet.
int runDownload(const QStringList &)
{
    printErr(QStringLiteral("Команда download еще не реализована."));
    return ExitFailure;
}
