#pragma once

#include <QString>

#include <atomic>
#include <memory>

class PanelLine;

// The simulated panel on a pseudo-terminal, so the program's real serial code can talk to it:
// a raw-mode pty whose slave device a symbolic link names. Only on POSIX systems; elsewhere
// create() reports that it is not available.
class PtyPanel {
public:
    ~PtyPanel();
    PtyPanel(const PtyPanel &) = delete;
    PtyPanel &operator=(const PtyPanel &) = delete;

    // Whether this system has pseudo-terminals for the panel (not on Windows).
    static bool available();
    // What a command that needs the panel on a pseudo-terminal says where there is none.
    static QString unavailableText();

    // Opens the pty and links linkPath to its slave (an existing link there is replaced, any
    // other file is left alone and reported). nullptr and *error on failure.
    static std::unique_ptr<PtyPanel> create(const QString &linkPath, QString *error);

    QString device() const; // the slave, "/dev/pts/3"
    QString linkPath() const;

    // Serves one transfer on the real clock: waits for a program to open the line, then runs
    // the simulator until it has finished (and the program has closed the line or a second has
    // passed) or until the program closes the line. Returns early, false, when stop is set or no
    // program opened the line within connectTimeoutMs (negative: wait for ever). True when the
    // simulator got its frames acknowledged or fell silent as told.
    bool serve(PanelLine &simulator, const std::atomic<bool> *stop = nullptr,
               int connectTimeoutMs = -1);

private:
    struct Impl;
    explicit PtyPanel(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};
