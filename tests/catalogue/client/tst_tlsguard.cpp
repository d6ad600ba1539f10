/*
 * Feeds TlsGuard::readGreeting() hand-built byte strings and compares its verdict with the one
 * expected. handshake() builds whole packets with chosen capability flags, and prefixes of one
 * play a greeting still arriving; error, older and malformed packets are spelled out. No socket is
 * involved, so the bytes alone decide a row.
 */
#include <QtTest>

#include "catalogue/client/tlsguard.h"

// Reading a server's greeting for its TLS flag, as the bytes come.
class TstTlsGuard : public QObject
{
    Q_OBJECT
private slots:
    void greeting_data();
    void greeting();
};

Q_DECLARE_METATYPE(TlsGuard::Greeting)

namespace
{
// A protocol 10 handshake with these lower capability flags.
QByteArray handshake(quint16 flags, const QByteArray &version = "10.11.19-MariaDB")
{
    QByteArray body;
    body += char(10);
    body += version + '\0';
    body += QByteArray("\x2a\0\0\0", 4); // connection id
    body += QByteArray("abcdefgh");      // first scramble part
    body += '\0';                        // filler
    body += char(flags & 0xff);
    body += char(flags >> 8);
    body += QByteArray("\x2d\x02\0\xff\xc1", 5); // charset, status, upper flags...
    body += QByteArray(13, 'x');
    const int n = int(body.size());
    // The body length goes first as three bytes, lowest first, then the sequence number: the
    // default version makes a body of 51 bytes, so the header is 33 00 00 00 in hex.
    return QByteArray(1, char(n & 0xff)) + char(n >> 8 & 0xff) + char(n >> 16) + '\0' + body;
}
} // namespace

void TstTlsGuard::greeting_data()
{
    using G = TlsGuard::Greeting;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<G>("result");
    const QByteArray tls = handshake(0xfffe);
    const QByteArray plain = handshake(0xf7fe);
    QTest::newRow("TLS offered") << tls << G::OffersTls;
    QTest::newRow("TLS not offered") << plain << G::NoTls;
    QTest::newRow("only the TLS flag") << handshake(0x0800) << G::OffersTls;
    QTest::newRow("nothing yet") << QByteArray() << G::Incomplete;
    QTest::newRow("the header alone") << tls.left(4) << G::Incomplete;
    QTest::newRow("in the version") << tls.left(10) << G::Incomplete;
    // The version's zero is at 21; four bytes of id, eight of scramble and one of filler follow
    // it, so the flags are bytes 35 and 36. left(36) has half of them, left(37) both.
    const qsizetype flags = tls.indexOf('\0', 5) + 14;
    QTest::newRow("one byte of the flags") << tls.left(flags + 1) << G::Incomplete;
    QTest::newRow("up to the flags") << tls.left(flags + 2) << G::OffersTls;
    // The header announces 23 bytes and 14 follow; the 0xff marker must be enough for a verdict.
    QTest::newRow("an error packet")
        << QByteArray("\x17\0\0\0\xff\x69\x04Host blocked", 18) << G::ServerError;
    QTest::newRow("protocol 9") << QByteArray("\x0a\0\0\0\x09"
                                              "5.0\0abcd",
                                              13)
                                << G::NoTls;
    // The announced 5 bytes end after "abcd", so the X bytes lie outside the packet. The literal
    // is split because \x0a would otherwise take the "a" as another hex digit.
    QTest::newRow("version without its end within the packet") << QByteArray("\x05\0\0\0\x0a"
                                                                             "abcdXXXX",
                                                                             13)
                                                               << G::NoTls;
    QTest::newRow("packet ends before the flags") << QByteArray("\x0a\0\0\0\x0a"
                                                                "5\0abcdef\x08\x08",
                                                                15)
                                                  << G::NoTls;
}

void TstTlsGuard::greeting()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TlsGuard::Greeting, result);
    QCOMPARE(TlsGuard::readGreeting(bytes), result);
}

QTEST_MAIN(TstTlsGuard)
#include "tst_tlsguard.moc"
