#include "app/WidgetPrompts.h"

#include "app/WindowMemory.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// "Name (*.mes)|*.mes|Все файлы|*.*" to Qt's ";;"-separated name filters.
QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        const QString pattern = parts.at(i + 1);
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + pattern + QLatin1Char(')');
        out << name;
    }
    return out;
}

} // namespace

WidgetPrompts::WidgetPrompts(QWidget *parent)
    : m_parent(parent), m_lastFolder(WindowMemory::folder())
{
}

QString MessageCaption()
{
    return QStringLiteral("Sobytex-LK");
}

void WidgetPrompts::message(const QString &text)
{
    QMessageBox::information(m_parent, MessageCaption(), text);
}

void WidgetPrompts::error(const QString &text)
{
    QMessageBox::critical(m_parent, MessageCaption(), text);
}

bool WidgetPrompts::question(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attention"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

bool WidgetPrompts::questionDefaultNo(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attention"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

UserPrompts::Answer WidgetPrompts::questionOrCancel(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attention"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the box's close button take the way back, never "Нет".
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> WidgetPrompts::saveFile(const FileDialogSpec &spec)
{
    return runFileDialog(spec, true);
}

std::optional<QString> WidgetPrompts::openFile(const FileDialogSpec &spec)
{
    return runFileDialog(spec, false);
}

std::optional<QString> WidgetPrompts::runFileDialog(const FileDialogSpec &spec, bool save)
{
    // The folder last chosen, while it is there; else the working directory.
    const QDir folder(!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir()
                          ? m_lastFolder
                          : QDir::currentPath());
    QFileDialog dialog(m_parent, spec.title, folder.absolutePath());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither dialog insists that the file exist; a save asks before it replaces a file through
    // the prompts itself, so the dialog must not ask too.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(nameFilters(spec.filter));
    dialog.setDefaultSuffix(spec.defaultSuffix);
    // A proposal, or the name last opened while that file is in the folder the dialog shows.
    QString name = spec.proposedName;
    if (name.isEmpty() && !save && QFileInfo(folder.filePath(m_lastOpenName)).isFile())
        name = m_lastOpenName;
    if (!name.isEmpty())
        dialog.selectFile(folder.filePath(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    const QFileInfo chosen(path);
    m_lastFolder = chosen.absolutePath();
    WindowMemory::setFolder(m_lastFolder);
    QDir::setCurrent(m_lastFolder);
    if (!save)
        m_lastOpenName = chosen.fileName();
    return path;
}
