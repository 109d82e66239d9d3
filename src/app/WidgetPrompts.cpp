#include "app/WidgetPrompts.h"

#include <QApplication>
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

void WidgetPrompts::message(const QString &text)
{
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text);
}

void WidgetPrompts::error(const QString &text)
{
    QMessageBox::critical(m_parent, QApplication::applicationDisplayName(), text);
}

bool WidgetPrompts::question(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Attention"), text,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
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
    QFileDialog dialog(m_parent, spec.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither dialog insists that the file exist nor asks before replacing it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(nameFilters(spec.filter));
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (!spec.proposedName.isEmpty())
        dialog.selectFile(spec.proposedName);
    else if (!save && !m_lastOpenName.isEmpty())
        dialog.selectFile(m_lastOpenName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    if (!save)
        m_lastOpenName = QFileInfo(path).fileName();
    return path;
}
