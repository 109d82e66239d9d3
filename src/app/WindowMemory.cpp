/*
 * Reads and writes the few values kept between runs, each under its own key in an .ini store.
 * Nothing is cached here: each call opens the store anew, and a written value is flushed when that
 * QSettings object is destroyed at the end of the call. Missing keys come back as empty values,
 * which the readers turn into nothing, -1 or an empty string.
 */
#include "app/WindowMemory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

std::unique_ptr<QSettings> store()
{
    // A file of its own when asked for (a portable setup, each test run).
    const QString file = qEnvironmentVariable("SOBYTEX_USER_SETTINGS");
    if (!file.isEmpty())
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Sobytex"), QStringLiteral("sobytex-lk"));
}

// A place is usable while its title bar can be reached: a good part of its top edge lies on the
// available area of some screen.
bool reachable(const QRect &rect)
{
    const QRect titleBar(rect.left(), rect.top(), rect.width(), 30);
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = titleBar.intersected(screen->availableGeometry());
        // A window 1200 wide needs 100 pixels of its top strip on one screen; one 80 wide needs
        // all 80.
        if (shared.width() >= qMin(rect.width(), 100) && shared.height() > 0)
            return true;
    }
    return false;
}

} // namespace

namespace WindowMemory {

std::optional<Place> place()
{
    const auto settings = store();
    const QRect normal = settings->value(QStringLiteral("window/normal")).toRect();
    // A missing key yields a null rectangle, which is not valid, so a first start ends here too.
    if (!normal.isValid() || !reachable(normal))
        return std::nullopt;
    return Place{normal, settings->value(QStringLiteral("window/maximized")).toBool()};
}

void setPlace(const QWidget &window)
{
    const auto settings = store();
    // normalGeometry keeps the size to return to, even while the window is maximised.
    settings->setValue(QStringLiteral("window/normal"), window.normalGeometry());
    settings->setValue(QStringLiteral("window/maximized"), window.isMaximized());
}

QString port()
{
    return store()->value(QStringLiteral("link/port")).toString();
}

int speedIndex()
{
    // toInt clears ok for a missing or non-numeric value, so a stored 0 stays distinct from none.
    bool ok = false;
    const int index = store()->value(QStringLiteral("link/speed")).toInt(&ok);
    return ok ? index : -1;
}

void setPortAndSpeed(const QString &port, int speedIndex)
{
    const auto settings = store();
    settings->setValue(QStringLiteral("link/port"), port);
    settings->setValue(QStringLiteral("link/speed"), speedIndex);
}

QStringList networkPorts()
{
    return store()->value(QStringLiteral("link/networkPorts")).toStringList();
}

void addNetworkPort(const QString &address)
{
    constexpr qsizetype Kept = 8;
    QStringList ports = networkPorts();
    // Removing before prepending moves a known address to the front instead of listing it twice; a
    // ninth address pushes out the oldest.
    ports.removeAll(address);
    ports.prepend(address);
    store()->setValue(QStringLiteral("link/networkPorts"), ports.mid(0, Kept));
}

QString folder()
{
    return store()->value(QStringLiteral("files/folder")).toString();
}

void setFolder(const QString &folder)
{
    store()->setValue(QStringLiteral("files/folder"), folder);
}

QString language()
{
    return store()->value(QStringLiteral("interface/language")).toString();
}

void setLanguage(const QString &code)
{
    store()->setValue(QStringLiteral("interface/language"), code);
}

} // namespace WindowMemory
