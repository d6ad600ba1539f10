#pragma once

#include "catalogue/client/dbclient.h"

#include <QList>

namespace DbClient
{

// Which of the listed servers to try first, remembered for the run: the one
// that answered last leads, the others follow in their listed order, and a
// server that failed comes only after every other (so a dead first server
// costs its time-out once, not on every reconnection).
class ServerOrder
{
public:
    QList<Endpoint> order(const QList<Endpoint> &listed) const;
    void answered(const Endpoint &e);
    void failed(const Endpoint &e);
    // One attempt through `tried` (as order() gave it): every server before
    // the one that answered failed; with none answering, all of them did.
    void attempted(const QList<Endpoint> &tried, const Endpoint *answeredBy);

private:
    Endpoint m_last;
    bool m_haveLast = false;
    QList<Endpoint> m_failed; // oldest failure first
};

} // namespace DbClient
