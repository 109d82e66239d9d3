#include "cli/Cli.h"

// Not built yet.
int runReport(const QStringList &)
{
    printErr(QStringLiteral("Команда report еще не реализована."));
    return ExitFailure;
}
