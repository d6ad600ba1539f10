#pragma once

#include <QHash>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// Serves files read-only, on loopback only:
//   /korvalo3/dane/<source>/<file>  -> <pictures>/<source>/<file>
//   fixed pages: an exact path with its query, or a path with any query.
// A page ending in .html has "{q}" replaced by its "q" query value, escaped.
class PicServer : public QTcpServer
{
    Q_OBJECT
public:
    PicServer(const QString &picturesDir, QObject *parent = nullptr);
    // Maps a request target (path, or path with "?query") to a file.
    void addPage(const QString &target, const QString &file);

    struct Answer {
        int status = 404;
        QByteArray contentType = "text/plain; charset=utf-8";
        QByteArray body;
    };
    // What a GET of `target` (as sent, percent-encoded) answers.
    Answer answer(const QByteArray &target) const;

private:
    void serve(QTcpSocket *s);
    QString m_pictures;
    QHash<QString, QString> m_pages;
};
