#include "cli/Cli.h"

// Not built yet.
int runShow(const QStringList &)
{
    printErr(QStringLiteral("Команда show еще не реализована."));
    return ExitFailure;
}
