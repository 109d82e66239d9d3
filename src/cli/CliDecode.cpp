#include "cli/Cli.h"

// Not built yet.
int runDecode(const QStringList &)
{
    printErr(QStringLiteral("Команда decode еще не реализована."));
    return ExitFailure;
}
