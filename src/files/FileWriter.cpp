#include "files/FileWriter.h"

#include "common/ActionError.h"
#include "files/FileIo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    FileWriter file(path);
    file.append(bytes);
    file.commit();
}

void CheckCanWrite(const QString &path)
{
    // The writer checks what is in the way and creates its temporary file beside the target;
    // dropped uncommitted, it removes that file again.
    const FileWriter probe(path);
}

FileWriter::FileWriter(const QString &path) : m_path(path), m_file(path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw ActionError(QStringLiteral("Не удается записать файл «%1»: это папка, а не файл.")
                              .arg(ShownPath(path)));
    // The new text would be renamed over the device or pipe, replacing it (/dev/null for root).
    if (info.exists() && !info.isFile())
        throw ActionError(QStringLiteral("Не удается записать файл «%1»: это не обычный файл, а "
                                         "устройство или канал. Выберите другое имя файла.")
                              .arg(ShownPath(path)));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ActionError(QStringLiteral("Не удается создать файл «%1»: %2. Выберите другую папку "
                                         "или проверьте права доступа.")
                              .arg(ShownPath(path), SystemReason(m_file.errorString())));
    m_block.reserve(FileBlockSize);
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
        fail(errno);
}

void FileWriter::commit()
{
    writeOut(m_block);
    m_block.clear();
    if (!m_file.commit())
        fail(0);
}

void FileWriter::fail(int systemError)
{
    const QString reason =
        SystemReason(systemError != 0 ? qt_error_string(systemError) : m_file.errorString());
    m_file.cancelWriting();
    throw ActionError(QStringLiteral("Не удается записать файл «%1»: %2. Прежний файл, если он "
                                     "был, остался без изменений.")
                          .arg(ShownPath(m_path), reason));
}
