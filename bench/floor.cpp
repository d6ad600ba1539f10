/*
 * Wraps the MariaDB C client and a bare loopback socket as thinly as possible, so that timings
 * taken through them hold little besides the server's own work. A database failure prints the
 * client's message and ends the process, so callers get a usable connection or a full row count.
 * An HTTP failure is returned as -1 instead, and the socket is kept between calls, with m_fd at -1
 * while none is open.
 */
#include "floor.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mysql.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Floor
{

st_mysql *connect(const Server &s)
{
    MYSQL *db = mysql_init(nullptr);
    const unsigned timeout = 10;
    mysql_options(db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const unsigned tcp = MYSQL_PROTOCOL_TCP;
    mysql_options(db, MYSQL_OPT_PROTOCOL, &tcp);
    if (!mysql_real_connect(db, s.host.c_str(), s.user.c_str(), s.password.c_str(),
                            s.database.c_str(), unsigned(s.port), nullptr, 0)) {
        std::fprintf(stderr, "floor: cannot connect: %s\n", mysql_error(db));
        std::exit(1);
    }
    return db;
}

void disconnect(st_mysql *db)
{
    mysql_close(db);
}

size_t run(st_mysql *db, const std::string &sql, const RowFn &row)
{
    if (mysql_real_query(db, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "floor: %s\n  in: %s\n", mysql_error(db), sql.c_str());
        std::exit(1);
    }
    // Reads the whole result into memory. A statement without a result set, such as an INSERT,
    // also gives null here and ends the process.
    MYSQL_RES *res = mysql_store_result(db);
    if (!res) {
        std::fprintf(stderr, "floor: no result: %s\n", mysql_error(db));
        std::exit(1);
    }
    const unsigned fields = mysql_num_fields(res);
    size_t rows = 0;
    while (MYSQL_ROW r = mysql_fetch_row(res)) {
        // The lengths belong to the current row only and must be read again after each fetch.
        unsigned long *lengths = mysql_fetch_lengths(res);
        if (row)
            row(r, lengths, fields);
        ++rows;
    }
    mysql_free_result(res);
    return rows;
}

Http::~Http()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Http::open()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(m_port));
    // Sends the small request at once instead of letting the kernel hold it back to merge with
    // later data.
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

long Http::get(const std::string &path)
{
    // The server may have closed the kept connection since the last call, so a failed send or
    // receive drops the socket and tries once more on a new one. A refused connect is not retried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_fd < 0 && !open())
            return -1;
        const std::string req = "GET " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                                "\r\nAccept: text/html, */*\r\n\r\n";
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could kill the
        // process.
        if (::send(m_fd, req.data(), req.size(), MSG_NOSIGNAL) != ssize_t(req.size())) {
            ::close(m_fd);
            m_fd = -1;
            continue;
        }
        std::string buf;
        char chunk[65536];
        size_t headEnd = std::string::npos;
        long length = -1;
        bool failed = false;
        for (;;) {
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                failed = true;
                break;
            }
            buf.append(chunk, size_t(n));
            if (headEnd == std::string::npos) {
                headEnd = buf.find("\r\n\r\n");
                if (headEnd == std::string::npos)
                    continue;
                const size_t cl = buf.find("Content-Length: ");
                // Skips the 16 characters of the header name; a head without it counts as an empty
                // body.
                length = cl < headEnd ? std::atol(buf.c_str() + cl + 16) : 0;
            }
            // A head ending at 200 with length 5000 is complete at 5204 bytes.
            if (buf.size() >= headEnd + 4 + size_t(length))
                break;
        }
        if (failed) {
            ::close(m_fd);
            m_fd = -1;
            continue;
        }
        return buf.compare(0, 12, "HTTP/1.1 200") == 0 ? length : -1;
    }
    return -1;
}

} // namespace Floor
