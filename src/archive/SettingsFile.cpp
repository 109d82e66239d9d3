/*
 * Turns the first two lines of the settings file into an ArchiveSettings and back. Loading reports
 * failures through texts in its result instead of throwing, and assigns settings only after both
 * lines have passed their checks, so a half-good file gives the defaults as a whole. Storing
 * replaces those two lines in the list that was read, which is how later lines survive a rewrite.
 */
#include "archive/SettingsFile.h"

#include "common/ActionError.h"
#include "files/FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Spaces around the number are allowed. A number too large for an int gives nullopt, so such a
// line makes the load fail, whereas 400 days is accepted and held to 366.
std::optional<int> wholeNumber(QByteArrayView line)
{
    bool ok = false;
    const int value = line.toByteArray().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

SettingsLoad LoadSettingsFile(const QString &path)
{
    SettingsLoad load;
    const QFileInfo info(path);
    // A missing file is no problem to report: the defaults go back with both problem texts empty.
    if (!info.exists())
        return load;
    load.exists = true;
    const QString shown = ShownPath(info.absoluteFilePath());
    // Ends the load with the defaults and two wordings of one problem. Lines already read stay in
    // the result, so a later save can keep those after the second.
    auto fail = [&](QString what) {
        // A reason taken from an error text already ends with its full stop.
        while (what.endsWith(QLatin1Char('.')))
            what.chop(1);
        // Path and reason go in through one arg call, so a "%2" inside the path is not taken for a
        // placeholder.
        const QString head = QCoreApplication::translate(
                                 "SettingsFile", "Файл настроек «%1» не прочитан: %2. Действуют "
                                                 "настройки по умолчанию (366 дней, *.doc)")
                                 .arg(shown, what);
        load.settings = ArchiveSettings{};
        load.problem = head + QCoreApplication::translate(
                                  "SettingsFile", "; файл будет перезаписан, когда вы нажмете OK в "
                                                  "окне «Общие настройки».");
        load.problemForCommandLine =
            head +
            QCoreApplication::translate("SettingsFile", ". Исправьте или удалите этот файл.");
        return load;
    };
    // Tested before reading, so that a folder gets its own reason.
    if (info.isDir())
        return fail(QCoreApplication::translate("SettingsFile", "это папка, а не файл"));
    try {
        load.lines = ReadLineList(path);
    } catch (const ActionError &e) {
        return fail(e.message());
    }
    if (load.lines.count() < 2)
        return fail(QCoreApplication::translate("SettingsFile", "в нем меньше двух строк"));
    const auto days = wholeNumber(load.lines.line(0));
    if (!days)
        return fail(QCoreApplication::translate(
            "SettingsFile", "строка 1 (количество дней) не является целым числом"));
    // Fewer than one day would cut the archive to its newest date: never without a word.
    if (*days < MinArchiveDays)
        return fail(QCoreApplication::translate("SettingsFile",
                                                "в строке 1 указано дней: %1, а нужно от 1 до 366")
                        .arg(*days));
    const auto type = wholeNumber(load.lines.line(1));
    if (!type)
        return fail(QCoreApplication::translate("SettingsFile",
                                                "строка 2 (тип отчета) не является целым числом"));
    // A hand-edited number of days above the range is taken as the spinner would take it: 366.
    // A type other than 0 (*.doc) means ".txt", as an unselected list does.
    load.settings.archiveDays = qMin(*days, MaxArchiveDays);
    load.settings.reportAsDoc = *type == 0 ? 1 : 0;
    return load;
}

void StoreSettingsLines(LineList &lines, const ArchiveSettings &settings)
{
    // The file holds the list index, the reverse of the flag: 1 is written as 0 and any other
    // value as 1. A type of 5 read from a file therefore goes back as 1.
    const int typeIndex = settings.reportAsDoc == 1 ? 0 : 1;
    lines.set(0, QByteArray::number(settings.archiveDays));
    lines.set(1, QByteArray::number(typeIndex));
}

// Works on its own copy of the lines, so the caller's list stays as it was even when the write
// throws.
void SaveSettingsFile(const QString &path, LineList lines, const ArchiveSettings &settings)
{
    StoreSettingsLines(lines, settings);
    WriteLineList(path, lines);
}
