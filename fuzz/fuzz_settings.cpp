// The settings file reader over any bytes; whatever it made of them, the file that OK then writes
// reads back as the settings stored, with the lines after the second kept.

#include "FuzzSupport.h"

#include "archive/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::scratchPath(QStringLiteral("Settings.set"));
    Fuzz::writeFile(path, Fuzz::bytes(data, size));

    const SettingsLoad load = LoadSettingsFile(path);
    Fuzz::check(load.exists, "an existing file taken for missing");
    Fuzz::check(load.settings.archiveDays >= MinArchiveDays &&
                    load.settings.archiveDays <= MaxArchiveDays,
                "days outside 1..366");
    Fuzz::check(load.settings.reportAsDoc <= 1, "a report type other than 0 or 1");
    if (!load.problem.isEmpty())
        Fuzz::check(load.problem.contains(QStringLiteral("Settings.set")),
                    "a problem without the file");

    const QString written = Fuzz::scratchPath(QStringLiteral("written.set"));
    SaveSettingsFile(written, load.lines, load.settings);
    const SettingsLoad again = LoadSettingsFile(written);
    Fuzz::check(again.problem.isEmpty(), "a written settings file does not read back");
    Fuzz::check(again.settings.archiveDays == load.settings.archiveDays &&
                    again.settings.reportAsDoc == load.settings.reportAsDoc,
                "written settings read back changed");
    Fuzz::check(again.lines.count() == qMax(load.lines.count(), 2), "lines lost or added");
    for (int i = 2; i < load.lines.count(); ++i)
        Fuzz::check(again.lines.line(i) == load.lines.line(i), "a line after the second changed");
    return 0;
}
