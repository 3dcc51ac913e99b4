#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

class Connexio;

// Statements typed by users (list definitions) run only as one read-only
// SELECT: the text is checked first, a refusal the user can read; then it
// runs as exactly one statement as the engine splits it (Connexio::executaUna)
// where the engine itself refuses any change.

// Why the text is not one read-only SELECT; empty when it is one. One
// statement, starting with SELECT, with no word that writes, locks or
// reaches other files and no server function that administers the server,
// reads or writes its files or runs SQL text, outside quoted text and
// comments; nothing the two engines would read differently (nested comments,
// dollar quotes, backslash and Unicode escapes).
QString MotiuNoLectura(const QString& sql);

// While it lives, the connection refuses every change: on PostgreSQL a
// read-only transaction (or savepoint) that is rolled back at the end; on
// SQLite the connection's query_only switch.
class LecturaSegura {
public:
    explicit LecturaSegura(Connexio& c);
    ~LecturaSegura();
    LecturaSegura(const LecturaSegura&) = delete;
    LecturaSegura& operator=(const LecturaSegura&) = delete;
    bool ok() const { return ok_; }

private:
    Connexio& c_;
    bool transaccio_ = false;
    bool ok_ = false;
};

// Checks the text and runs it read-only as exactly one statement. The
// columns of its result (names and base tables), or nullopt with the reason.
std::optional<QSqlRecord> ExecutaLectura(Connexio& c, const QString& sql, QString* error = nullptr);
