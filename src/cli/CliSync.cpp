#include "cli/Cli.h"

// Not built yet.
int runSync(const QStringList &)
{
    printErr(QStringLiteral("Команда sync еще не реализована."));
    return ExitFailure;
}
