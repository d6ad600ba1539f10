#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a machine search asks the catalogue for, whichever form answers it.

// The most rows a machine search fetches: one more than it shows, to know there are more.
constexpr int findShown = 500;

// One parameter condition of a machine search; a missing bound is open.
struct FindRange {
    QString parameterId;
    std::optional<double> from, to;
};

struct FindCriteria {
    // Each must begin a word of the name, the type, the manufacturer or the group
    // (catalogue/snapshot/slowaszukania.h: case and diacritics never count; a word typed with
    // punctuation in it is the words between).
    QStringList words;
    QString groupId; // empty: every group
    QString firmId;  // empty: every manufacturer
    QList<FindRange> ranges;
    // The machine's price (Maszyna.cena, thousands of złoty); a machine without one
    // does not match a price range.
    std::optional<double> priceFrom, priceTo;
    // The order the rows come in, so that the first rows are the first of the
    // order the user sees: -1 name and type; 0 name, 1 type, 2 manufacturer,
    // 3 group, 4 price, 5 + i the i-th range's lowest value. Empty values last.
    int orderColumn = -1;
    bool descending = false;
};
