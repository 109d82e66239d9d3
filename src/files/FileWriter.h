#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#ifdef Q_OS_WIN
#include <QFile>
#else
#include <QSaveFile>
#endif

// Writes a file in one piece through a block buffer, so that a large log or report needs no copy
// of itself in memory. The file that was there is replaced only by commit(), once the whole
// text is on disk; a writer dropped without commit() leaves it as it was.
class FileWriter {
public:
    // Throws ActionError naming the file and the reason.
    explicit FileWriter(const QString &path);
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    // Throw ActionError naming the file and the reason.
    void append(QByteArrayView bytes);
    void appendLine(QByteArrayView line); // the line and CR LF
    void commit();

private:
    [[noreturn]] void fail(const QString &reason);
    void writeOut(QByteArrayView bytes);

    QString m_path;
#ifdef Q_OS_WIN
    // A file of its own beside the target, moved over it by commit(); removed when the writer
    // is dropped uncommitted.
    QFile m_file;
    bool m_pending = false;
#else
    QSaveFile m_file;
#endif
    QByteArray m_block;
};

// Throws ActionError, as FileWriter would, when path cannot be written now; writes nothing and
// leaves a file that is there as it was.
void CheckCanWrite(const QString &path);
// Writes bytes to a file in one piece, as FileWriter does.
void WriteBytes(const QString &path, const QByteArray &bytes);
