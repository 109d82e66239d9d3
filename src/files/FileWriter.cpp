#include "files/FileWriter.h"

#include "common/ActionError.h"
#include "files/FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>

#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>
#include <string>
#endif

namespace {

#ifdef Q_OS_WIN
QString writerFileName(const QString &path)
{
    // Opened with NewOnly, so it is never anybody else's file.
    return QFileInfo(path).absoluteFilePath() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                         QChar(u'0'));
}

// Windows refuses to replace a file that another program has open at that moment: a virus
// scanner, a search indexer, or another synchronisation checking which file is which. Such a
// hold lasts a moment, so the move is tried again for a while. Returns the reason it failed.
std::optional<QString> replaceFile(const QString &from, const QString &to)
{
    constexpr int RetryMs = 3000;
    const std::wstring source = QDir::toNativeSeparators(from).toStdWString();
    const std::wstring target = QDir::toNativeSeparators(to).toStdWString();
    const QDeadlineTimer deadline(RetryMs);
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 100)) {
        if (MoveFileExW(source.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return std::nullopt;
        const DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
            deadline.hasExpired())
            return qt_error_string(static_cast<int>(error));
        Sleep(pause);
    }
}
#else
QString writerFileName(const QString &path)
{
    return path;
}
#endif

} // namespace

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    FileWriter file(path);
    file.append(bytes);
    file.commit();
}

void CheckCanWrite(const QString &path)
{
    {
        // The writer checks what is in the way and creates its temporary file beside the target;
        // dropped uncommitted, it removes that file again.
        const FileWriter probe(path);
    }
#ifndef Q_OS_WIN
    // Here the temporary file may have no name until the commit gives it the target's, so a
    // name too long or with characters the file system refuses would show only then: the name
    // itself is tried by creating the file and removing it again.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (errno == ENAMETOOLONG)
            throw ActionError(
                QCoreApplication::translate("FileWriter",
                                            "Не удается создать файл «%1»: имя файла или путь к "
                                            "нему слишком длинные. Выберите имя короче или "
                                            "папку ближе к корню диска.")
                    .arg(ShownPath(path)));
        throw ActionError(
            QCoreApplication::translate("FileWriter",
                                        "Не удается создать файл «%1»: %2. Выберите другое имя, "
                                        "другую папку или проверьте права доступа.")
                .arg(ShownPath(path), SystemReason(file.errorString())));
    }
    file.close();
    file.remove();
#endif
}

FileWriter::FileWriter(const QString &path) : m_path(path), m_file(writerFileName(path))
{
    const QFileInfo info(path);
    if (info.isDir())
        throw ActionError(QCoreApplication::translate(
                              "FileWriter", "Не удается записать файл «%1»: это папка, а не файл.")
                              .arg(ShownPath(path)));
    // The new text would be renamed over the device or pipe, replacing it (/dev/null for root).
    if (info.exists() && !info.isFile())
        throw ActionError(QCoreApplication::translate(
                              "FileWriter", "Не удается записать файл «%1»: это не обычный файл, а "
                                            "устройство или канал. Выберите другое имя файла.")
                              .arg(ShownPath(path)));
#ifdef Q_OS_WIN
    // Found out now, before anything is written, as on other systems.
    if (info.exists() && !info.isWritable())
        throw ActionError(QCoreApplication::translate(
                              "FileWriter", "Не удается создать файл «%1»: файл только для чтения. "
                                            "Выберите другую папку или проверьте права доступа.")
                              .arg(ShownPath(path)));
    m_pending = m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    const bool opened = m_pending;
#else
    const bool opened = m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
    if (!opened)
        throw ActionError(
            QCoreApplication::translate("FileWriter",
                                        "Не удается создать файл «%1»: %2. Выберите другую папку "
                                        "или проверьте права доступа.")
                .arg(ShownPath(path), SystemReason(m_file.errorString())));
    m_block.reserve(FileBlockSize);
}

FileWriter::~FileWriter()
{
#ifdef Q_OS_WIN
    if (m_pending)
        m_file.remove();
#endif
}

void FileWriter::append(QByteArrayView bytes)
{
    if (m_block.size() + bytes.size() > FileBlockSize) {
        writeOut(m_block);
        m_block.resize(0);
    }
    if (bytes.size() > FileBlockSize)
        writeOut(bytes);
    else
        m_block.append(bytes);
}

void FileWriter::appendLine(QByteArrayView line)
{
    append(line);
    append(QByteArrayView("\r\n", 2));
}

// A short write (a full disk, a size limit) leaves Qt without a reason, so the system's own is
// taken. Qt 6.4's commit() would also overlook a failure of a final buffer flush, hence the
// unbuffered file and the block written out here.
void FileWriter::writeOut(QByteArrayView bytes)
{
    errno = 0;
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail(errno != 0 ? qt_error_string(errno) : m_file.errorString());
}

void FileWriter::commit()
{
    writeOut(m_block);
    m_block.clear();
#ifdef Q_OS_WIN
    m_file.close();
    if (const auto reason = replaceFile(m_file.fileName(), m_path))
        fail(*reason);
    m_pending = false;
#else
    if (!m_file.commit())
        fail(m_file.errorString());
#endif
}

void FileWriter::fail(const QString &reason)
{
#ifdef Q_OS_WIN
    m_file.remove();
    m_pending = false;
#else
    m_file.cancelWriting();
#endif
    throw ActionError(QCoreApplication::translate(
                          "FileWriter", "Не удается записать файл «%1»: %2. Прежний файл, если он "
                                        "был, остался без изменений.")
                          .arg(ShownPath(m_path), SystemReason(reason)));
}
