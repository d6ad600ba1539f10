#pragma once

#include <QByteArray>

class QTextDocument;

// A small reader for the common subset of rich text (RTF): groups, paragraphs,
// line breaks, tabs, bold, italic, underline, font size, 8-bit characters in the
// document's code page and Unicode characters. Tables of fonts, colours and
// styles, document information, pictures and other destinations are skipped.
// Malformed input never fails: what can be read is shown.

// True when the data starts as a rich-text document does.
bool czyRtf(const QByteArray &dane);

// Replaces the document's content with the text of `rtf`.
void wczytajRtf(const QByteArray &rtf, QTextDocument *doc);
