/*
 * Turns a command line into one call of a run function and hands its result back as the exit code.
 * The application object is built first, because the arguments are read through it; then --lang is
 * taken out of the list, so the command sees just its own parameters. The language is set before a
 * message is translated, on the refusal paths too. With the code page checked, the first argument
 * left picks the command from a table.
 */
#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Marked here for translation but kept in Russian; usage() translates it when called, by which
// time the language has been set.
const char Usage[] = QT_TRANSLATE_NOOP(
    "Cli",
    "Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]\n"
    "\n"
    "Команды:\n"
    "  decode    сырой журнал прибора -> файл журнала .mes и отчет\n"
    "  show      показать файл журнала .mes таблицей\n"
    "  report    написать текстовый отчет по файлу журнала\n"
    "  download  считать журнал с прибора (порт или встроенный имитатор)\n"
    "  simulate  имитатор прибора на псевдотерминале (Linux)\n"
    "  filter    выборка событий по критериям в новый файл журнала\n"
    "  sync      сохранение с синхронизацией в архив Archive_Sobytex-LK.mes\n"
    "  export    файл журнала -> таблица CSV, книга Excel, JSON Lines или документ PDF\n"
    "  stats     статистика событий по дням, источникам и типам\n"
    "\n"
    "sobytex-lk-cli КОМАНДА --help показывает параметры команды.\n"
    "Коды выхода: 0 успех, 1 ошибка или отказ, 2 неверный вызов, 3 журнал получен не полностью,\n"
    "4 sync: нового нет (все события таблицы уже есть в файле).\n"
    "\n"
    "--lang ru|en у любой команды: язык сообщений и вывода на терминал (без него - английский,\n"
    "если язык системы английский, иначе русский). Записанные файлы от языка не зависят.\n");

QString usage()
{
    return Cli::tr(Usage);
}

// "--lang ru|en", anywhere in the arguments, else the locale's language. Prints the refusal and
// returns nullopt for a language it does not know.
std::optional<UiLanguage> takeLanguage(QStringList &args)
{
    bool missing = false;
    const std::optional<QString> code = takeOption(args, QStringLiteral("--lang"), &missing);
    // No value and no missing flag means the option was not given, so the locale decides. A --lang
    // flagged as missing goes on with an empty code and ends in the refusal.
    if (!code && !missing)
        return UiLanguageOfLocale();
    if (const std::optional<UiLanguage> language = UiLanguageFromCode(code.value_or(QString())))
        return language;
    // The refusal has to be translated too, and no language has been set yet.
    UseUiLanguage(UiLanguageOfLocale());
    printErr(Cli::tr("Язык «%1» не поддерживается: укажите --lang ru или --lang en.")
                 .arg(code.value_or(QString())));
    return std::nullopt;
}

// Pages are painted with the system's fonts, which need a GUI application; a terminal without a
// display gets Qt's offscreen platform.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    // Qt has not read the arguments yet, so the command is sought in argv itself, past leading
    // --lang pairs: in "--lang en export" the index goes from 1 to 3.
    int command = 1;
    while (command + 1 < argc && std::strcmp(argv[command], "--lang") == 0)
        command += 2;
    if (command < argc && std::strcmp(argv[command], "export") == 0) {
#ifndef Q_OS_WIN
        // A platform the user has set is kept. The variable must be in place before
        // QGuiApplication is constructed, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        // Qt's notices about the platform (no runtime folder of the user's) are not the
        // program's messages; its errors still are.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
        });
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt keeps a reference to argc while the application lives, so main's own variable is passed
    // through by reference.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sobytex-lk-cli"));
    UseUtf8Terminal();
    QStringList args = QCoreApplication::arguments().mid(1);
    std::optional<UiLanguage> language;
    try {
        language = takeLanguage(args);
    } catch (const RepeatedOption &) {
        // The exception left takeLanguage before a language was chosen, so this message falls back
        // to the locale's.
        UseUiLanguage(UiLanguageOfLocale());
        printErr(Cli::tr("Параметр «--lang» указан больше одного раза: укажите его один раз."));
        return ExitUsage;
    }
    if (!language)
        return ExitUsage;
    UseUiLanguage(*language);
    if (!Cp1251::codecAvailable()) {
        printErr(Cp1251::codecMissingText());
        return ExitFailure;
    }
    if (args.isEmpty() || args.first() == QStringLiteral("--help") ||
        args.first() == QStringLiteral("-h")) {
        // A call without arguments is a wrong call: the text goes to the error output with
        // ExitUsage. Asked for with --help, the same text is ordinary output and a success.
        if (args.isEmpty())
            printErr(usage().chopped(1));
        else
            printOut(usage());
        return args.isEmpty() ? ExitUsage : ExitOk;
    }
    const QString command = args.takeFirst();
    struct Entry {
        const char *name;
        int (*run)(const QStringList &);
    };
    // A new command needs an entry here and its line in Usage.
    static const Entry commands[] = {
        {"decode", runDecode},     {"show", runShow},         {"report", runReport},
        {"download", runDownload}, {"simulate", runSimulate}, {"filter", runFilter},
        {"sync", runSync},         {"export", runExport},     {"stats", runStats},
    };
    for (const Entry &e : commands) {
        if (command != QLatin1String(e.name))
            continue;
        // Options are parsed inside the run functions, so a repeated one surfaces here, where the
        // command's name is at hand for the hint.
        try {
            return e.run(args);
        } catch (const RepeatedOption &option) {
            printErr(Cli::tr("Параметр «%1» указан больше одного раза: укажите его один "
                             "раз. Параметры команды: sobytex-lk-cli %2 --help")
                         .arg(option.name, command));
            return ExitUsage;
        }
    }
    // Reached when no name matched, since a match returns from inside the loop.
    printErr(Cli::tr("Неизвестная команда «%1».").arg(command));
    printErr(usage().chopped(1));
    return ExitUsage;
}
