#pragma once

#include "common/UiLanguage.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The tool's texts a person reads (help, messages, what show and stats print), written in
// Russian and translated under the context "Cli": Cli::tr(...), QT_TRANSLATE_NOOP("Cli", ...)
// for the help texts. What it writes to files is never translated.
struct Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// While it lives, the texts the tool composes are the Russian ones whatever the language chosen:
// data for other programs reads the same in every language, as files do.
class RussianTexts {
public:
    RussianTexts();
    ~RussianTexts();
    RussianTexts(const RussianTexts &) = delete;
    RussianTexts &operator=(const RussianTexts &) = delete;

private:
    UiLanguage m_shown;
};

// Exit codes of sobytex-lk-cli. ExitNothingNew: sync found every event of the table already in
// the chosen file, so a script tells "nothing to add" from a refusal or a failure.
enum CliExit { ExitOk = 0, ExitFailure = 1, ExitUsage = 2, ExitPartial = 3, ExitNothingNew = 4 };

// One subcommand: args are what follows its name.
int runDecode(const QStringList &args);
int runShow(const QStringList &args);
int runReport(const QStringList &args);
int runDownload(const QStringList &args);
int runSimulate(const QStringList &args);
int runFilter(const QStringList &args);
int runSync(const QStringList &args);
int runExport(const QStringList &args);
int runStats(const QStringList &args);

// Terminal output in UTF-8, bytes as they are (no CR added before LF on Windows, so outputs are the
// same on every system); the program's messages go to stderr. UseUtf8Terminal() first, once.
void UseUtf8Terminal();
void printOut(const QString &text);
void printErr(const QString &text);

// The standard output for a command's data, bytes as they are. The first failed write (a full
// disk, a closed pipe) is remembered and later writes are dropped.
class StandardOutput {
public:
    void write(QByteArrayView bytes);
    // Flushes. False after a failure, which it prints: "<notWritten>: запись в стандартный вывод
    // не удалась (...)".
    bool finish(const QString &notWritten);

private:
    int m_error = 0;
};

// The report type: "--report doc|txt|none" when given, else Settings.set in the working
// directory as the window reads it (".doc" by default); "none" gives write = false. nullopt
// for a value it does not know.
struct ReportChoice {
    bool write = true;
    bool asDoc = true;
};
std::optional<ReportChoice> reportChoice(const QString &option);

// An option given more than once: which value was meant cannot be known. main reports it as
// wrong usage of the command.
struct RepeatedOption {
    QString name;
};
// Takes "--name value" from args; nullopt when absent. Sets missingValue when the name is the
// last argument. Throws RepeatedOption when the name is given again.
std::optional<QString> takeOption(QStringList &args, const QString &name, bool *missingValue);
bool takeFlag(QStringList &args, const QString &name);
// The one file a reading and writing command was given and its --out; call it once every option
// has been taken from args. nullopt when an option lacked its value, --out is absent or empty, or
// anything but one file is left (an unknown option included).
struct InputAndOut {
    QString input;
    QString out;
};
std::optional<InputAndOut> inputAndOut(const QStringList &args, const std::optional<QString> &out,
                                       bool missingValue);
// A file a command reads or writes, with the words its messages name it by.
struct CommandFile {
    enum Use { Input, Output, Report } use;
    QString role; // "сырой журнал", "файл журнала --out", "отчет к --out", translated
    QString path;
};
// Call before anything is written. Prints the refusal and returns false when an output (a report
// beside one included) is the same file as another of files: also through a symbolic or hard link
// or another spelling of the path, and for files not there yet. Two inputs may be one file:
// reading it twice harms nothing.
bool filesAreDistinct(const QList<CommandFile> &files);
// The report a command writes beside its log out; an empty text for --report none. Prints the
// refusal and returns nullopt when that report would be the log itself.
std::optional<QString> reportBeside(const QString &out, const ReportChoice &choice);
// Takes "--help" or "-h" from args.
bool takeHelp(QStringList &args);
// A command's help (QT_TRANSLATE_NOOP("Cli", ...)) in the chosen language: on stdout for --help,
// returning ExitOk; on stderr after a wrong call, returning ExitUsage.
int printHelp(const char *help);
int printUsage(const char *help);
