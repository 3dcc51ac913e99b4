#pragma once

#include "platform/Result.h"

#include <QSqlRecord>
#include <QString>

class Connexio;

// Statements typed by users (list definitions) run only as one read-only
// SELECT of the office's tables: the text is checked first, a refusal the
// user can read; then it runs as exactly one statement as the engine splits
// it (Connexio::executaUna) where the engine itself refuses any change and
// anything beyond the office's tables.

// Why the text is not one read-only SELECT; empty when it is one. One
// statement, starting with SELECT, with no word that writes, locks or
// reaches other files, no server function that administers the server,
// reads or writes its files or runs SQL text, and no call of a function but
// the plain ones of text, numbers and dates, sums and counts, outside quoted
// text and comments; nothing the two engines would read differently (nested
// comments, dollar quotes, backslash and Unicode escapes).
QString MotiuNoLectura(const QString& sql);

// While it lives, the connection refuses every change and reads only the
// office's tables. On PostgreSQL a read-only transaction (or savepoint),
// rolled back at the end, under the role RolLlistes() when the account may
// take it, which may read the office's tables and nothing else. On SQLite
// the connection's query_only switch and an authorizer that lets a statement
// read only the office's tables and call only the functions the text check
// admits.
class LecturaSegura {
public:
    explicit LecturaSegura(Connexio& c);
    ~LecturaSegura();
    LecturaSegura(const LecturaSegura&) = delete;
    LecturaSegura& operator=(const LecturaSegura&) = delete;
    bool ok() const { return estat_.ok(); }
    // Why the connection could not be limited; only when not ok().
    const Failure& failure() const { return estat_.failure(); }
    // Why SQLite's authorizer refused a statement prepared meanwhile; empty
    // when it refused none.
    const QString& motiu() const { return motiu_; }

private:
    Connexio& c_;
    bool transaccio_ = false;
    Result<> estat_;
    QString motiu_;
};

// Checks the text and runs it read-only as exactly one statement. The
// columns of its result (names and base tables), or why it was refused.
Result<QSqlRecord> ExecutaLectura(Connexio& c, const QString& sql);
