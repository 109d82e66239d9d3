#pragma once

#include "common/UiLanguage.h"

#include <QMenu>

class QAction;
class QActionGroup;

// The window program's interface language: Russian on a first start, then what the user chose
// last, kept in the user's own settings. A switch takes effect at once: every window retranslates
// its texts on the LanguageChange event that follows. Files are written the same either way.
namespace Language {

UiLanguage remembered();
// Installs the language's translators and remembers the choice for the next start.
void choose(UiLanguage language);

} // namespace Language

// The "Язык" submenu: "Русский" and "Английский" switch the interface and carry the tick; the
// hidden "Татарский" only answers. The window connects the items to its handlers.
class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    explicit LanguageMenu(QWidget *parent);

    QAction *russian() const { return m_russian; }
    QAction *english() const { return m_english; }
    QAction *tatar() const { return m_tatar; }
    // The tick on the item of the interface's language, wherever a click left it.
    void tickCurrent();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QAction *m_russian;
    QAction *m_english;
    QAction *m_tatar;
};
