/*
 * Sets application-wide properties through QApplication's static setters, then puts the remembered
 * interface language in force.
 */
#include "app/Application.h"

#include "app/Language.h"
#include "app/ProgramIcon.h"

#include <QApplication>

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("sobytex-lk"));
    QApplication::setApplicationVersion(QStringLiteral(SOBYTEX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("sobytex-lk"));
    QApplication::setWindowIcon(ProgramIcon());
    UseUiLanguage(Language::remembered());
}
