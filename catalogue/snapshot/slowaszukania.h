#pragma once

#include <QString>
#include <QStringList>

// The one meaning of a machine search's text, for the server and for the
// catalogue on disk alike: every word of the text must begin a word of the
// machine's name, type, manufacturer or group, in any order; letter case and
// diacritics never count ("ł" is "l"). A word is a run of letters and digits
// (with their marks); everything else separates words. Letters and digits
// that only a separator parts are also one word, as users type a type's name:
// "kz5" begins "KZ-5", "t25a" begins "T-25 A" (never two letter words, nor two
// numbers: "3,0" stays 3 and 0).
namespace SlowaSzukania
{

// The text folded for matching: compatibility forms as their plain letters
// and digits ("１２３", "x²"), lower case, marks dropped, "ł" as "l" and the
// few other letters that carry their mark inside, every run of characters
// that are no letter or digit one blank, none at the ends.
QString zloz(const QString &tekst);

// The words of a search text, folded, each once, in the order typed.
QStringList slowa(const QString &tekst);

// A folded word cut where letters turn to digits or digits to letters:
// "kz5" is "kz" and "5"; a word of one kind is itself alone.
QStringList czesci(const QString &slowo);

// The words of one field that join letters and digits across separators,
// folded, each once: "KZ-5 x" gives "kz5", "T-25 A" "t25a". Fields are never
// joined to each other.
QStringList zlaczone(const QString &pole);

} // namespace SlowaSzukania
