#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// The text of a PDF file page by page, as poppler's pdftotext lays it out (script/bootstrap
// installs it). nullopt when the tool is missing (a test then skips) or the file is no PDF it
// can read.
inline bool havePdfText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline std::optional<QStringList> pdfPages(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // the form feed after the last page
    return pages;
}

// Whether the text holds the words in this order on one line, however far apart the layout
// set them.
inline bool hasLine(const QString &text, const QStringList &words)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        qsizetype from = 0;
        bool all = true;
        for (const QString &word : words) {
            const qsizetype at = line.indexOf(word, from);
            if (at < 0) {
                all = false;
                break;
            }
            from = at + word.size();
        }
        if (all)
            return true;
    }
    return false;
}
