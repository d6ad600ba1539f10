#pragma once

#include <QDialog>

// Text file viewer for the change log and the licence.
class TZmianyF : public QDialog
{
    Q_OBJECT
public:
    explicit TZmianyF(QWidget *parent = nullptr);
};
