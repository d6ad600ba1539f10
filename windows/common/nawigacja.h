#pragma once

#include "catalogue/danemaszyny.h"

#include <QObject>
#include <QString>

class CatalogueModel;
class Katalog;
class HttpClient;

// What the windows beside the browsing lists know of the main window: the
// catalogue service it asks and its HTTP client, the group list, the machine
// on the card, and a way to put a machine on the card through the user's own
// three choices. The main window implements it; those windows never see the
// main window's class, nor a connection.
class Nawigacja : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual Katalog *katalog() const = 0;
    // The snapshot of the current database on disk, which find may search
    // instead of the server; null when there is none.
    virtual Katalog *katalogNaDysku() const { return nullptr; }
    virtual HttpClient *http() const = 0;
    // The group list (S1) as the toolbar shows it: fields "id" and "nazwa";
    // no rows while it is closed.
    virtual const CatalogueModel *grupy() const = 0;
    // The machine on the card, with its name and type; an empty key when none is.
    virtual KluczMaszyny kluczKarty() const = 0;
    // Shows the machine through the group, firm and machine handlers and their
    // requests. False when one of them is no longer listed. Throws as the
    // handlers do.
    virtual bool pokazMaszyne(const QString &grupaId, const QString &firmaId,
                              const QString &maszynaId) = 0;
    // The same for a window that stays in front of the main window and active
    // (the find window): the main window comes up beneath it, not activated.
    virtual bool pokazMaszynePodOknem(const QString &grupaId, const QString &firmaId,
                                      const QString &maszynaId)
    {
        return pokazMaszyne(grupaId, firmaId, maszynaId);
    }

signals:
    // The lists may now come from another database or source: the connection
    // has just been opened (at start-up or after Options), the program went
    // over to the database's copy on disk, or the lists were read again. The
    // one way to learn it. Emitted after the connection's waits have ended, so
    // a statement a receiver runs is simply the next one on the connection.
    void nowaBaza(const QString &kluczBazy);
    // The card now shows a machine the user clicked or another window asked for.
    void maszynaPokazana();
};
