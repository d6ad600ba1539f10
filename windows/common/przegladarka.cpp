/*
 * Hands the address to the platform layer and reports a failed opening to the user.
 */
#include "windows/common/przegladarka.h"

#include "windows/common/messagebox.h"
#include "windows/platform/shellopen.h"

#include <QUrl>

void otworzWPrzegladarce(const QUrl &adres)
{
    if (!Platform::openUrl(adres))
        MessageBoxes::plain(QStringLiteral("Nie można otworzyć przeglądarki internetowej"));
}
