#include "common/CountWithNoun.h"

#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The nouns counted on screen, named by their many form: the translation gives their English
// forms.
[[maybe_unused]] const char *const CountedNouns[] = {
    QT_TRANSLATE_N_NOOP("CountWithNoun", "%n событий"),
    QT_TRANSLATE_N_NOOP("CountWithNoun", "%n дней"),
};

} // namespace

QString CountWithNoun(int n, const QString &one, const QString &few, const QString &many)
{
    return CountWithNoun(CurrentUiLanguage(), n, one, few, many);
}

QString CountWithNoun(UiLanguage language, int n, const QString &one, const QString &few,
                      const QString &many)
{
    if (language == UiLanguage::English) {
        const QByteArray key = QStringLiteral("%n ").append(many).toUtf8();
        QString text = QCoreApplication::translate("CountWithNoun", key.constData(), nullptr, n);
        // %n gives the bare digits; English groups them ("1,400 events").
        return text.replace(QString::number(n), QLocale(QLocale::English).toString(n));
    }
    const int lastTwo = n % 100;
    const int last = n % 10;
    const QString &noun = lastTwo >= 11 && lastTwo <= 14 ? many
                          : last == 1                    ? one
                          : last >= 2 && last <= 4       ? few
                                                         : many;
    return QLocale(QLocale::Russian).toString(n) + u' ' + noun;
}
