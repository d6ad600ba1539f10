/*
 * Serves a folder of numbered JPEG files over HTTP from a forked child process. startPictureServer
 * binds a loopback socket in the parent, so the port is known before the fork; the child then
 * loads the pictures into one map and gives each accepted connection its own detached thread. The
 * threads share that map without a lock, because it is filled before the first accept and only
 * read afterwards. stopPictureServer ends and reaps the child.
 */
#include "picserver.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// send may take only part of the data, so the loop advances by n until nothing is left.
// MSG_NOSIGNAL turns a closed peer into a false return instead of a SIGPIPE.
bool sendAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The variant number of a picture path, or -1.
int variantOf(const std::string &path)
{
    static const std::string prefix = "/korvalo3/dane/";
    if (path.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const size_t v = path.rfind("-v");
    if (v == std::string::npos || path.size() < 4 || path.compare(path.size() - 4, 4, ".jpg"))
        return -1;
    // For /korvalo3/dane/a/b-v12.jpg this is "12", the text between the last -v and .jpg; a path
    // ending in -v.jpg leaves it empty and gives -1.
    const std::string digits = path.substr(v + 2, path.size() - 4 - v - 2);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(digits.c_str());
}

void serveConnection(int fd, const std::map<int, std::string> *pictures)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::string buf;
    char chunk[8192];
    for (;;) {
        size_t end;
        while ((end = buf.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0 || buf.size() > 65536) {
                ::close(fd);
                return;
            }
            buf.append(chunk, size_t(n));
        }
        const std::string head = buf.substr(0, end);
        // Bytes past the blank line stay in buf, so a request that arrived along with this one is
        // answered without another recv.
        buf.erase(0, end + 4);
        std::istringstream line(head.substr(0, head.find("\r\n")));
        std::string method, path;
        line >> method >> path;
        bool close = head.find("\r\nConnection: close") != std::string::npos ||
                     head.find("\r\nconnection: close") != std::string::npos;
        // Keys start at 0, so -1 finds nothing and a method other than GET ends in the 404 branch.
        const auto it = pictures->find(method == "GET" ? variantOf(path) : -1);
        std::string answer;
        if (it != pictures->end()) {
            answer = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: " +
                     std::to_string(it->second.size()) + "\r\n\r\n";
            if (!sendAll(fd, answer.data(), answer.size()) ||
                !sendAll(fd, it->second.data(), it->second.size()))
                close = true;
        } else {
            answer = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: "
                     "9\r\n\r\nnot found";
            if (!sendAll(fd, answer.data(), answer.size()))
                close = true;
        }
        if (close) {
            ::close(fd);
            return;
        }
    }
}

[[noreturn]] void serve(int listenFd, const std::string &folder)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    auto *pictures = new std::map<int, std::string>;
    // Loading stops at the first missing number: with v0, v1 and v3 in the folder, only 0 and 1
    // are served.
    for (int k = 0; k < 1000; ++k) {
        std::ifstream in(folder + "/v" + std::to_string(k) + ".jpg", std::ios::binary);
        if (!in)
            break;
        std::ostringstream s;
        s << in.rdbuf();
        (*pictures)[k] = s.str();
    }
    if (pictures->empty())
        std::fprintf(stderr, "picture server: no pictures in %s\n", folder.c_str());
    for (;;) {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::thread(serveConnection, fd, pictures).detach();
    }
}
} // namespace

PictureServer startPictureServer(const std::string &folder)
{
    PictureServer s;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname writes back into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        std::perror("picture server");
        std::exit(1);
    }
    s.port = ntohs(addr.sin_port);
    s.pid = ::fork();
    // The child never returns from serve. The socket is already listening, so connections made
    // before its first accept wait in the backlog.
    if (s.pid == 0)
        serve(fd, folder);
    ::close(fd);
    return s;
}

void stopPictureServer(PictureServer &server)
{
    // kill with pid -1 would signal every process it may reach, hence the guard; the -1 stored
    // below makes a second stop do nothing.
    if (server.pid > 0) {
        ::kill(server.pid, SIGTERM);
        ::waitpid(server.pid, nullptr, 0);
    }
    server.pid = -1;
}
