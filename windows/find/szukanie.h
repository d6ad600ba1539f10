#pragma once

#include "windows/find/zrodloszukania.h"

class Nawigacja;

// The find window's answers from the catalogue service: the search of its
// criteria, the lists of its fields, and the chosen machine put on the card
// through the navigation.
class SzukanieWKatalogu final : public ZrodloSzukania
{
public:
    explicit SzukanieWKatalogu(Nawigacja *nawigacja) : m_nawigacja(nawigacja) {}

    Dysk dysk() const override;
    Odpowiedz szukaj(const FindCriteria &kryteria, int kolumnyWarunkow, bool naDysku) override;
    QList<Pozycja> grupy() override;
    std::optional<QList<Pozycja>> parametry(const QString &grupaId) override;
    std::optional<QList<Pozycja>> producenci(const QString &grupaId) override;
    bool pokaz(const KluczMaszyny &klucz) override;

private:
    Nawigacja *m_nawigacja;
};
