#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct st_mysql;

// The floor of each step: the same statements through the MariaDB C client
// (mysql_real_query, mysql_store_result, every row fetched) and the same
// picture through a plain keep-alive HTTP GET on a socket. Nothing else.
namespace Floor
{

struct Server {
    std::string host = "127.0.0.1";
    int port = 3306;
    std::string user, password, database;
};

// Connects like the program: TCP, utf8mb4. Exits on failure.
st_mysql *connect(const Server &s);
void disconnect(st_mysql *db);

using RowFn = std::function<void(char **row, unsigned long *lengths, unsigned fields)>;
// Runs one statement, stores and fetches every row; the row callback reads
// what the step needs. Returns the row count; exits on a server error.
size_t run(st_mysql *db, const std::string &sql, const RowFn &row = {});

// One GET on a kept-alive connection; returns the body size, or -1.
class Http
{
public:
    explicit Http(int port) : m_port(port) {}
    ~Http();
    long get(const std::string &path);

private:
    bool open();
    int m_port;
    int m_fd = -1;
};

} // namespace Floor
