#pragma once

class QUrl;

// A web page in the user's browser; when nothing can open it, the user is
// told so in a plain box rather than left waiting for a window that never comes.
void otworzWPrzegladarce(const QUrl &adres);
