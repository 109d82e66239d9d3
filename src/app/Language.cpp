/*
 * Turns the stored language code into a UiLanguage and back, and keeps the language menu in step
 * with the language in use. The menu switches nothing itself: its tick is set from
 * CurrentUiLanguage when it is built and on each LanguageChange event.
 */
#include "app/Language.h"

#include "app/WindowMemory.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>

namespace Language {

UiLanguage remembered()
{
    // A stored code that gives no language falls back to Russian.
    return UiLanguageFromCode(WindowMemory::language()).value_or(UiLanguage::Russian);
}

void choose(UiLanguage language)
{
    if (language != CurrentUiLanguage())
        UseUiLanguage(language);
    // Stored even when the language is already in use.
    WindowMemory::setLanguage(UiLanguageCode(language));
}

} // namespace Language

LanguageMenu::LanguageMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("N8"));
    auto *group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const auto item = [this, group](const char *name) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        group->addAction(action);
        addAction(action);
        return action;
    };
    m_russian = item("RusLang");
    m_english = item("EnglLang");
    m_tatar = item("TatarLang");
    m_tatar->setVisible(false);
    retranslate();
    tickCurrent();
}

// The exclusive group unticks the other items, and setChecked does not emit triggered, so moving
// the tick starts no switch.
void LanguageMenu::tickCurrent()
{
    (CurrentUiLanguage() == UiLanguage::English ? m_english : m_russian)->setChecked(true);
}

void LanguageMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        tickCurrent();
    }
    QMenu::changeEvent(event);
}

void LanguageMenu::retranslate()
{
    setTitle(tr("&Язык"));
    m_russian->setText(tr("&Русский"));
    m_english->setText(tr("&Английский"));
    m_tatar->setText(tr("&Татарский"));
}
