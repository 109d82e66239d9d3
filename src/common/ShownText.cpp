#include "common/ShownText.h"

#include "common/Cp1251.h"
#include "common/EventVocabulary.h"
#include "common/UiLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

#include <vector>

namespace {

namespace V = EventVocabulary;

// A table's distinct texts are few (the vocabulary times the numbers of devices, objects and
// zone patterns); a file of odd texts must not make the cache grow without end.
constexpr qsizetype CacheLimit = 100'000;

struct Prefix {
    QByteArray russian;
    QString shown;
};

// The display names in one language, and the texts already worked out in it.
struct Shown {
    UiLanguage language = UiLanguage::Russian;
    bool built = false;
    QHash<QByteArray, QString> names; // Windows-1251 Russian text -> shown text
    // Texts a number may follow: longest first, so that no prefix hides a longer one.
    std::vector<Prefix> prefixes;
    std::vector<Prefix> gapUnits;
    QByteArray gapEnd;
    QHash<QByteArray, QString> cache;

    void build(UiLanguage now)
    {
        language = now;
        built = true;
        names.clear();
        cache.clear();
        for (const V::DisplayName &n : V::DisplayNames()) {
            const QByteArray russian = Cp1251::encode(QString::fromUtf8(n.russian));
            if (!names.contains(russian))
                names.insert(russian,
                             QCoreApplication::translate("EventVocabulary", n.russian, n.id));
        }
        prefixes.clear();
        for (const V::Entry *e :
             {&V::ObjectNumbered, &V::ArmedNumbered, &V::Object, &V::Panel, &V::Rpu, &V::Rpd})
            prefixes.push_back({V::bytes(*e), V::ShownName(*e)});
        gapUnits.clear();
        for (const V::Entry &e : V::GapUnits)
            gapUnits.push_back({V::bytes(e), V::ShownName(e)});
        gapEnd = V::bytes(V::GapEnd);
    }

    const QString *name(QByteArrayView text) const
    {
        const auto it = names.constFind(QByteArray::fromRawData(text.data(), text.size()));
        return it == names.cend() ? nullptr : &it.value();
    }

    QString work(QByteArrayView cell) const
    {
        if (const QString *whole = name(cell))
            return *whole;
        // Blanks that place a text in its column (the headings) stay around its name.
        qsizetype lead = 0;
        while (lead < cell.size() && cell[lead] == ' ')
            ++lead;
        qsizetype end = cell.size();
        while (end > lead && cell[end - 1] == ' ')
            --end;
        if (lead > 0 || end < cell.size()) {
            if (const QString *core = name(cell.sliced(lead, end - lead)))
                return Cp1251::decode(cell.first(lead)) + *core + Cp1251::decode(cell.sliced(end));
        }
        if (auto numbered = numberedText(cell))
            return *numbered;
        if (auto period = gapPeriod(cell))
            return *period;
        return Cp1251::decode(cell);
    }

    // A prefix, a number and what may follow it: nothing, a text of the vocabulary ("  ШС:")
    // or a zone pattern.
    std::optional<QString> numberedText(QByteArrayView cell) const
    {
        for (const Prefix &p : prefixes) {
            if (!cell.startsWith(p.russian))
                continue;
            QByteArrayView rest = cell.sliced(p.russian.size());
            qsizetype digits = 0;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
                ++digits;
            const QByteArrayView tail = rest.sliced(digits);
            QString shown = p.shown + Cp1251::decode(rest.first(digits));
            if (tail.isEmpty() || isZonePattern(tail))
                return shown + Cp1251::decode(tail);
            if (const QString *t = name(tail))
                return shown + *t;
            return std::nullopt;
        }
        return std::nullopt;
    }

    static bool isZonePattern(QByteArrayView text)
    {
        for (char c : text) {
            if (c != '-' && c != ' ' && (c < '1' || c > '8'))
                return false;
        }
        return true;
    }

    // Column 6 of a gap's marker row: "2-3 мес.    !!!".
    std::optional<QString> gapPeriod(QByteArrayView cell) const
    {
        if (!cell.endsWith(gapEnd))
            return std::nullopt;
        const QByteArrayView period = cell.first(cell.size() - gapEnd.size());
        const qsizetype blank = period.indexOf(' ');
        if (blank < 0)
            return std::nullopt;
        const QByteArrayView unit = period.sliced(blank + 1);
        for (const Prefix &u : gapUnits) {
            if (unit == QByteArrayView(u.russian))
                return Cp1251::decode(period.first(blank + 1)) + u.shown + Cp1251::decode(gapEnd);
        }
        return std::nullopt;
    }
};

QMutex shownMutex;
Shown shown;

} // namespace

QString ShownText(QByteArrayView cp1251Cell)
{
    const UiLanguage language = CurrentUiLanguage();
    if (language == UiLanguage::Russian || cp1251Cell.isEmpty())
        return Cp1251::decode(cp1251Cell);
    QMutexLocker lock(&shownMutex);
    if (!shown.built || shown.language != language)
        shown.build(language);
    const auto it =
        shown.cache.constFind(QByteArray::fromRawData(cp1251Cell.data(), cp1251Cell.size()));
    if (it != shown.cache.cend())
        return it.value();
    if (shown.cache.size() >= CacheLimit)
        shown.cache.clear();
    QString text = shown.work(cp1251Cell);
    shown.cache.insert(cp1251Cell.toByteArray(), text);
    return text;
}

QString ShownText(const QString &cell)
{
    if (CurrentUiLanguage() == UiLanguage::Russian || cell.isEmpty())
        return cell;
    return ShownText(QByteArrayView(Cp1251::encode(cell)));
}
