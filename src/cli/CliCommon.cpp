/*
 * Supplies what the subcommands share: terminal output, option parsing and the checks on file
 * names made before writing. A command works on a copy of its arguments, and the take functions
 * remove what they recognise from it, so whatever remains is an input file or a mistake. Data and
 * ordinary output pass through StandardOutput, whereas messages go straight to stderr and can
 * still report a stdout that has failed.
 */
#include "cli/Cli.h"

#include "archive/SettingsFile.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "files/LineList.h"
#include "files/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

void UseUtf8Terminal()
{
#ifdef Q_OS_WIN
    // A console shows the UTF-8 texts as such, and gets its own code page back at the end; files
    // and pipes get no CR before LF.
    static const UINT consoleCodePage = GetConsoleOutputCP();
    // GetConsoleOutputCP returns 0 when there is no console, and then nothing is changed or
    // restored. The variable is static so that the exit handler, which captures nothing, can read
    // it.
    if (consoleCodePage != 0 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

RussianTexts::RussianTexts() : m_shown(CurrentUiLanguage())
{
    // A nested object finds Russian already in use and does nothing at either end, so the
    // outermost one restores the language.
    if (m_shown != UiLanguage::Russian)
        UseUiLanguage(UiLanguage::Russian);
}

RussianTexts::~RussianTexts()
{
    if (m_shown != UiLanguage::Russian)
        UseUiLanguage(m_shown);
}

void printOut(const QString &text)
{
    // A message, not data: a failure to show it is not reported in turn.
    StandardOutput output;
    output.write(text.toUtf8());
    std::fflush(stdout);
}

void printErr(const QString &text)
{
    const QByteArray utf8 = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
    std::fflush(stderr);
}

void StandardOutput::write(QByteArrayView bytes)
{
    if (m_error != 0 || bytes.isEmpty())
        return;
    // A short write need not set errno, so it is cleared first and EIO stands in when it stays 0.
    // Without that, m_error could remain 0 and the failure would be forgotten.
    errno = 0;
    if (std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stdout) !=
        static_cast<size_t>(bytes.size()))
        m_error = errno != 0 ? errno : EIO;
}

bool StandardOutput::finish(const QString &notWritten)
{
    errno = 0;
    // Buffered bytes may fail only when flushed. An error remembered from an earlier write is
    // kept, since it came first.
    if (std::fflush(stdout) != 0 && m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    if (m_error == 0)
        return true;
    printErr(Cli::tr("%1: запись в стандартный вывод не удалась (%2). Проверьте, куда "
                     "направлен вывод, и свободное место на диске.")
                 .arg(notWritten, qt_error_string(m_error)));
    return false;
}

std::optional<ReportChoice> reportChoice(const QString &option)
{
    ReportChoice choice;
    // Empty means that the option was not given, so callers must turn away an explicitly empty
    // value themselves.
    if (option.isEmpty()) {
        const SettingsLoad load = LoadSettingsFile(QString::fromLatin1(SettingsFileName));
        // A problem with the settings is printed but does not stop the command, which goes on with
        // the settings the load returned.
        if (!load.problemForCommandLine.isEmpty())
            printErr(load.problemForCommandLine);
        choice.asDoc = load.settings.reportAsDoc == 1;
    } else if (option == QStringLiteral("doc")) {
        choice.asDoc = true;
    } else if (option == QStringLiteral("txt")) {
        choice.asDoc = false;
    } else if (option == QStringLiteral("none")) {
        choice.write = false;
    } else {
        return std::nullopt;
    }
    return choice;
}

std::optional<QString> takeOption(QStringList &args, const QString &name, bool *missingValue)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return std::nullopt;
    // indexOf gives -1 when there is no second occurrence. The search includes the value's place,
    // so "--out --out" also counts as a repetition.
    if (args.indexOf(name, i + 1) > i)
        throw RepeatedOption{name};
    // The flag is set here but never cleared, so one variable can collect the result of several
    // calls.
    if (i + 1 >= args.size()) {
        if (missingValue)
            *missingValue = true;
        args.removeAt(i);
        return std::nullopt;
    }
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

bool takeHelp(QStringList &args)
{
    const bool help = takeFlag(args, QStringLiteral("--help"));
    // The call stands left of ||, so "-h" is removed from args even when "--help" was found.
    return takeFlag(args, QStringLiteral("-h")) || help;
}

int printHelp(const char *help)
{
    printOut(Cli::tr(help));
    return ExitOk;
}

int printUsage(const char *help)
{
    // Written directly because the help texts end in a newline and printErr would add another.
    const QByteArray utf8 = Cli::tr(help).toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stderr);
    std::fflush(stderr);
    return ExitUsage;
}

std::optional<InputAndOut> inputAndOut(const QStringList &args, const std::optional<QString> &out,
                                       bool missingValue)
{
    // A leftover beginning with a dash is taken for an unknown option; a file so named can be
    // given as "./-name".
    if (missingValue || !out || out->isEmpty() || args.size() != 1 ||
        args.first().startsWith(QLatin1Char('-')))
        return std::nullopt;
    return InputAndOut{args.first(), *out};
}

bool filesAreDistinct(const QList<CommandFile> &files)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        for (qsizetype j = i + 1; j < files.size(); ++j) {
            const CommandFile &a = files.at(i);
            const CommandFile &b = files.at(j);
            if ((a.use == CommandFile::Input && b.use == CommandFile::Input) ||
                !IsSameFile(a.path, b.path))
                continue;
            QString text = Cli::tr("Ничего не записано: %1 «%2» и %3 «%4» - один и тот же "
                                   "файл, и запись заменила бы его. Укажите разные файлы.")
                               .arg(a.role, ShownPath(a.path), b.role, ShownPath(b.path));
            if (a.use == CommandFile::Report || b.use == CommandFile::Report)
                text += Cli::tr(" Отчет пишется рядом с файлом журнала, под его именем с "
                                "расширением .doc или .txt (по --report или Settings.set): "
                                "дайте файлу журнала другое имя.");
            printErr(text);
            return false;
        }
    }
    return true;
}

std::optional<QString> reportBeside(const QString &out, const ReportChoice &choice)
{
    if (!choice.write)
        return QString();
    if (const QString problem = ReportOverLogProblem(out, choice.asDoc); !problem.isEmpty()) {
        printErr(problem);
        return std::nullopt;
    }
    return ReportPath(out, choice.asDoc);
}
