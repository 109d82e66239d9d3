#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// The file primitives every reader and writer of the program shares: how a path is shown, how a
// file is opened and read, and when two paths are one file.

// Files are read and written in blocks of this size.
constexpr qsizetype FileBlockSize = 1 << 20;
// No line of the program's files comes near this: a longer one means a file of another kind, and
// reading it on would hold all of it in memory.
constexpr qsizetype MaxLineLength = 4 << 20;

// A path as messages show it, with the system's separators.
QString ShownPath(const QString &path);
// The system's reason for a failed file operation, to go inside a sentence: Windows ends its texts
// with a full stop, which the message's own would double.
QString SystemReason(const QString &reason);

// What is at a path that is to be read, looked at before opening it. Missing only when there is
// nothing at the path; a folder, a path too long for the system, a folder on the way that may not
// be entered and the like are Unreadable; a pipe or a device is NotAFile. Both come with the
// message that names the cause.
struct InputPath {
    enum State { Present, Missing, NotAFile, Unreadable } state = Present;
    QString problem; // the message, naming the file
};
InputPath CheckInputPath(const QString &path);

// Opens a regular file for unbuffered reading. Throws ActionError naming the file and the reason
// when it is a folder, a device or a pipe, cannot be reached (CheckInputPath) or opened.
void OpenForReading(QFile &file, const QString &path);
// A whole text file's bytes up to any NUL; a line longer than MaxLineLength stops the reading.
// Throws ActionError naming the file and the reason.
QByteArray ReadText(const QString &path);
// The file's bytes as they are. Throws ActionError naming the file and the reason.
QByteArray ReadBytes(const QString &path);
// The file's first maxBytes bytes (all of a shorter file), without reading the rest.
QByteArray ReadHead(const QString &path, qsizetype maxBytes);

// Whether writing one of the two paths would replace the other: the same file through a symbolic
// or hard link or another spelling of the path; for a file not there yet, the same name in the
// same folder (a dangling link stands for its target).
bool IsSameFile(const QString &a, const QString &b);
