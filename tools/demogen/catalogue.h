#pragma once

#include <QList>
#include <QString>

// One picture the demo needs: drawn into FOLDER/FILE under the picture root.
struct PictureJob {
    QString folder;
    QString file;
    QString silhouette;
    QString name;
    QString type;
    QString firm;
    QString group;
};

struct DemoCatalogue {
    QString sql;
    QList<PictureJob> pictures;
    int groups = 0;
    int firms = 0;
    int machines = 0;     // rows in Maszyna
    int liveMachines = 0; // of those, not marked deleted
};

// Reads the tables in `tablesDir` and builds the catalogue of one database:
// the groups whose "bazy" column names `database` (or "*"); an empty name
// takes every group. Throws TableError naming the file and line at fault.
DemoCatalogue buildDemoCatalogue(const QString &tablesDir, const QString &database);

// The picture list as a table for korvalo-demopics.
QString picturesTable(const QList<PictureJob> &pictures);
