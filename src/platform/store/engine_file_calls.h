#pragma once
#include "platform/store/store_error.h"

#include <QByteArray>
#include <optional>

struct sqlite3;

namespace morvel::store {

// Opens a connection (sqlite3_open_v2) with the store's own file calls in place of the engine's:
// open, access, stat, lstat, unlink and readlink of a name in a held folder (held_folder.h) go
// relative to the folder's descriptor, and an open there is openat(folder, name, ... | O_NOFOLLOW |
// O_NONBLOCK) that refuses anything but a regular file. Elsewhere an open does not wait either and
// refuses a FIFO or a socket. Every connection of the store opens through here.
int open_engine_connection(const QByteArray& name, sqlite3** db, int flags);

// The refusal of the last such file this thread's engine met (a FIFO planted at a table's journal
// name), as the message that names it; taken once. `forget_refused_file` clears an older one
// before a call whose failure is to be explained.
std::optional<StoreError> refused_file_error();
void forget_refused_file();

} // namespace morvel::store
