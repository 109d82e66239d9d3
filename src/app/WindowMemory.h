#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What the window keeps between runs for the user who runs it: its place, size and maximised
// state, the port and speed last chosen, the folder of the last file dialog and the interface
// language. They live in the user's own settings (an .ini file in the user's configuration
// folder), never in Settings.set, which belongs to the working folder and its logs.
namespace WindowMemory {

struct Place {
    QRect normal; // the window's frame-less geometry when not maximised
    bool maximized = false;
};

// The remembered place, or nothing when none is kept or it lies off every screen now.
std::optional<Place> place();
void setPlace(const QWidget &window);

QString port();
int speedIndex(); // -1 when none is kept
void setPortAndSpeed(const QString &port, int speedIndex);

// The network ports last used, the latest first ("rfc2217://192.168.1.20:4001").
QStringList networkPorts();
void addNetworkPort(const QString &address);

QString folder();
void setFolder(const QString &folder);

// The interface language's code ("ru", "en"); empty on a first start.
QString language();
void setLanguage(const QString &code);

} // namespace WindowMemory
