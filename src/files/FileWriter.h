#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Writes a file in one piece through a block buffer, so that a large log or report needs no copy
// of itself in memory. The file that was there is replaced only by commit(), once the whole
// text is on disk; a writer dropped without commit() leaves it as it was.
class FileWriter {
public:
    // Throws ActionError naming the file and the reason.
    explicit FileWriter(const QString &path);

    // Throw ActionError naming the file and the reason.
    void append(QByteArrayView bytes);
    void appendLine(QByteArrayView line); // the line and CR LF
    void commit();

private:
    [[noreturn]] void fail(int systemError);
    void writeOut(QByteArrayView bytes);

    QString m_path;
    QSaveFile m_file;
    QByteArray m_block;
};

// Whether writing one of the two paths would replace the other: the same file through a symbolic
// or hard link or another spelling of the path; for a file not there yet, the same name in the
// same folder (a dangling link stands for its target).
bool IsSameFile(const QString &a, const QString &b);
// Throws ActionError, as FileWriter would, when path cannot be written now; writes nothing and
// leaves a file that is there as it was.
void CheckCanWrite(const QString &path);
