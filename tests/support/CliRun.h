#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What one run of the command-line tool gave.
struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end in time
    QByteArray out;
    QString err;
    QString text() const { return QString::fromUtf8(out); }
};

// Runs program with args in folder, with no locale but the variables given ("LANG=en_GB.UTF-8"):
// the test's own LC_ALL, LC_MESSAGES, LANG and LANGUAGE are removed first, so the tool's language
// is the one the test chose.
inline CliRun RunCliInLocale(const QString &program, const QStringList &args, const QString &folder,
                             const QStringList &locale)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &assignment : locale)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}
