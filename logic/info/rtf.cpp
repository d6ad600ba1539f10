/*
 * Reads RTF in one forward pass and writes it as formatted text into a QTextDocument. The main
 * loop sorts the input into braces, control words, control symbols and plain characters. Text goes
 * through two buffers: 8-bit bytes wait in m_bajty to be decoded by the code page, then characters
 * wait in m_tekst to be inserted as one run of a single format. An opening brace copies the state
 * and its closing brace drops the copy, which restores format, alignment and skipping. The buffers
 * must be emptied bytes first, then text, or characters would come out of order.
 */
#include "logic/info/rtf.h"

#include "base/platform/codepage.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace
{

// Groups nested deeper than this share the state of the last tracked level, so
// a hostile file cannot make the state stack grow without bound.
constexpr std::size_t kMaxGlebokosc = 512;

// What a group inherits from the one around it, and what its closing brace undoes.
struct Stan {
    QTextCharFormat format;
    Qt::Alignment wyrownanie = Qt::AlignLeft;
    int uc = 1;         // fallback characters that follow a \u
    bool pomin = false; // inside a skipped destination
};

bool jestLitera(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool jestCyfra(char c)
{
    return c >= '0' && c <= '9';
}

int cyfraHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The destinations whose whole group is left out. The match is exact and case-sensitive, as
// control words are.
bool pomijanyCel(QByteArrayView slowo)
{
    static const char *const cele[] = {
        "fonttbl",
        "colortbl",
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "xmlnstbl",
        "filetbl",
        "revtbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "nonshppict",
        "fldinst",
        "pgdsctbl",
        "mmathPr",
        "bkmkstart",
        "bkmkend",
        "userprops",
        "private",
        "comment",
        "annotation",
        "atnid",
        "atnauthor",
        "objdata",
    };
    for (const char *c : cele)
        if (slowo == QByteArrayView(c))
            return true;
    return false;
}

class Czytnik
{
public:
    Czytnik(const QByteArray &in, QTextDocument *doc) : m_in(in), m_kursor(doc)
    {
        // The system's code page holds until the document names its own. If it is not available,
        // m_strona stays empty and bytes are read as Latin-1.
        ustawStroneKodowa(Platform::ansiCodePage());
        Stan korzen;
        korzen.pomin = true; // nothing outside the document's outer group is shown
        m_stos.push_back(korzen);
    }

    void czytaj();

private:
    Stan &stan() { return m_stos.back(); }
    void otworzGrupe();
    bool zamknijGrupe();
    void slowoSterujace();
    void symbolSterujacy(char c);
    void wykonaj(QByteArrayView slowo, bool maParametr, int parametr);
    void znak(QChar c);
    void bajt(char b);
    void oproznijBajty();
    void oproznijTekst();
    bool ustawStroneKodowa(unsigned strona);
    void dopisz(QChar c);
    // A fallback character after \u is consumed instead of shown.
    bool zjedzZastepczy();
    template <typename F> void zmienFormat(F zmiana)
    {
        // Pending bytes and text belong to the old format, so they are written out before it
        // changes.
        oproznijBajty();
        oproznijTekst();
        zmiana(stan().format);
    }

    // Only a reference: the array must outlive the reader.
    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QTextCursor m_kursor;
    std::vector<Stan> m_stos;
    std::size_t m_nadmiar = 0; // groups beyond kMaxGlebokosc
    // True just after an opening brace, the one place where a word can name a destination to skip.
    bool m_poczatekGrupy = false;
    bool m_koniec = false;
    int m_doPominiecia = 0;
    QString m_tekst;
    QTextCharFormat m_formatTekstu;
    // Bytes are collected, not decoded singly, because in a multi-byte code page one character may
    // take several \'hh in a row.
    QByteArray m_bajty;
    std::optional<unsigned> m_strona; // the code page of 8-bit text and \'hh
};

bool Czytnik::ustawStroneKodowa(unsigned strona)
{
    // An unavailable page leaves the current one in force.
    if (!Platform::codePageAvailable(strona))
        return false;
    m_strona = strona;
    return true;
}

void Czytnik::czytaj()
{
    while (!m_koniec && m_pos < m_in.size()) {
        const char c = m_in[m_pos++];
        switch (c) {
        case '{':
            otworzGrupe();
            break;
        case '}':
            if (!zamknijGrupe())
                m_koniec = true;
            break;
        case '\\':
            if (m_pos >= m_in.size())
                break;
            if (jestLitera(m_in[m_pos]))
                slowoSterujace();
            else
                symbolSterujacy(m_in[m_pos++]);
            break;
        case '\r':
        case '\n':
            // Raw line breaks in RTF are only layout of the source and are not text; they also
            // leave m_poczatekGrupy as it is.
            break;
        case '\t':
            m_poczatekGrupy = false;
            znak(u'\t');
            break;
        default:
            m_poczatekGrupy = false;
            if (uchar(c) >= 0x80)
                bajt(c);
            else if (uchar(c) >= 0x20)
                znak(QChar(QLatin1Char(c)));
            break;
        }
    }
    // Input cut off before its last brace still shows the text read so far.
    oproznijBajty();
    oproznijTekst();
}

void Czytnik::otworzGrupe()
{
    oproznijBajty();
    oproznijTekst();
    m_doPominiecia = 0;
    // The root entry counts too, so 511 groups get a state of their own; the 512th only raises
    // m_nadmiar.
    if (m_stos.size() < kMaxGlebokosc) {
        m_stos.push_back(stan());
        if (m_stos.size() == 2)
            stan().pomin = false; // the document's outer group
    } else
        ++m_nadmiar;
    m_poczatekGrupy = true;
}

bool Czytnik::zamknijGrupe()
{
    oproznijBajty();
    oproznijTekst();
    m_doPominiecia = 0;
    m_poczatekGrupy = false;
    // The uncounted groups are the innermost ones, so they close first and leave the stack alone.
    if (m_nadmiar > 0) {
        --m_nadmiar;
        return true;
    }
    if (m_stos.size() <= 1)
        return false; // a closing brace too many ends the document
    m_stos.pop_back();
    // The document ends with its outer group.
    return m_stos.size() > 1;
}

// Reads the letters, an optional signed number and one delimiting space: "\b0 x" gives the word b,
// the parameter 0 and leaves "x". Called with m_pos on the first letter.
void Czytnik::slowoSterujace()
{
    const qsizetype start = m_pos;
    while (m_pos < m_in.size() && jestLitera(m_in[m_pos]))
        ++m_pos;
    const QByteArrayView slowo(m_in.constData() + start, m_pos - start);

    bool maParametr = false;
    bool ujemny = false;
    qint64 wartosc = 0;
    // A minus belongs to the word only when a digit follows; otherwise it stays in the input as
    // text.
    if (m_pos < m_in.size() && m_in[m_pos] == '-' && m_pos + 1 < m_in.size() &&
        jestCyfra(m_in[m_pos + 1])) {
        ujemny = true;
        ++m_pos;
    }
    int cyfry = 0;
    while (m_pos < m_in.size() && jestCyfra(m_in[m_pos])) {
        maParametr = true;
        // Extra digits are read past but ignored, so the value cannot overflow.
        if (cyfry++ < 10)
            wartosc = wartosc * 10 + (m_in[m_pos] - '0');
        ++m_pos;
    }
    // Just one space is part of the control word; a second one is text.
    if (m_pos < m_in.size() && m_in[m_pos] == ' ')
        ++m_pos;
    if (ujemny)
        wartosc = -wartosc;
    const int parametr = int(std::clamp<qint64>(wartosc, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));

    // Handled before the test for skipped groups: a picture's binary data may hold brace bytes,
    // which would upset the group count if they were read. The length is cut to what is left of
    // the input.
    if (slowo == "bin") {
        // Binary data: its bytes are never read as RTF.
        const qint64 n = std::clamp<qint64>(wartosc, 0, m_in.size() - m_pos);
        m_pos += n;
        zjedzZastepczy();
        m_poczatekGrupy = false;
        return;
    }
    const bool naPoczatku = m_poczatekGrupy;
    m_poczatekGrupy = false;
    if (stan().pomin)
        return;
    if (naPoczatku && pomijanyCel(slowo)) {
        oproznijBajty();
        oproznijTekst();
        // Groups inside this one copy the flag, so the whole subtree stays hidden until its
        // closing brace brings back the outer state.
        stan().pomin = true;
        return;
    }
    if (slowo == "u") {
        oproznijBajty();
        int kod = parametr;
        if (kod < 0)
            kod += 65536;
        if (kod > 0 && kod <= 0xFFFF)
            dopisz(QChar(char16_t(kod)));
        m_doPominiecia = stan().uc;
        return;
    }
    if (zjedzZastepczy())
        return;
    wykonaj(slowo, maParametr, parametr);
}

// Carries out a word in a visible group; unknown words do nothing. A switch without a number is
// on, and 0 turns it off: \b and \b1 are bold, \b0 is not. Font sizes are in half points, so \fs24
// is 12 points.
void Czytnik::wykonaj(QByteArrayView slowo, bool maParametr, int parametr)
{
    const bool wlacz = !maParametr || parametr != 0;
    if (slowo == "par" || slowo == "sect" || slowo == "page" || slowo == "row") {
        oproznijBajty();
        oproznijTekst();
        QTextBlockFormat blok;
        // The new paragraph takes the alignment in force, which lasts until a group closes or
        // another alignment word comes.
        blok.setAlignment(stan().wyrownanie);
        m_kursor.insertBlock(blok);
    } else if (slowo == "line") {
        znak(QChar::LineSeparator);
    } else if (slowo == "tab" || slowo == "cell") {
        znak(u'\t');
    } else if (slowo == "emdash") {
        znak(QChar(0x2014));
    } else if (slowo == "endash") {
        znak(QChar(0x2013));
    } else if (slowo == "bullet") {
        znak(QChar(0x2022));
    } else if (slowo == "lquote") {
        znak(QChar(0x2018));
    } else if (slowo == "rquote") {
        znak(QChar(0x2019));
    } else if (slowo == "ldblquote") {
        znak(QChar(0x201C));
    } else if (slowo == "rdblquote") {
        znak(QChar(0x201D));
    } else if (slowo == "b") {
        zmienFormat(
            [&](QTextCharFormat &f) { f.setFontWeight(wlacz ? QFont::Bold : QFont::Normal); });
    } else if (slowo == "i") {
        zmienFormat([&](QTextCharFormat &f) { f.setFontItalic(wlacz); });
    } else if (slowo == "ul") {
        zmienFormat([&](QTextCharFormat &f) { f.setFontUnderline(wlacz); });
    } else if (slowo == "ulnone") {
        zmienFormat([&](QTextCharFormat &f) { f.setFontUnderline(false); });
    } else if (slowo == "strike") {
        zmienFormat([&](QTextCharFormat &f) { f.setFontStrikeOut(wlacz); });
    } else if (slowo == "fs") {
        // Half points; an absent or absurd size keeps the current one.
        if (maParametr && parametr > 0 && parametr <= 3276)
            zmienFormat([&](QTextCharFormat &f) { f.setFontPointSize(parametr / 2.0); });
    } else if (slowo == "plain") {
        zmienFormat([](QTextCharFormat &f) { f = QTextCharFormat(); });
    } else if (slowo == "pard" || slowo == "ql" || slowo == "qc" || slowo == "qr" ||
               slowo == "qj") {
        oproznijBajty();
        oproznijTekst();
        stan().wyrownanie = slowo == "qc"   ? Qt::AlignHCenter
                            : slowo == "qr" ? Qt::AlignRight
                            : slowo == "qj" ? Qt::AlignJustify
                                            : Qt::AlignLeft;
        // Alignment belongs to the whole paragraph, so the current block is changed at once, even
        // if part of its text is already in.
        QTextBlockFormat blok = m_kursor.blockFormat();
        blok.setAlignment(stan().wyrownanie);
        m_kursor.setBlockFormat(blok);
    } else if (slowo == "uc") {
        if (maParametr)
            stan().uc = qBound(0, parametr, 16);
    } else if (slowo == "ansicpg") {
        if (maParametr && parametr > 0) {
            // Bytes read so far were written in the old code page and must be decoded with it.
            oproznijBajty();
            ustawStroneKodowa(unsigned(parametr));
        }
    } else if (slowo == "mac") {
        ustawStroneKodowa(10000);
    } else if (slowo == "pc") {
        ustawStroneKodowa(437);
    } else if (slowo == "pca") {
        ustawStroneKodowa(850);
    }
}

void Czytnik::symbolSterujacy(char c)
{
    const bool naPoczatku = m_poczatekGrupy;
    m_poczatekGrupy = false;
    if (c == '*') {
        // An optional destination: ours to skip.
        if (naPoczatku) {
            oproznijBajty();
            oproznijTekst();
            // Whatever word follows \* is skipped with its group, whether or not pomijanyCel lists
            // it.
            stan().pomin = true;
        }
        return;
    }
    if (c == '\'') {
        // Two hex digits make a byte: \'e9 is 14 * 16 + 9 = 233. The digits are read past in
        // skipped groups as well.
        int hi = m_pos < m_in.size() ? cyfraHex(m_in[m_pos]) : -1;
        int lo = m_pos + 1 < m_in.size() ? cyfraHex(m_in[m_pos + 1]) : -1;
        if (hi < 0 || lo < 0) {
            // A broken escape: skip the hex digits there are.
            if (hi >= 0)
                ++m_pos;
            return;
        }
        m_pos += 2;
        if (!stan().pomin)
            bajt(char(hi * 16 + lo));
        return;
    }
    if (stan().pomin)
        return;
    // A backslash before a line break means \par. In a CR LF pair the CR is taken here and the
    // main loop ignores the LF.
    if (c == '\r' || c == '\n') {
        if (!zjedzZastepczy())
            wykonaj("par", false, 0);
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        znak(QChar(QLatin1Char(c)));
        break;
    case '~':
        znak(QChar(0x00A0));
        break;
    case '_':
        znak(QChar(0x2011));
        break;
    case '-':
        // An optional hyphen is not shown, but it still counts as a fallback character.
        zjedzZastepczy();
        break;
    case '\t':
        znak(u'\t');
        break;
    default:
        zjedzZastepczy();
        break;
    }
}

bool Czytnik::zjedzZastepczy()
{
    if (m_doPominiecia <= 0)
        return false;
    --m_doPominiecia;
    return true;
}

void Czytnik::bajt(char b)
{
    // Each byte counts as one fallback character, so a two-byte fallback needs uc at 2.
    if (stan().pomin || zjedzZastepczy())
        return;
    m_bajty.append(b);
}

void Czytnik::oproznijBajty()
{
    if (m_bajty.isEmpty())
        return;
    const QString s =
        m_strona ? Platform::fromCodePage(*m_strona, m_bajty) : QString::fromLatin1(m_bajty);
    m_bajty.clear();
    for (QChar c : s)
        dopisz(c);
}

void Czytnik::znak(QChar c)
{
    if (stan().pomin)
        return;
    // The waiting bytes stand before this character in the document, so they are decoded first.
    if (!m_bajty.isEmpty())
        oproznijBajty();
    if (zjedzZastepczy())
        return;
    dopisz(c);
}

void Czytnik::dopisz(QChar c)
{
    // A run holds one format; a character in another format first sends the run so far to the
    // document.
    if (!m_tekst.isEmpty() && m_formatTekstu != stan().format)
        oproznijTekst();
    if (m_tekst.isEmpty())
        m_formatTekstu = stan().format;
    m_tekst.append(c);
}

void Czytnik::oproznijTekst()
{
    if (m_tekst.isEmpty())
        return;
    m_kursor.insertText(m_tekst, m_formatTekstu);
    m_tekst.clear();
}

} // namespace

bool czyRtf(const QByteArray &dane)
{
    // The signature has to be at the very start; leading blanks or a byte-order mark make it not
    // RTF.
    return dane.startsWith("{\\rtf");
}

void wczytajRtf(const QByteArray &rtf, QTextDocument *doc)
{
    // Earlier contents are dropped first, as the reader only inserts at its cursor.
    doc->clear();
    Czytnik(rtf, doc).czytaj();
}
