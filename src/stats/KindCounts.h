#pragma once

#include "common/EventVocabulary.h"

#include <QDate>

#include <array>

// What the statistics count an event as (EventVocabulary::Classify tells it), and counts by kind.
using EventKind = EventVocabulary::Kind;
constexpr int KindCount = EventVocabulary::KindCount;
using KindCounts = std::array<int, KindCount>;

int Total(const KindCounts &counts);

struct DayCounts {
    QDate date;
    KindCounts counts{};
};
struct KeyCounts {
    int key = 0;
    KindCounts counts{};
};
