#include "cli/Cli.h"

// Not built yet.
int runFilter(const QStringList &)
{
    printErr(QStringLiteral("Команда filter еще не реализована."));
    return ExitFailure;
}
