#pragma once

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/UserPrompts.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Small tables, files and a scripted prompts double shared by the file tests.
namespace fixtures {

inline QByteArray cp(const QString &text)
{
    return Cp1251::encode(text);
}

// A table with one row per entry, each entry the six cells of columns 1..6.
inline EventTable tableOf(const QList<QStringList> &rows)
{
    EventTable table;
    table.setRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            table.setCell(c + 1, r + 1, rows.at(r).at(c));
    }
    return table;
}

// Three events as the decoder writes them; the second has an empty detail cell.
inline EventTable threeEvents()
{
    return tableOf({
        {QStringLiteral("05.03.07"), QStringLiteral("09:05:00"), QStringLiteral("Взятие"),
         QStringLiteral("Объект 12"), QStringLiteral("ШС 3"), QStringLiteral("Код 01")},
        {QStringLiteral("05.03.07"), QStringLiteral("09:06:30"), QStringLiteral("Тревога ШС"),
         QStringLiteral("Объект 12"), QString(), QStringLiteral("РПД 07")},
        {QStringLiteral("06.03.07"), QStringLiteral("18:00:01"), QStringLiteral("Снятие"),
         QStringLiteral("Объект 999"), QStringLiteral("ШС 1-4"), QStringLiteral("Прибор")},
    });
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return f.readAll();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Answers file dialogs from a script and records everything the action asked or said.
class ScriptedPrompts : public UserPrompts {
public:
    QStringList fileAnswers; // taken in turn; a null string: the user cancels
    QStringList messages;
    QStringList errors;
    QList<FileDialogSpec> saveSpecs;
    QList<FileDialogSpec> openSpecs;

    void message(const QString &text) override { messages << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &) override { return false; }
    std::optional<QString> saveFile(const FileDialogSpec &spec) override
    {
        saveSpecs << spec;
        return next();
    }
    std::optional<QString> openFile(const FileDialogSpec &spec) override
    {
        openSpecs << spec;
        return next();
    }

private:
    std::optional<QString> next()
    {
        const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
};

} // namespace fixtures
