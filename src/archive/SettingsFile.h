#pragma once

#include "files/LineList.h"

#include <QString>

inline constexpr int MinArchiveDays = 1;
inline constexpr int MaxArchiveDays = 366;

// The two archive settings that persist between runs in "Settings.set".
struct ArchiveSettings {
    int archiveDays = 366;  // distinct event dates the archive keeps, 1..366
    quint8 reportAsDoc = 1; // 1: reports get ".doc", any other value ".txt"
};

// The settings as the main window holds them while the program runs (its fields ArchiveDays,
// ReportAsDoc, SettingsPath and the hidden line list fileLines that keeps the file's lines).
struct SettingsState {
    int ArchiveDays = 0;
    quint8 ReportAsDoc = 0;
    QString SettingsPath; // the start-up folder, with a trailing separator
    LineList fileLines;
    ArchiveSettings current() const { return ArchiveSettings{ArchiveDays, ReportAsDoc}; }
};

inline constexpr const char *SettingsFileName = "Settings.set";

// What reading the settings file gave.
struct SettingsLoad {
    ArchiveSettings settings; // the defaults when the file is missing or cannot be read
    LineList lines;           // the file's lines (written back with lines 1 and 2 replaced)
    bool exists = false;
    QString problem; // empty when the file was missing or read well; the window's wording
    QString problemForCommandLine; // the same without the window's dialog
};

// A file that cannot be read (a folder, too few lines, a line that is no whole number, fewer than
// one day) gives the defaults and says which file and what is wrong; it is never changed here.
// Days above 366 are held to 366; a report type other than 0 means ".txt".
SettingsLoad LoadSettingsFile(const QString &path);

// Lines 1 and 2 of the file's lines replaced (or added) by the settings; later lines stay.
void StoreSettingsLines(LineList &lines, const ArchiveSettings &settings);
// The lines with the settings stored, written in one piece. Throws ActionError when the file
// cannot be written.
void SaveSettingsFile(const QString &path, LineList lines, const ArchiveSettings &settings);
