// The bare program the start-up is measured against: Qt Widgets and the
// MariaDB C client, nothing of Korvalo. It connects as the program does (the
// character set and the database in the handshake), runs the group list's
// statement, fills a drop-down list of a main window of the program's size
// with the rows and shows it.
//   korvalo_bench_bare HOST PORT USER PASSWORD DATABASE
// The statement comes on standard input.

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QTextStream>
#include <cstdio>
#include <mysql.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s HOST PORT USER PASSWORD DATABASE\n", argv[0]);
        return 2;
    }
    const QByteArray sql = QTextStream(stdin).readAll().toUtf8();

    mysql_library_init(0, nullptr, nullptr);
    MYSQL *db = mysql_init(nullptr);
    mysql_optionsv(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(db, argv[1], argv[3], argv[4], argv[5], unsigned(std::atoi(argv[2])),
                            nullptr, 0) ||
        mysql_real_query(db, sql.constData(), sql.size()) != 0) {
        std::fprintf(stderr, "%s\n", mysql_error(db));
        return 1;
    }
    MYSQL_RES *result = mysql_store_result(db);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    auto *groups = new QComboBox(&window);
    groups->setGeometry(0, 5, 163, 23);
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        const unsigned long *lengths = mysql_fetch_lengths(result);
        groups->addItem(QString::fromUtf8(row[1], qsizetype(lengths[1])));
    }
    mysql_free_result(result);
    window.resize(794, 529);
    window.show();
    const int rc = QApplication::exec();
    mysql_close(db);
    mysql_library_end();
    return rc;
}
