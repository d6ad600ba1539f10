#pragma once

#include <QString>

class QByteArray;

// A file name made from a machine's name: every character a file system
// refuses (control characters and \ / : * ? " < > |) becomes "_", trailing
// dots and blanks go, and a name Windows reserves for a device gets a "_".
QString bezpiecznaNazwaPliku(const QString &nazwa);

// The file name a save proposes: the safe name with ".rozszerzenie", cut at a
// character so that the whole stays within the 255 bytes (UTF-8) a file system takes.
QString proponowanaNazwaPliku(const QString &nazwa, const QString &rozszerzenie);

// Writes the file whole or not at all: into a temporary file in the target's
// folder, renamed over the target only when every byte reached the disk.
// Otherwise the target is untouched and a KorvaloError (Io) names the file.
// A read-only target is refused before anything is written.
void zapiszAtomowo(const QString &sciezka, const QByteArray &dane);
