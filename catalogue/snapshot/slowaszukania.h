#pragma once

#include <QString>
#include <QStringList>

// The one meaning of a machine search's text, for the server and for the
// catalogue on disk alike: every word of the text must begin a word of the
// machine's name, type, manufacturer or group, in any order; letter case and
// diacritics never count ("ł" is "l"). A word is a run of letters and digits
// (with their marks); everything else separates words.
namespace SlowaSzukania
{

// The text folded for matching: compatibility forms as their plain letters
// and digits ("１２３", "x²"), lower case, marks dropped, "ł" as "l" and the
// few other letters that carry their mark inside, every run of characters
// that are no letter or digit one blank, none at the ends.
QString zloz(const QString &tekst);

// The words of a search text, folded, each once, in the order typed.
QStringList slowa(const QString &tekst);

} // namespace SlowaSzukania
