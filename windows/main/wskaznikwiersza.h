#pragma once

#include <QHeaderView>

// The grids' row indicator: a narrow strip of fixed width with the usual
// marker (a small triangle) beside the current row only. It has no text, so
// long lists need no measuring.
class WskaznikWiersza : public QHeaderView
{
    Q_OBJECT
public:
    explicit WskaznikWiersza(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void odswiezWiersz(int wiersz);
};

class QTableView;

// A data grid as the main window's lists and the card have it: the row
// indicator, titled columns the user may widen, no editing, no wrapping.
QTableView *siatkaDanych(QWidget *parent, const QString &name, const QString &accessibleName);
