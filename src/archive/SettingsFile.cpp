#include "archive/SettingsFile.h"

#include "common/ActionError.h"

#include <QDir>
#include <QFileInfo>

namespace {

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
    if (!QFileInfo::exists(path))
        return load;
    load.exists = true;
    const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    auto fail = [&](const QString &what) {
        load.settings = ArchiveSettings{};
        load.problem = QStringLiteral("Файл настроек «%1» не прочитан: %2. Действуют настройки по "
                                      "умолчанию (366 дней, *.doc); файл будет перезаписан, когда "
                                      "вы нажмете OK в окне «Общие настройки».")
                           .arg(shown, what);
        return load;
    };
    try {
        load.lines = ReadLineList(path);
    } catch (const ActionError &e) {
        return fail(e.message());
    }
    if (load.lines.count() < 2)
        return fail(QStringLiteral("в нем меньше двух строк"));
    const auto days = wholeNumber(load.lines.line(0));
    if (!days)
        return fail(QStringLiteral("строка 1 (количество дней) не является целым числом"));
    const auto type = wholeNumber(load.lines.line(1));
    if (!type)
        return fail(QStringLiteral("строка 2 (тип отчета) не является целым числом"));
    // A hand-edited value is taken as the spinner would take it: held to 1..366. A type other
    // than 0 (*.doc) means ".txt", as an unselected list does.
    load.settings.archiveDays = qBound(MinArchiveDays, *days, MaxArchiveDays);
    load.settings.reportAsDoc = *type == 0 ? 1 : 0;
    return load;
}

void StoreSettingsLines(LineList &lines, const ArchiveSettings &settings)
{
    const int typeIndex = settings.reportAsDoc == 1 ? 0 : 1;
    lines.set(0, QByteArray::number(settings.archiveDays));
    lines.set(1, QByteArray::number(typeIndex));
}

void SaveSettingsFile(const QString &path, LineList lines, const ArchiveSettings &settings)
{
    StoreSettingsLines(lines, settings);
    WriteLineList(path, lines);
}
