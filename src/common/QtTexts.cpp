#include "common/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseRussianQtTexts()
{
#ifdef Q_OS_WIN
    // Shipped in translations/ beside the program; Qt's own path names the machine it was built on.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    for (const QString &catalog : {QStringLiteral("qtbase"), QStringLiteral("qtserialport")}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), catalog,
                             QStringLiteral("_"), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}
