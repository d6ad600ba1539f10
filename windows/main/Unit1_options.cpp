// Options: password check, the Options window and reconnection.
#include "windows/main/Unit1.h"

#include "catalogue/client/connection.h"
#include "catalogue/client/query.h"
#include "catalogue/profiles.h"
#include "windows/common/messagebox.h"
#include "windows/common/placement.h"
#include "windows/options/Haslou.h"
#include "windows/options/OpcjeU.h"

#include <QCheckBox>
#include <QLineEdit>

void TMainForm::Opcje1Click()
{
    TPasswordDlg *haslo = m_okna.PasswordDlg();
    TOpcjeF *opcje = m_okna.OpcjeF();

    // How the password window was closed does not matter: only its text does.
    haslo->Password->clear();
    haslo->exec();
    if (!Profile::hasloOpcjiPoprawne(haslo->Password->text())) {
        MessageBoxes::plain(QStringLiteral("Nieprawidłowe hasło"));
        return;
    }

    // Centred across; top = main top + (outer height - client height) + toolbar height,
    // where the client area is what lies below the menu bar. With the frame's bottom
    // border in the outer height, this lands one border below the toolbar's bottom edge.
    const int left = wysrodkowanie(frameGeometry(), rozmiarZRamka(opcje, this)).x();
    const int klient = height() - ToolBar1->mapTo(this, QPoint(0, 0)).y();
    const int top =
        frameGeometry().top() + (frameGeometry().height() - klient) + ToolBar1->height();
    opcje->move(left, top);
    naEkranie(opcje, this);

    // The closed queries empty the card; its picture goes with them.
    UniConnection1->close();
    opcje->exec();

    try {
        UniConnection1->configure(biezaceUstawienia());
    } catch (...) {
        // No attempt is made with a bad port, but the status box must not go on
        // claiming the connection that was just closed.
        CheckBox1->setChecked(UniConnection1->isOpen());
        throw;
    }

    polaczIOtworzGrupy();
}
