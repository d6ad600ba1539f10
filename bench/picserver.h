#pragma once

#include <string>
#include <sys/types.h>

// The bench's catalogue web server: a child process on a loopback port that
// answers GET /korvalo3/dane/<source>/<name>-v<k>.jpg with picture variant k
// from a folder (v<k>.jpg), and 404 for anything else. Keep-alive like a
// real web server, one thread per connection.
struct PictureServer {
    pid_t pid = -1;
    int port = 0;
};

// Forks the server; call before any thread exists (before QApplication).
PictureServer startPictureServer(const std::string &folder);
void stopPictureServer(PictureServer &server);
