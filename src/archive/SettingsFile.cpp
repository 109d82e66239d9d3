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
    if (*days < 1 || *days > 366)
        return fail(QStringLiteral("количество дней %1 вне пределов 1..366").arg(*days));
    const auto type = wholeNumber(load.lines.line(1));
    if (!type)
        return fail(QStringLiteral("строка 2 (тип отчета) не является целым числом"));
    if (*type != 0 && *type != 1)
        return fail(QStringLiteral("тип отчета %1 не равен 0 (*.doc) или 1 (*.txt)").arg(*type));
    load.settings.archiveDays = *days;
    load.settings.reportAsDoc = *type == 0 ? 1 : 0;
    return load;
}

void SaveSettingsFile(const QString &path, LineList lines, const ArchiveSettings &settings)
{
    const int typeIndex = settings.reportAsDoc == 1 ? 0 : 1;
    if (lines.isEmpty())
        lines.append(QByteArray::number(settings.archiveDays));
    else
        lines.set(0, QByteArray::number(settings.archiveDays));
    lines.set(1, QByteArray::number(typeIndex));
    WriteLineList(path, lines);
}
