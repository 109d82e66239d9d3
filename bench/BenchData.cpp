/*
 * Builds synthetic event logs and reads the process's peak memory. Weighted text patterns are
 * expanded into a pool of ready CP1251 cells; each event then takes one pool row and puts a
 * growing timestamp before it. One seeded generator makes the random choices, so the same
 * arguments give the same log, and adding or reordering a draw shifts the ones after it.
 */
#include "BenchData.h"

#include "common/Cp1251.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

struct Kind {
    const char16_t *event;
    const char16_t *area;
    const char16_t *detail;
    const char16_t *source;
    // Relative share of events: the weights add up to 85, so 20 means about 20 in 85, or 24 % of
    // the log.
    int weight;
};

// %1 stands for a number the generator picks.
const Kind Kinds[] = {
    {u"Взят ", u"объект%1", u"", u"РПД%1", 20},
    {u"Снят ", u"объект%1", u"", u"РПД%1", 20},
    {u"Тревога ", u"объект", u"Тревога ШС:", u"пульт- - 3- - - - - ", 6},
    {u"Тревога ", u"объект", u"РПД%1  ШС:", u"1- - - - - - - ", 4},
    {u"ПОЖАР ", u"объект%1", u"Пожар ШС:", u"РПУ2- 2- - - - - - ", 2},
    {u"Неисправность", u"система", u"Неиспр.питания:", u"пульт", 5},
    {u"Восстановление", u"система", u"Восст.питания:", u"пульт", 5},
    {u"Тревога ", u"система", u"Вскрытие:", u"РПУ%1", 2},
    {u"Восстановление", u"система", u"Восст.вскрытия:", u"РПУ%1", 2},
    {u"Неисправность", u"система", u"Нет связи:", u"РПУ%1", 3},
    {u"Восстановление", u"система", u"Восст.связи:", u"РПУ%1", 3},
    {u"Принял по коду", u"%1", u"Номер события", u"%1", 8},
    {u"ОБЪЕКТ %1", u":ИСКЛЮЧЕН", u"", u"", 1},
    {u"ОБЪЕКТ %1", u":ВКЛ.ОБСЛ", u"", u"", 1},
    {u"Включение питания:", u"пульт", u"", u"", 1},
    {u"ОБЪЕКТ %1", u":  автовзятие", u"РПД%1  ШС:", u"- 2- - - - - - ", 2},
};

QByteArray fill(const char16_t *pattern, QRandomGenerator &rng, int limit)
{
    QString text = QString::fromUtf16(pattern);
    // bounded() excludes its upper end, so limit + 1 lets limit itself come up; a pattern without
    // %1 draws nothing from rng.
    if (text.contains(u"%1"))
        text = text.arg(rng.bounded(1, limit + 1));
    return Cp1251::encode(text);
}

} // namespace

LineList MakeBenchLog(int events, const QDateTime &first, quint32 seed)
{
    QRandomGenerator rng(seed);
    int totalWeight = 0;
    for (const Kind &k : Kinds)
        totalWeight += k.weight;
    std::vector<std::array<QByteArray, 4>> pool; // pre-made cells, so generation stays cheap
    for (const Kind &k : Kinds) {
        for (int i = 0; i < 40 * k.weight; ++i)
            pool.push_back({fill(k.event, rng, 999), fill(k.area, rng, 32), fill(k.detail, rng, 96),
                            fill(k.source, rng, 96)});
    }
    LineList lines;
    // The cast comes before the multiplication, since 70 a line would overflow int above about 30
    // million events.
    lines.reserve(events + 1, qsizetype(events) * 70);
    lines.append(QByteArray::number(events));
    QDateTime when = first;
    QByteArray line;
    for (int i = 0; i < events; ++i) {
        when = when.addSecs(rng.bounded(1, 60)); // a busy site: a million events within a year
        const auto &cells = pool[static_cast<size_t>(rng.bounded(static_cast<int>(pool.size())))];
        line = when.toString(QStringLiteral("dd.MM.yy*HH:mm:ss*")).toLatin1();
        for (const QByteArray &c : cells) {
            line += c;
            line += '*';
        }
        lines.append(line);
    }
    return lines;
}

long PeakKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // For a line such as "VmHWM: 12345 kB", the first word after the six-character label is
        // the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
