#pragma once

// SQLite for the sources built both into the store and into the loadable extension, which calls
// SQLite through the table of routines the loading program hands over.
#ifdef MORVEL_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
