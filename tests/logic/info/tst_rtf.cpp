/*
 * Gives short RTF byte strings to wczytajRtf() and checks the QTextDocument it fills. Text is
 * compared through tekst(), and character formats are looked up by a word through formatPrzy().
 * The tests share no state, as each one fills its own document. Broken input has an exact expected
 * text too, so a change in how the reader recovers shows up as a failure.
 */
#include <QtTest>

#include "logic/info/rtf.h"

#include <QTextBlock>
#include <QTextDocument>

// The rich-text reader on small documents, well formed and not.
class TstRtf : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void formatting();
    void fontSizeAndPlainReset();
    void paragraphsAndAlignment();
    void malformedNeverFails_data();
    void malformedNeverFails();
    void deepNesting();
    void recognised();
};

namespace
{
// Paragraphs are joined with a newline while \line stays U+2028 inside its block, so the expected
// texts can tell the two apart.
QString tekst(const QByteArray &rtf)
{
    QTextDocument doc;
    wczytajRtf(rtf, &doc);
    // Block texts keep line separators and no-break spaces as they are.
    QStringList bloki;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        bloki << b.text();
    return bloki.join(u'\n');
}

// The character format at the first occurrence of `napis`.
QTextCharFormat formatPrzy(QTextDocument &doc, const QString &napis)
{
    QTextCursor c = doc.find(napis);
    // charFormat() describes the character before the cursor. One step past the start gives the
    // format of the word's first letter; at the start it would be that of the character in front.
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}
} // namespace

void TstRtf::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain words") << QByteArray("{\\rtf1 Hello world}") << "Hello world";
    // The space after a control word only ends the word and is not text, so no space appears
    // before b, c or d.
    QTest::newRow("par, line and tab")
        << QByteArray("{\\rtf1 a\\par b\\line c\\tab d}") << QStringLiteral("a\nb\u2028c\td");
    QTest::newRow("source line breaks are not text")
        << QByteArray("{\\rtf1 ab\r\ncd\nef}") << "abcdef";
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << "{x}\\";
    QTest::newRow("hex in the declared code page 1250")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'bf\\'f3\\'b3\\'e6}") << QStringLiteral("żółć");
    QTest::newRow("same bytes in code page 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'bf\\'f3\\'b3\\'e6}") << QStringLiteral("¿ó³æ");
    // 0xA5 is Ą in code page 1250 but ¥ in 1252, so the row needs a system page that maps the byte
    // as 1250 does.
    QTest::newRow("no code page: the system's 8-bit page")
        << QByteArray("{\\rtf1 \\'a5}") << QStringLiteral("Ą");
    QTest::newRow("unicode with one fallback")
        << QByteArray("{\\rtf1 \\u321?\\u243?d\\u378 ?}") << QStringLiteral("Łód\u017a");
    // The escape \'bf counts as one fallback character although it takes four bytes, so the "a"
    // after it stays.
    QTest::newRow("unicode fallback given as hex")
        << QByteArray("{\\rtf1\\ansicpg1250 \\u380\\'bfa}") << QStringLiteral("ża");
    QTest::newRow("uc0: nothing skipped")
        << QByteArray("{\\rtf1\\uc0 \\u380 a}") << QStringLiteral("ża");
    QTest::newRow("uc2 skips two")
        << QByteArray("{\\rtf1\\uc2 \\u380 xya}") << QStringLiteral("ża");
    // The inner group skips "xy". After it the count is 1 again and only "x" is skipped; a count
    // of 2 left over would swallow the "a".
    QTest::newRow("uc is scoped to its group")
        << QByteArray("{\\rtf1 {\\uc2 \\u380 xy}\\u380 xa}") << QStringLiteral("żża");
    QTest::newRow("negative unicode value")
        << QByteArray("{\\rtf1\\uc0 \\u-3913 }") << QString(QChar(0xF0B7));
    // The values become 0xD800 and 0xDC00, two halves that must stay next to each other to form
    // one character.
    QTest::newRow("surrogate pair")
        << QByteArray("{\\rtf1\\uc0 \\u-10240 \\u-9216 }") << QString::fromUcs4(U"\U00010000");
    QTest::newRow("tables and info skipped")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
                      "{\\info{\\title Tytul}{\\author Ktos}}\\f0\\fs20 Tekst}")
        << "Tekst";
    QTest::newRow("starred destinations skipped")
        << QByteArray("{\\rtf1{\\*\\generator Edytor 1.0;}{\\*\\unknown {nested} x}ok}") << "ok";
    QTest::newRow("picture skipped")
        << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b}") << "ab";
    // The four bytes after "\bin4 " are }{\} and have to be passed over by count. Read as RTF, the
    // first brace would close the picture too early.
    QTest::newRow("binary picture data never parsed")
        << QByteArray("{\\rtf1 a{\\pict\\bin4 }{\\}}b}") << "ab";
    QTest::newRow("field shows its result")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt strona}}}")
        << "strona";
    QTest::newRow("text after the document is ignored") << QByteArray("{\\rtf1 a}b") << "a";
    QTest::newRow("named punctuation")
        << QByteArray("{\\rtf1 \\ldblquote x\\rdblquote \\endash \\emdash\\~\\bullet}")
        << QStringLiteral("\u201cx\u201d\u2013\u2014\u00a0\u2022");
}

void TstRtf::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(tekst(rtf), expected);
}

void TstRtf::formatting()
{
    QTextDocument doc;
    // Where two spaces follow a control word, the first ends the word and the second is text.
    wczytajRtf("{\\rtf1 zwykly {\\b gruby {\\i pochyly}} \\ul podkreslony\\ulnone  koniec"
               " \\b1 mocno\\b0  slabo \\i xx\\i0 yy}",
               &doc);
    QCOMPARE(formatPrzy(doc, "zwykly").fontWeight(), int(QFont::Normal));
    QCOMPARE(formatPrzy(doc, "gruby").fontWeight(), int(QFont::Bold));
    QVERIFY(!formatPrzy(doc, "gruby").fontItalic());
    // Italic is set in a group inside the bold one, so bold must be inherited.
    QCOMPARE(formatPrzy(doc, "pochyly").fontWeight(), int(QFont::Bold));
    QVERIFY(formatPrzy(doc, "pochyly").fontItalic());
    QVERIFY(formatPrzy(doc, "podkreslony").fontUnderline());
    QVERIFY(!formatPrzy(doc, "koniec").fontUnderline());
    QCOMPARE(formatPrzy(doc, "koniec").fontWeight(), int(QFont::Normal)); // group ended
    QCOMPARE(formatPrzy(doc, "mocno").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatPrzy(doc, "slabo").fontWeight(), int(QFont::Normal));
    QVERIFY(formatPrzy(doc, "xx").fontItalic());
    QVERIFY(!formatPrzy(doc, "yy").fontItalic());
}

void TstRtf::fontSizeAndPlainReset()
{
    QTextDocument doc;
    wczytajRtf("{\\rtf1\\fs24 duzy \\fs99999 dalej \\b\\fs16 maly\\plain  zwykly}", &doc);
    // \fs counts half points: 24 gives 12 points and 16 gives 8.
    QCOMPARE(formatPrzy(doc, "duzy").fontPointSize(), 12.0);
    QCOMPARE(formatPrzy(doc, "dalej").fontPointSize(), 12.0); // absurd size ignored
    QCOMPARE(formatPrzy(doc, "maly").fontPointSize(), 8.0);
    const QTextCharFormat plain = formatPrzy(doc, "zwykly");
    // After \plain the size is absent, not set to some standard value, so the document's default
    // font decides.
    QVERIFY(!plain.hasProperty(QTextFormat::FontPointSize));
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
}

void TstRtf::paragraphsAndAlignment()
{
    QTextDocument doc;
    wczytajRtf("{\\rtf1\\pard\\qc Tytul\\par\\pard Tresc\\par}", &doc);
    // Two \par make three blocks, because the last one opens an empty block after it.
    QCOMPARE(doc.blockCount(), 3);
    QCOMPARE(doc.begin().text(), QStringLiteral("Tytul"));
    // The mask drops the vertical flags, which are part of the same value.
    QCOMPARE(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(doc.begin().next().text(), QStringLiteral("Tresc"));
    // \pard has to clear the centring, which would otherwise carry on into the next paragraph.
    QCOMPARE(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignLeft);
}

// The expected text is what could be read around the damage; giving up with an empty document
// would fail.
void TstRtf::malformedNeverFails_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 a{\\b b") << "ab";
    QTest::newRow("closing brace too many ends it") << QByteArray("{\\rtf1 a{\\b b}}}c}") << "ab";
    QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 a\\'") << "a";
    QTest::newRow("hex escape with one digit") << QByteArray("{\\rtf1 a\\'4}") << "a";
    // Without a hex digit only the escape is dropped, and both letters stay as text.
    QTest::newRow("hex escape with no digits") << QByteArray("{\\rtf1 a\\'zz}") << "azz";
    QTest::newRow("lone backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("unicode at the end") << QByteArray("{\\rtf1 a\\u") << "a";
    // The size is ignored, and the impossible character vanishes together with its fallback "?".
    QTest::newRow("huge parameter")
        << QByteArray("{\\rtf1\\fs99999999999999999999 a\\u99999999?b}") << "ab";
    // The length is cut to what is there, so the rest of the input counts as binary data.
    QTest::newRow("binary length beyond the end") << QByteArray("{\\rtf1 a\\bin999999 xyz") << "a";
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("skipped group never closed")
        << QByteArray("{\\rtf1 a{\\fonttbl{\\f0 Arial;}") << "a";
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << "";
    // The length is given because a plain C string would end at the NUL byte. The 14 bytes include
    // the closing brace.
    QTest::newRow("nul and control bytes") << QByteArray("{\\rtf1 a\0\x01\x1f b}", 14) << "a b";
}

void TstRtf::malformedNeverFails()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(tekst(rtf), expected);
}

// A reader that called itself for each group could run out of stack at 200,000 levels.
void TstRtf::deepNesting()
{
    // Far deeper than any state stack should go; the text inside still shows.
    const int n = 200000;
    QByteArray rtf = "{\\rtf1 " + QByteArray(n, '{') + "\\b deep" + QByteArray(n, '}') + " out}";
    QTextDocument doc;
    wczytajRtf(rtf, &doc);
    QCOMPARE(doc.toPlainText(), QStringLiteral("deep out"));
    // Bold is set at the innermost level, so formatting must still work at a depth where groups
    // may no longer be tracked one by one.
    QCOMPARE(formatPrzy(doc, "deep").fontWeight(), int(QFont::Bold));
    // Only opening braces, never closed.
    QCOMPARE(tekst("{\\rtf1 x" + QByteArray(n, '{') + "y"), QStringLiteral("xy"));
}

// The signature has to stand at the very start; finding it later in a plain text is not enough.
void TstRtf::recognised()
{
    QVERIFY(czyRtf("{\\rtf1\\ansi x}"));
    QVERIFY(!czyRtf("plain {\\rtf1 text"));
    QVERIFY(!czyRtf(""));
}

QTEST_MAIN(TstRtf)
#include "tst_rtf.moc"
