// The suite's Czech collations and UPPER/LOWER for other SQLite programs:
//   sqlite3 Texty.db -cmd ".load /path/to/morvel_czech"
// Without them a table of the suite cannot be written or sorted outside it
// ("no such collation sequence: CS_CI").
#include "platform/store/sql_functions.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" {

// SQLite derives this entry point's name from the file name morvel_czech.so.
__attribute__((visibility("default"))) int sqlite3_morvelczech_init(sqlite3* db, char** error,
                                                                     const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = morvel::store::register_sql_functions(db);
    if (rc != SQLITE_OK && error) *error = sqlite3_mprintf("Českou kolaci nelze zaregistrovat (kód %d).", rc);
    return rc;
}

}
