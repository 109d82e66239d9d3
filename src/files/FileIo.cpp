#include "files/FileIo.h"

#include "common/ActionError.h"
#include "common/LargeMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <limits>
#include <system_error>

namespace {

// A large file goes into memory the kernel may back with huge pages.
QByteArray readWhole(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || size >= std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    QByteArray data;
    data.resize(static_cast<qsizetype>(size));
    AdviseHugePages(data.data(), static_cast<size_t>(data.size()));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(data.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    data.truncate(got);
    // A file that grew while it was read is read to its end, as readAll would.
    if (got == size && !file.atEnd())
        data.append(file.readAll());
    return data;
}

// Where a path's file is or would be created: its folder as the system resolves it, and its name.
QString placeOf(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; hops < 16 && info.isSymbolicLink() && !info.exists(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    const QString folder = info.absoluteDir().canonicalPath();
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') +
           info.fileName();
}

[[noreturn]] void readFailed(const QFile &file, const QString &path)
{
    throw ActionError(QCoreApplication::translate("FileIo", "Не удается прочитать файл «%1»: %2.")
                          .arg(ShownPath(path), SystemReason(file.errorString())));
}

} // namespace

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString SystemReason(const QString &reason)
{
    QString text = reason.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

namespace {

// The folder on the way to a file that may not be entered: the last one the system still finds
// something in. The file's own folder when none answers so.
QString deniedFolder(const QString &path)
{
    std::error_code error;
    const std::filesystem::path full =
        std::filesystem::absolute(QFileInfo(path).filesystemFilePath(), error);
    std::filesystem::path reached;
    std::filesystem::path previous;
    for (const std::filesystem::path &part : full) {
        reached /= part;
        std::error_code denied;
        (void)std::filesystem::status(reached, denied);
        if (denied == std::errc::permission_denied)
            return QFileInfo(previous).filePath();
        previous = reached;
    }
    return QFileInfo(path).absolutePath();
}

} // namespace

InputPath CheckInputPath(const QString &path)
{
    const QFileInfo info(path);
    const QString shown = ShownPath(path);
    if (info.isDir())
        return {InputPath::Unreadable,
                QCoreApplication::translate("FileIo",
                                            "Не удается прочитать файл «%1»: это папка, а не файл.")
                    .arg(shown)};
    // A pipe would keep the program waiting for a writer, a device give bytes for ever.
    if (info.exists()) {
        if (info.isFile())
            return {};
        return {InputPath::NotAFile,
                QCoreApplication::translate(
                    "FileIo", "Не удается прочитать файл «%1»: это не обычный файл, а "
                              "устройство или канал.")
                    .arg(shown)};
    }
    // Nothing the program can see there: the system says whether nothing is there.
    std::error_code error;
    (void)std::filesystem::status(info.filesystemFilePath(), error);
    if (!error || error == std::errc::no_such_file_or_directory ||
        error == std::errc::not_a_directory)
        return {InputPath::Missing, QString()};
    if (error == std::errc::filename_too_long)
        return {InputPath::Unreadable,
                QCoreApplication::translate(
                    "FileIo", "Не удается прочитать файл «%1»: путь к нему (%2 символов) или "
                              "имя одной из его папок слишком длинные для системы. Переместите "
                              "файл в папку с более коротким путем или дайте ему имя короче.")
                    .arg(shown, QString::number(info.absoluteFilePath().size()))};
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return {InputPath::Unreadable,
                QCoreApplication::translate(
                    "FileIo", "Не удается прочитать файл «%1»: нет доступа к папке «%2» на пути "
                              "к нему. Попросите доступ к этой папке у ее владельца или "
                              "администратора компьютера либо скопируйте файл в свою папку.")
                    .arg(shown, ShownPath(deniedFolder(path)))};
    if (error == std::errc::too_many_symbolic_link_levels)
        return {InputPath::Unreadable,
                QCoreApplication::translate(
                    "FileIo", "Не удается прочитать файл «%1»: символические ссылки на пути к "
                              "нему указывают друг на друга по кругу. Исправьте ссылки или "
                              "выберите сам файл.")
                    .arg(shown)};
    return {InputPath::Unreadable,
            QCoreApplication::translate("FileIo", "Не удается прочитать файл «%1»: %2.")
                .arg(shown, SystemReason(QString::fromLocal8Bit(error.message())))};
}

void OpenForReading(QFile &file, const QString &path)
{
    const InputPath input = CheckInputPath(path);
    if (input.state == InputPath::Unreadable || input.state == InputPath::NotAFile)
        throw ActionError(input.problem);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ActionError(QCoreApplication::translate("FileIo", "Не удается открыть файл «%1»: %2.")
                              .arg(ShownPath(path), SystemReason(file.errorString())));
}

// Block by block: the text ends at a NUL, so nothing after one is read, and a line too long for
// any file of the program stops the reading before the whole file is in memory.
QByteArray ReadText(const QString &path)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data;
    // Room for the whole file at once (and the byte that shows its end), so the text is never
    // moved while it grows; a file that grows meanwhile still reads to its end.
    const qint64 size = file.size();
    if (size > 0 && size < std::numeric_limits<qsizetype>::max() / 2) {
        data.reserve(static_cast<qsizetype>(size) + 1);
        AdviseHugePages(data.data(), static_cast<size_t>(data.capacity()));
    }
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype at = data.size();
        const qsizetype room = data.capacity() - at;
        const qsizetype chunk = room > 0 ? std::min(room, FileBlockSize) : FileBlockSize;
        data.resize(at + chunk);
        const qint64 got = file.read(data.data() + at, chunk);
        if (got < 0)
            readFailed(file, path);
        data.resize(at + got);
        if (got == 0)
            break;
        const qsizetype nul = data.indexOf('\0', at);
        if (nul >= 0) {
            data.truncate(nul);
            break;
        }
        for (qsizetype i = data.size() - 1; i >= at; --i) {
            if (data.at(i) == '\n' || data.at(i) == '\r') {
                lineStart = i + 1;
                break;
            }
        }
        if (data.size() - lineStart > MaxLineLength)
            throw ActionError(QCoreApplication::translate(
                                  "FileIo", "Файл «%1» не прочитан: в нем строка длиннее %2 МБ, "
                                            "а в файлах программы строки короткие. Выберите "
                                            "другой файл.")
                                  .arg(ShownPath(path), QString::number(MaxLineLength >> 20)));
    }
    return data;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data = readWhole(file);
    if (file.error() != QFileDevice::NoError)
        readFailed(file, path);
    return data;
}

QByteArray ReadHead(const QString &path, qsizetype maxBytes)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        readFailed(file, path);
    return data;
}

bool IsSameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() != second.exists())
        return false;
    if (first.exists()) {
        // Device and file number: hard links, symbolic links and spellings alike.
        std::error_code error;
        const bool same = std::filesystem::equivalent(first.filesystemAbsoluteFilePath(),
                                                      second.filesystemAbsoluteFilePath(), error);
        return error ? first.canonicalFilePath() == second.canonicalFilePath() : same;
    }
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    return placeOf(a).compare(placeOf(b), names) == 0;
}
