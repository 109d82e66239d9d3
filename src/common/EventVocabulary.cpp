#include "common/EventVocabulary.h"

#include "common/Cp1251.h"

#include <cstring>
#include <vector>

namespace EventVocabulary {

namespace {

// How each kind is told: the cell of a column that equals a rule's text decides.
struct KindRule {
    int column;
    const Entry *text;
    Kind kind;
};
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
    std::vector<EncodedRule> byColumn[3];
    KindTexts()
    {
        for (const KindRule &r : KindRules)
            byColumn[r.column - 3].push_back({bytes(*r.text), r.kind});
    }
};

const KindTexts &kindTexts()
{
    static const KindTexts t;
    return t;
}

inline bool same(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size())) == 0);
}

} // namespace

QByteArray bytes(const Entry &entry)
{
    return Cp1251::encode(entry.russian);
}

QByteArray ZonePattern(unsigned mask)
{
    QByteArray out;
    for (unsigned zone = 0; zone < ZoneCount; ++zone) {
        if (mask & (1u << zone))
            out.append(static_cast<char>('1' + zone));
        else
            out.append("- ");
    }
    return out;
}

Kind Classify(QByteArrayView event, QByteArrayView area, QByteArrayView detail)
{
    const KindTexts &t = kindTexts();
    for (const auto &[column, cell] : {std::pair{3, event}, {5, detail}, {4, area}}) {
        for (const EncodedRule &r : t.byColumn[column - 3]) {
            if (same(cell, r.text))
                return r.kind;
        }
    }
    return Kind::Other;
}

} // namespace EventVocabulary
