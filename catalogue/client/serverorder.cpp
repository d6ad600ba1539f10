/*
 * Ranks the listed servers by how earlier attempts went. attempted() turns one pass through them
 * into failed() and answered() calls, and the next order() reads what those recorded.
 */
#include "catalogue/client/serverorder.h"

namespace DbClient
{

QList<Endpoint> ServerOrder::order(const QList<Endpoint> &listed) const
{
    QList<Endpoint> out;
    if (m_haveLast && listed.contains(m_last))
        out << m_last;
    for (const Endpoint &e : listed) {
        if (!out.contains(e) && !m_failed.contains(e))
            out << e;
    }
    // Failed ones last, the longest failed first: it has had the most time to come back.
    for (const Endpoint &e : m_failed) {
        // With A, B, C listed, A failed and C the last to answer, the result is C, B, A.
        if (listed.contains(e) && !out.contains(e))
            out << e;
    }
    return out;
}

void ServerOrder::answered(const Endpoint &e)
{
    m_last = e;
    m_haveLast = true;
    m_failed.removeAll(e);
}

void ServerOrder::failed(const Endpoint &e)
{
    m_failed.removeAll(e);
    m_failed << e;
    // Otherwise order() would still put the failed server first.
    if (m_haveLast && m_last == e)
        m_haveLast = false;
}

void ServerOrder::attempted(const QList<Endpoint> &tried, const Endpoint *answeredBy)
{
    for (const Endpoint &e : tried) {
        if (answeredBy && e == *answeredBy) {
            answered(e);
            return;
        }
        failed(e);
    }
}

} // namespace DbClient
