#include "cli/Cli.h"

// Not built yet.
int runSimulate(const QStringList &)
{
    printErr(QStringLiteral("Команда simulate еще не реализована."));
    return ExitFailure;
}
