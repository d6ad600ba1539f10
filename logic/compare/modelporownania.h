#pragma once

#include "logic/compare/tabelaporownania.h"

#include <QAbstractTableModel>
#include <QPixmap>

// The comparison as a view sees it: a column per machine, a row per shown row
// of the table, titles in the vertical header (bold where the values differ),
// the lowest and highest number of a row tinted.
class ModelPorownania : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void ustaw(const TabelaPorownania &t, const QList<QPixmap> &miniatury, bool tylkoRoznice);
    // The machine (column) the other values show their difference to; -1 for none.
    void ustawOdniesienie(int kolumna);
    int odniesienie() const { return m_odniesienie; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Role of the horizontal header that carries a machine's thumbnail.
    static constexpr int RolaMiniatury = Qt::UserRole + 1;

private:
    TabelaPorownania m_tabela;
    QList<QPixmap> m_miniatury;
    QList<int> m_wiersze;
    int m_odniesienie = -1;
};
