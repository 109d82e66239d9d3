#include "archive/ArchiveMerge.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventVocabulary.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LogFormat.h"
#include "files/TextReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <future>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

void appendRange(EventLines &out, const EventLines &from, size_t begin, size_t end)
{
    out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(begin),
               from.begin() + static_cast<std::ptrdiff_t>(end));
}

// The first eight characters of an event line: day, month and year of its date cell.
QByteArrayView dateOf(QByteArrayView line)
{
    if (line.size() < 8)
        throw ActionError(
            QCoreApplication::translate(
                "ArchiveMerge",
                "Архив не записан: строка «%1» слишком коротка, в ней нет даты события. "
                "Указанный файл поврежден; выберите другой файл.")
                .arg(Cp1251::decode(line)));
    return line.first(8);
}

} // namespace

QByteArray GapMarkerRow(const StampDiff &difference)
{
    namespace V = EventVocabulary;
    const QString text = u" *"_s + V::text(V::GapMark) + u'*' + V::text(V::GapPossible) + u'*' +
                         V::text(V::GapLoss) + u'*' + V::text(V::GapPeriod) + u'*' +
                         QString::number(difference.a) + u'-' + QString::number(difference.b) +
                         u' ' + V::text(V::GapUnits[static_cast<size_t>(difference.order)]) +
                         V::text(V::GapEnd) + u'*';
    return Cp1251::encode(text);
}

EventLines MergedEvents(const MergePlan &plan, const EventLines &table, const EventLines &file,
                        QByteArray &marker)
{
    EventLines out;
    const size_t r = table.size();
    const size_t n = file.size();
    switch (plan.kind) {
    case MergePlan::OverlapFileFirst: {
        const size_t k = static_cast<size_t>(plan.position);
        Q_ASSERT(k >= 1 && k <= n);
        out.reserve(k - 1 + r);
        appendRange(out, file, 0, k - 1);
        appendRange(out, table, 0, r);
        break;
    }
    case MergePlan::OverlapTableFirst: {
        const size_t j = static_cast<size_t>(plan.position);
        Q_ASSERT(j >= 1 && j <= n);
        out.reserve(r + n - j);
        appendRange(out, table, 0, r);
        appendRange(out, file, j, n);
        break;
    }
    case MergePlan::GapFileFirst:
        marker = GapMarkerRow(plan.gap);
        out.reserve(n + 1 + r);
        appendRange(out, file, 0, n);
        out.push_back(marker);
        appendRange(out, table, 0, r);
        break;
    case MergePlan::GapTableFirst:
        marker = GapMarkerRow(plan.gap);
        out.reserve(r + 1 + n);
        appendRange(out, table, 0, r);
        out.push_back(marker);
        appendRange(out, file, 0, n);
        break;
    }
    return out;
}

int RetentionStart(const EventLines &merged, int days)
{
    const int total = static_cast<int>(merged.size());
    const int keep = qMax(days, 1);
    int start = 0;
    int dates = 0;
    QByteArrayView lastDate;
    for (int i = total - 1; i >= 0; --i) {
        const QByteArrayView line = merged[static_cast<size_t>(i)];
        if (IsMarkerRow(line))
            continue;
        const QByteArrayView date = dateOf(line);
        if (dates == 0 || date != lastDate)
            ++dates;
        lastDate = date;
        // The newest line of one date too many: everything from it back goes.
        if (dates > keep) {
            start = i + 1;
            break;
        }
    }
    // A gap is marked between events; at the start it would mark nothing, and a later
    // synchronisation could not read the archive's first date.
    while (start < total && IsMarkerRow(merged[static_cast<size_t>(start)]))
        ++start;
    return start;
}

QString ArchivePath(const QString &folder)
{
    return QDir(folder).filePath(QString::fromLatin1(ArchiveFileName));
}

QString ArchiveReportPath(const QString &folder, bool reportAsDoc)
{
    return ReportPath(ArchivePath(folder), reportAsDoc);
}

QString RealArchivePath(const QString &folder)
{
    QFileInfo info(ArchivePath(folder));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // No archive yet, or a link that leads nowhere: the archive is written where the links lead.
    for (int depth = 0; depth < 32 && info.isSymbolicLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? info.absoluteFilePath() : QDir(dir).filePath(info.fileName());
}

namespace {

QString copyName(const QFileInfo &archive, const QString &stamp)
{
    const QString suffix = archive.suffix();
    return u"%1 (копия от %2)%3"_s.arg(archive.completeBaseName(), stamp,
                                       suffix.isEmpty() ? QString() : u"."_s + suffix);
}

// A copy's time and its number within that second (1 for the first, then "-2", "-10").
std::pair<QString, int> copyOrder(const QFileInfo &archive, const QString &name)
{
    const qsizetype stampAt = copyName(archive, QString()).indexOf(u')');
    const QString inside = name.mid(stampAt, name.lastIndexOf(u')') - stampAt);
    return {inside.left(19), qMax(1, inside.mid(20).toInt())};
}

} // namespace

QStringList ArchiveCopies(const QString &realArchive)
{
    const QFileInfo archive(realArchive);
    const QDir dir = archive.absoluteDir();
    const auto order = [&archive](const QString &name) { return copyOrder(archive, name); };
    QStringList names = dir.entryList({copyName(archive, u"*"_s)}, QDir::Files);
    std::sort(names.begin(), names.end(),
              [&order](const QString &a, const QString &b) { return order(a) < order(b); });
    QStringList copies;
    for (const QString &name : std::as_const(names))
        copies << dir.filePath(name);
    return copies;
}

QString CopyArchive(const QString &realArchive)
{
    const QFileInfo archive(realArchive);
    // The time to the second; another copy within the same second gets the next number after
    // it, never one that an older copy had.
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH-mm-ss"_s);
    int number = 0;
    for (const QString &other : ArchiveCopies(realArchive)) {
        const auto [time, n] = copyOrder(archive, QFileInfo(other).fileName());
        if (time == stamp)
            number = qMax(number, n);
    }
    QString copy = archive.absoluteDir().filePath(
        copyName(archive, number == 0 ? stamp : u"%1-%2"_s.arg(stamp).arg(number + 1)));
    QFile file(realArchive);
    if (!file.copy(copy))
        throw ActionError(
            QCoreApplication::translate(
                "ArchiveMerge",
                "Архив «%1» не обновлен: не удалось сохранить копию прежнего архива "
                "«%2»: %3. Освободите место на диске или проверьте права на папку и "
                "повторите синхронизацию.")
                .arg(ShownPath(realArchive), ShownPath(copy), SystemReason(file.errorString())));
    return copy;
}

void DropOldArchiveCopies(const QString &realArchive)
{
    const QStringList copies = ArchiveCopies(realArchive);
    for (qsizetype i = 0; i + KeptArchiveCopies < copies.size(); ++i)
        QFile::remove(copies.at(i));
}

QString MergeIntoArchive(const MergePlan &plan, const EventLines &table, const EventLines &file,
                         const ArchiveSettings &settings, const QString &folder)
{
    QByteArray marker;
    const EventLines merged = MergedEvents(plan, table, file, marker);
    const int start = RetentionStart(merged, settings.archiveDays);
    const int count = static_cast<int>(merged.size()) - start;
    const auto kept = [&merged, start](int j) {
        return merged[static_cast<size_t>(start + j - 1)];
    };

    // Both files are written straight from the two sets' lines, each replacing its old file only
    // once it is whole. They are laid out side by side, on two threads; the archive is committed
    // first, and a failed archive leaves the old report too.
    const QString archivePath = ArchivePath(folder);
    const bool archiveExisted = QFileInfo::exists(archivePath);
    FileWriter archive(archivePath);
    std::future<void> archiveWritten = std::async(std::launch::async, [&] {
        archive.appendLine(QByteArray::number(count));
        for (int j = 1; j <= count; ++j)
            archive.appendLine(kept(j));
    });

    const QString reportPath = ArchiveReportPath(folder, settings.reportAsDoc == 1);
    const QString reportName = QFileInfo(reportPath).fileName();
    std::optional<FileWriter> report;
    std::exception_ptr reportFailure;
    try {
        report.emplace(reportPath);
        AppendTextReport(*report, reportName, ReportVariant::Archive, count, kept);
    } catch (...) {
        reportFailure = std::current_exception();
    }
    archiveWritten.get();
    // The archive that is replaced is kept as a copy; a write that fails replaces nothing and
    // needs none.
    const QString realArchive = RealArchivePath(folder);
    const QString copy = archiveExisted ? CopyArchive(realArchive) : QString();
    try {
        archive.commit();
    } catch (const ActionError &) {
        if (!copy.isEmpty())
            QFile::remove(copy);
        throw;
    }
    if (!copy.isEmpty())
        DropOldArchiveCopies(realArchive);
    // The archive holds the events now: an error about the report alone would read as if the
    // synchronisation had failed.
    try {
        if (reportFailure)
            std::rethrow_exception(reportFailure);
        report->commit();
    } catch (const ActionError &e) {
        // Two whole sentences, not one with a word put in: other languages order them otherwise.
        const QString text =
            archiveExisted
                ? QCoreApplication::translate("ArchiveMerge",
                                              "Архив «%1» обновлен: события в нем "
                                              "сохранены. Но отчет к архиву не записан. %2")
                : QCoreApplication::translate("ArchiveMerge",
                                              "Архив «%1» записан: события в нем "
                                              "сохранены. Но отчет к архиву не записан. %2");
        throw ActionError(text.arg(ShownPath(archivePath), e.message()));
    }
    return QCoreApplication::translate(
        "ArchiveMerge", "Синхронизация завершена. Данные записаны в файл Archive_Sobytex-LK.");
}
