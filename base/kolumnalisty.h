#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// A drop-down list's data source as the list shows it: only the column of its
// shown field, so assistive technology reads what a person sees. The rows are
// the source's rows in the source's order (a list index is a source row), and
// the key field's value of a row comes under Qt::UserRole.
class KolumnaListy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    KolumnaListy(const QString &pole, const QString &klucz, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const override;

private:
    // Column of the source whose title is `nazwa`, or -1.
    int kolumnaZrodla(const QString &nazwa) const;

    QString m_pole;
    QString m_klucz;
};
