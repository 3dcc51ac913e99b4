/*
 * Judges a failure by its code, SQLSTATE or SQLite result, then by SQLite's own transaction state.
 */
#include "FiTransaccio.h"

#include "db/Connexio.h"

#include <sqlite3.h>

bool AcabaTransaccio(Connexio& c, const Failure& f)
{
    if (c.motor() == Motor::PostgreSQL) // disk_full, io_error, read_only_sql_transaction
        return f.code() == "53100" || f.code() == "58030" || f.code() == "25006";
    bool numero = false;
    // SQLITE_IOERR_WRITE, 778, gives 778 & 0xff = 10, which is SQLITE_IOERR.
    const int codi = f.code().toInt(&numero) & 0xff; // the primary code of an extended one
    if (numero && (codi == SQLITE_FULL || codi == SQLITE_IOERR || codi == SQLITE_READONLY))
        return true;
    return c.enTransaccio() && sqlite3_get_autocommit(c.handleSqlite()) != 0;
}
