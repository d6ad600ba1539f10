#pragma once

// The client library calls each registered hook with every chunk it reads
// from any server, on the reading thread (exported by Connector/C 3, not
// declared in its headers). The list of hooks is not guarded: one hook is
// registered once, with the library's set-up, before any thread reads.

#include <cstddef>

struct st_mysql;

extern "C" int ma_pvio_register_callback(char register_callback,
                                         void (*callback)(int mode, st_mysql *mysql,
                                                          const unsigned char *buffer,
                                                          size_t length));
