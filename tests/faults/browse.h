#pragma once

// Browsing by key: the fault catalogue's names are odd on purpose (empty,
// control characters), so lists are searched by the id of their rows.

#include "harness/harness.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QTableView>

inline int wierszKlucza(const QAbstractItemModel *m, int id, int role = Qt::DisplayRole)
{
    if (!m)
        return -1;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data(role).toString() == QString::number(id))
            return r;
    }
    return -1;
}

// Picks the entry as a user would (the `activated` signal). A drop-down list
// shows only its names; the key of an entry comes under Qt::UserRole.
inline bool wybierzKlucz(QComboBox *c, int id)
{
    const int r = wierszKlucza(c->model(), id, Qt::UserRole);
    if (r < 0)
        return false;
    c->setCurrentIndex(r);
    emit c->activated(r);
    return true;
}

// Clicks the machine's name in the machine list.
inline bool kliknijKlucz(QTableView *g, int id)
{
    const int r = wierszKlucza(g->model(), id);
    if (r < 0)
        return false;
    clickCell(g, r, 1);
    return true;
}
