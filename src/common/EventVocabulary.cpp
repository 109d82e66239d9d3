/*
 * Sorts events into kinds by the exact bytes of their cells and supplies the vocabulary's texts as
 * bytes or as names for the screen. The kind rules are encoded once, grouped by column, and
 * Classify runs through them for each event. ShownName goes another way: it finds an entry's id in
 * Names and asks Qt for the translation. Classification works on the Russian bytes, so the
 * interface language does not affect it.
 */
#include "common/EventVocabulary.h"

#include "common/Cp1251.h"
#include "common/UiLanguage.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace EventVocabulary {

namespace {

// How each kind is told: the cell of a column that equals a rule's text decides.
struct KindRule {
    // The event table's column: 3 the event, 4 its area, 5 its detail. Other numbers are not
    // possible here, since KindTexts has three slots and indexes them by column - 3.
    int column;
    // An address, not the text, so the table needs no encoding until KindTexts is built.
    const Entry *text;
    Kind kind;
};
// Rules of Kind::Other are not idle: a match ends the search, so an event cell equal to
// AttentionCategory gives Other even where the detail would have said Alarm. Within a column the
// order matters just for equal texts, where the first rule wins.
const KindRule KindRules[] = {
    {3, &AlarmCategory, Kind::Alarm},
    {3, &FireCategory, Kind::Fire},
    {3, &FaultCategory, Kind::Fault},
    {3, &RestoralCategory, Kind::Restoral},
    {3, &ArmedCategory, Kind::Arming},
    {3, &ArmedNumbered, Kind::Arming},
    {3, &ArmedAutomatically, Kind::Arming},
    {3, &DisarmedCategory, Kind::Arming},
    {3, &AttentionCategory, Kind::Other},
    {3, &Codes[0], Kind::Other},
    {3, &Codes[AcceptedCode], Kind::Other},
    {5, &Codes[13], Kind::Alarm},
    {5, &Codes[14], Kind::Fire},
    {5, &Codes[1], Kind::Fault},
    {5, &Codes[3], Kind::Fault},
    {5, &Codes[5], Kind::Fault},
    {5, &Codes[7], Kind::Fault},
    {5, &Codes[9], Kind::Fault},
    {5, &Codes[11], Kind::Fault},
    {5, &Codes[2], Kind::Restoral},
    {5, &Codes[4], Kind::Restoral},
    {5, &Codes[6], Kind::Restoral},
    {5, &Codes[8], Kind::Restoral},
    {5, &Codes[10], Kind::Restoral},
    {5, &Codes[12], Kind::Restoral},
    {5, &Codes[AutoArmingCode], Kind::Arming},
    {4, &AutoArming, Kind::Arming},
    {4, &ObjectAutoArming, Kind::Arming},
};

struct EncodedRule {
    QByteArray text;
    Kind kind;
};

// The rules of columns 3, 4 and 5 in Windows-1251, encoded once.
struct KindTexts {
    // Slot 0 holds the event's rules, slot 1 the area's and slot 2 the detail's, each in the order
    // of KindRules.
    std::vector<EncodedRule> byColumn[3];
    KindTexts()
    {
        for (const KindRule &r : KindRules)
            byColumn[r.column - 3].push_back({bytes(*r.text), r.kind});
    }
};

const KindTexts &kindTexts()
{
    // Built at the first call, not at program start, so that the encoding tables it depends on are
    // set up on demand as well.
    static const KindTexts t;
    return t;
}

// Equality is byte for byte, blanks included, so a cell lacking a rule text's trailing blank does
// not match. Sizes are compared first, and memcmp is not called for empty views, whose pointers
// may be null.
inline bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0);
}

// What lupdate reads: each display name with its id, which keeps apart the entries that share a
// Russian text ("Неисправность" of the system and of an object). The Russian texts must equal the
// entries' own, character for character; the tests hold them to it.
const DisplayName Names[] = {
    QT_TRANSLATE_NOOP3("EventVocabulary", "Включение питания:", "powerOn"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Неиспр.питания:", "powerFault"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст.питания:", "powerRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Вскрытие:", "tamper"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст.вскрытия:", "tamperRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Блокировка РК:", "remoteBlocked"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст. РК:", "remoteRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Нет связи:", "linkLost"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст.связи:", "linkRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Нет связи с МР:", "moduleLinkLost"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст.связи с МР:", "moduleLinkRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Неиспр. ШС:", "zoneFault"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восст. ШС:", "zoneRestored"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Тревога ШС:", "zoneAlarm"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Пожар ШС:", "zoneFire"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "  ШС:", "zoneEvent"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "автовзятие ШС:", "zoneAutoArming"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Принял по коду", "accepted"),
    QT_TRANSLATE_NOOP3("EventVocabulary", ":ИСКЛЮЧЕН", "excluded"),
    QT_TRANSLATE_NOOP3("EventVocabulary", ":ВКЛ.ОБСЛ", "included"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Неисправность", "faultSystem"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Тревога ", "alarmSystem"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восстановление", "restoralSystem"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Неисправность", "fault"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Восстановление", "restoral"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ВНИМАНИЕ ", "attention"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Тревога ", "alarm"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ПОЖАР ", "fire"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Взят ", "armed"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Снят ", "disarmed"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "пульт", "panel"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "РПУ", "rpu"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "РПД", "rpd"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "система", "system"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "объект", "object"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ОБЪЕКТ ", "objectNumbered"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "объект:  автовзятие", "objectAutoArming"),
    QT_TRANSLATE_NOOP3("EventVocabulary", ":  автовзятие", "autoArming"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Номер события", "eventNumber"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "  ШС:", "rpdZones"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "КТС", "panicButton"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Взят #", "armedNumbered"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Взят автоматически", "armedAutomatically"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "!!!", "gapMark"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ВОЗМОЖНА", "gapPossible"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ПОТЕРЯ СОБЫТИЙ", "gapLoss"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "ЗА ПЕРИОД", "gapPeriod"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "лет", "gapYears"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "мес.", "gapMonths"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "дн.", "gapDays"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "час.", "gapHours"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "мин.", "gapMinutes"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "сек.", "gapSeconds"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "    !!!", "gapEnd"),
    // The headings of the tables' columns, without the blanks that place them.
    QT_TRANSLATE_NOOP3("EventVocabulary", "№", "headingNumber"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Дата", "headingDate"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Время", "headingTime"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Cобытие", "headingEvent"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Область события", "headingArea"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Детализация события", "headingDetail"),
    QT_TRANSLATE_NOOP3("EventVocabulary", "Источник события", "headingSource"),
};

} // namespace

// One flat list of the entries: codes, categories, single entries, gap units and the closing mark.
// An entry added to one of the arrays appears by itself, while a new single entry has to be named
// in the list below.
const std::vector<const Entry *> &AllEntries()
{
    static const std::vector<const Entry *> all = [] {
        std::vector<const Entry *> v;
        // The loop variable must be a reference: the address of a by-value copy would dangle after
        // each turn.
        for (const Entry &e : Codes)
            v.push_back(&e);
        for (const Entry &e : Categories)
            v.push_back(&e);
        // These are addresses already, so they go into the list as they are.
        for (const Entry *e :
             {&Panel, &Rpu, &Rpd, &System, &Object, &ObjectNumbered, &ObjectAutoArming, &AutoArming,
              &EventNumber, &RpdZones, &PanicButton, &ArmedNumbered, &ArmedAutomatically, &GapMark,
              &GapPossible, &GapLoss, &GapPeriod})
            v.push_back(e);
        for (const Entry &e : GapUnits)
            v.push_back(&e);
        v.push_back(&GapEnd);
        return v;
    }();
    return all;
}

const std::vector<DisplayName> &DisplayNames()
{
    // A copy of Names in the same order, made once; later calls return the same vector.
    static const std::vector<DisplayName> names(std::begin(Names), std::end(Names));
    return names;
}

QString ShownName(const Entry &entry)
{
    // Names holds no empty text, so an empty entry has nothing to look up and is returned as it
    // is, like every entry in a Russian interface.
    if (CurrentUiLanguage() == UiLanguage::Russian || !*entry.russian)
        return text(entry);
    for (const DisplayName &n : Names) {
        // The id decides, not the text: "  ШС:" stands in Names both as zoneEvent and as rpdZones.
        // The id is also passed to Qt as the disambiguation, so the two can be translated
        // differently.
        if (std::strcmp(n.id, entry.id) == 0)
            return QCoreApplication::translate("EventVocabulary", n.russian, n.id);
    }
    // An id that Names does not list is shown in Russian instead of as an empty string.
    return text(entry);
}

QByteArray bytes(const Entry &entry)
{
    // Encodes anew at each call, which is why the kind rules keep their encoded texts.
    return Cp1251::encode(entry.russian);
}

// Bit 0 stands for zone 1. A set bit gives one digit and a clear one gives two characters, so the
// length varies with the mask: for mask 5 the pattern begins "1- 3". Bits from ZoneCount up are
// ignored.
QByteArray ZonePattern(unsigned mask)
{
    QByteArray out;
    for (unsigned zone = 0; zone < ZoneCount; ++zone) {
        // Adding to '1' gives a single digit just up to zone 9.
        if (mask & (1u << zone))
            out.append(static_cast<char>('1' + zone));
        else
            out.append("- ");
    }
    return out;
}

// Gives the kind of the first cell that equals a rule's text.
Kind Classify(QByteArrayView event, QByteArrayView area, QByteArrayView detail)
{
    const KindTexts &t = kindTexts();
    // The detail is asked before the area, unlike the order of the parameters. An event cell that
    // matches settles the kind, so a disagreeing detail or area is not looked at.
    for (const auto &[column, cell] : {std::pair{3, event}, {5, detail}, {4, area}}) {
        for (const EncodedRule &r : t.byColumn[column - 3]) {
            if (same(cell, r.text))
                return r.kind;
        }
    }
    // No column had a matching rule. The result is the same as from an explicit Other rule, but
    // here all three cells have been tried.
    return Kind::Other;
}

} // namespace EventVocabulary
