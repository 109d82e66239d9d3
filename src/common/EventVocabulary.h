#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

// The texts the decoder writes into the cells of an event row, and that the filter, the
// statistics and the tests recognise. Each is defined here once: renaming one is a one-line change
// that every reader follows. Files always hold the Russian text in Windows-1251; the English
// display name of an entry hangs on its stable id (the translations' catalog), never on the text.
namespace EventVocabulary {

// One text of the vocabulary: a stable id (never shown, never written to a file) and the Russian
// text exactly as files hold it, blanks and colons included.
struct Entry {
    const char *id;
    const char16_t *russian;
};

// The Windows-1251 bytes of an entry's text, as the tables hold them. Readers on a hot path
// encode what they need once, before their loop.
QByteArray bytes(const Entry &entry);
inline QString text(const Entry &entry)
{
    return QString::fromUtf16(entry.russian);
}

// Column 5 (the event) by the panel's event code 1..17; code 0 writes its text into column 3,
// code 18 into column 3, codes 19 and 20 into column 4. Code 17 (arming and disarming) has no
// text: its category names it.
inline constexpr int CodeCount = 21;
inline constexpr int FirstZoneCode = 11; // codes 11..16 are zone events
inline constexpr int LastZoneCode = 16;
inline constexpr int AutoArmingCode = 16;
inline constexpr int ArmingCode = 17;
inline constexpr int AcceptedCode = 18;
inline constexpr int ExcludedCode = 19;
inline constexpr int IncludedCode = 20;
// The column a code's text goes into: 3 (Событие), 4 (Область события) or 5 (Детализация события).
constexpr int CodeColumn(int code)
{
    return code == 0 || code == AcceptedCode ? 3 : code >= ExcludedCode ? 4 : 5;
}
inline constexpr std::array<Entry, CodeCount> Codes{{
    {"powerOn", u"Включение питания:"},
    {"powerFault", u"Неиспр.питания:"},
    {"powerRestored", u"Восст.питания:"},
    {"tamper", u"Вскрытие:"},
    {"tamperRestored", u"Восст.вскрытия:"},
    {"remoteBlocked", u"Блокировка РК:"},
    {"remoteRestored", u"Восст. РК:"},
    {"linkLost", u"Нет связи:"},
    {"linkRestored", u"Восст.связи:"},
    {"moduleLinkLost", u"Нет связи с МР:"},
    {"moduleLinkRestored", u"Восст.связи с МР:"},
    {"zoneFault", u"Неиспр. ШС:"},
    {"zoneRestored", u"Восст. ШС:"},
    {"zoneAlarm", u"Тревога ШС:"},
    {"zoneFire", u"Пожар ШС:"},
    {"zoneEvent", u"  ШС:"},
    {"zoneAutoArming", u"автовзятие ШС:"},
    {"arming", u""},
    {"accepted", u"Принял по коду"},
    {"excluded", u":ИСКЛЮЧЕН"},
    {"included", u":ВКЛ.ОБСЛ"},
}};

// Column 3 by the panel's category of the event (the high nibble of byte 9). Entry 0 is never
// shown: category 0 names the object ("ОБЪЕКТ 12") instead; categories 11..15 have no text.
inline constexpr int CategoryCount = 11;
inline constexpr std::array<Entry, CategoryCount> Categories{{
    {"objectCategory", u""},
    {"faultSystem", u"Неисправность"},
    {"alarmSystem", u"Тревога "},
    {"restoralSystem", u"Восстановление"},
    {"fault", u"Неисправность"},
    {"restoral", u"Восстановление"},
    {"attention", u"ВНИМАНИЕ "},
    {"alarm", u"Тревога "},
    {"fire", u"ПОЖАР "},
    {"armed", u"Взят "},
    {"disarmed", u"Снят "},
}};
inline constexpr const Entry &FaultCategory = Categories[4];
inline constexpr const Entry &RestoralCategory = Categories[5];
inline constexpr const Entry &AttentionCategory = Categories[6];
inline constexpr const Entry &AlarmCategory = Categories[7];
inline constexpr const Entry &FireCategory = Categories[8];
inline constexpr const Entry &ArmedCategory = Categories[9];
inline constexpr const Entry &DisarmedCategory = Categories[10];

// Who raised the event: column 4 (the area) and column 6 (the source). A number follows the
// prefixes ("РПУ2", "РПД5", "объект17", "ОБЪЕКТ 12"), as decimal digits without a leading zero.
inline constexpr Entry Panel{"panel", u"пульт"};
inline constexpr Entry Rpu{"rpu", u"РПУ"};
inline constexpr Entry Rpd{"rpd", u"РПД"};
inline constexpr Entry System{"system", u"система"};
inline constexpr Entry Object{"object", u"объект"};
inline constexpr Entry ObjectNumbered{"objectNumbered", u"ОБЪЕКТ "};
inline constexpr Entry ObjectAutoArming{"objectAutoArming", u"объект:  автовзятие"};
inline constexpr Entry AutoArming{"autoArming", u":  автовзятие"};
// Column 5 of an accepted event (code 18); column 6 then holds that event's row number.
inline constexpr Entry EventNumber{"eventNumber", u"Номер события"};

// Zones. A zone event of an РПД names the device in column 5: "РПД" + number + RpdZones
// ("РПД5  ШС:"). Column 6 then ends in the zone pattern: zone z (1..8) as its digit when set,
// else "- " ("- - 3- - - - - " is zone 3 alone); no zone at all is the panic button.
inline constexpr Entry RpdZones{"rpdZones", u"  ШС:"};
inline constexpr Entry PanicButton{"panicButton", u"КТС"};
inline constexpr int ZoneCount = 8;
// The zone pattern of a mask: bit z - 1 set is zone z.
QByteArray ZonePattern(unsigned mask);

// The zone events' texts in column 5 (codes 11..16).
inline constexpr std::array<const Entry *, 6> ZoneEvents{&Codes[11], &Codes[12], &Codes[13],
                                                         &Codes[14], &Codes[15], &Codes[16]};

// Texts that only older logs hold. Earlier versions of the panel's program wrote these into
// column 3 for arming; the decoder never writes them, but Open and the archive take log files as
// they are, so the filter's arming box and the statistics still count such rows as arming.
inline constexpr Entry ArmedNumbered{"armedNumbered", u"Взят #"};
inline constexpr Entry ArmedAutomatically{"armedAutomatically", u"Взят автоматически"};
inline constexpr std::array<const Entry *, 3> ArmedTexts{&ArmedCategory, &ArmedNumbered,
                                                         &ArmedAutomatically};

// The marker row the archive writes where two logs share no boundary, cell by cell:
// " *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*". Column 6 names the range of the one
// field in which the two boundary stamps differ, with that field's unit; older archives leave it
// empty.
inline constexpr Entry GapMark{"gapMark", u"!!!"};
inline constexpr Entry GapPossible{"gapPossible", u"ВОЗМОЖНА"};
inline constexpr Entry GapLoss{"gapLoss", u"ПОТЕРЯ СОБЫТИЙ"};
inline constexpr Entry GapPeriod{"gapPeriod", u"ЗА ПЕРИОД"};
inline constexpr std::array<Entry, 6> GapUnits{{
    {"gapYears", u"лет"},
    {"gapMonths", u"мес."},
    {"gapDays", u"дн."},
    {"gapHours", u"час."},
    {"gapMinutes", u"мин."},
    {"gapSeconds", u"сек."},
}};
inline constexpr Entry GapEnd{"gapEnd", u"    !!!"};

// Every entry above, each once: what a display name must exist for.
const std::vector<const Entry *> &AllEntries();

// A text the tables show, as the translations' catalog knows it: the Russian text (UTF-8) is the
// source, the id the disambiguation, in the context "EventVocabulary". Every entry above with a
// text has one, under its own id; so have the headings of the tables' columns (trimmed).
struct DisplayName {
    const char *russian;
    const char *id;
};
const std::vector<DisplayName> &DisplayNames();

// The text shown for an entry in the interface's current language: the Russian text itself in
// Russian, its English display name (the translation hung on its id) in English.
QString ShownName(const Entry &entry);

// What an event is, read from its cells the way the table shows them.
enum class Kind { Alarm, Fire, Fault, Restoral, Arming, Other };
inline constexpr int KindCount = 6;

// The kind of an event from its columns 3 (Событие), 4 (Область события) and 5 (Детализация
// события), Windows-1251 as the table holds them. Column 3 holds the panel's own category, so it
// decides first; the event's text in column 5 (or the auto-arming mark in column 4) decides only
// where column 3 names an object (category 0) or nothing. "ВНИМАНИЕ " is a warning the panel
// gives before an alarm or a fire, not one yet.
Kind Classify(QByteArrayView event, QByteArrayView area, QByteArrayView detail);

} // namespace EventVocabulary
