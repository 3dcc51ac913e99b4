#pragma once

#include "db/Dialecte.h"
#include "db/Motor.h"
#include "db/Sentencia.h"
#include "platform/Result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class Connexio;
class Esquema;
struct sqlite3;

// The rows of a statement that ran, one at a time. seguent() moves to the
// next row and says whether there is one: rows that stop coming half-way are
// its failure, never an end, so that no read takes fewer rows for all of them.
class Cursor {
public:
    Cursor(Cursor&& altre) noexcept;
    Cursor& operator=(Cursor&& altre) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    ~Cursor();

    [[nodiscard]] Result<bool> seguent();
    // The current row: its values by position or by name, its record.
    const QSqlQuery& fila() const { return q_; }

private:
    friend class Connexio;
    Cursor(Connexio& c, QSqlQuery q, bool enFlux);
    // The rows were all read, or given up: a streamed read frees the
    // connection.
    void acaba();

    Connexio* c_;
    QSqlQuery q_;
    bool enFlux_;
};

// One open database connection, on either engine. Values going in and out pass
// through here so that dates, times and amounts look the same on both engines.
class Connexio {
public:
    ~Connexio();
    Connexio(const Connexio&) = delete;
    Connexio& operator=(const Connexio&) = delete;

    // The open connection, or why the database cannot be opened. A missing
    // SQLite file is a failed open, never an empty new database.
    static Result<std::unique_ptr<Connexio>> obre(const ParametresConnexio& p);

    // A second connection to the same database (counters take their own).
    Result<std::unique_ptr<Connexio>> clona() const;

    Motor motor() const { return params_.motor; }
    const ParametresConnexio& parametres() const { return params_; }
    const Dialecte& dialecte() const { return dialecte_; }
    QSqlDatabase& db() { return db_; }
    // The native handle of a SQLite connection, for what Qt does not reach;
    // nullptr on PostgreSQL.
    sqlite3* handleSqlite();

    // A statement with bound values, its failure in the outcome, so that a
    // caller cannot take a statement that failed for one that ran. On
    // PostgreSQL a query or a write with values is prepared on the server the
    // first time its text runs on the connection and executed with each run's
    // values after that. A look-up tells a row that is not there (nullopt)
    // from a database that could not be read (the failure); a row's Null is a
    // value. Rows are best walked with recorre() or a cursor, which check
    // that they all arrived; a walk of consulta's query checks it with
    // LecturaCompleta.
    Result<QSqlQuery> consulta(const QString& sql, const QVariantList& valors = {});
    Result<> escriu(const QString& sql, const QVariantList& valors = {});
    // A write, with the count of rows it changed.
    Result<qsizetype> escriuFiles(const QString& sql, const QVariantList& valors = {});
    Result<std::optional<QVariant>> cerca(const QString& sql, const QVariantList& valors = {});
    // The first column of every row, as text, or the failure that cut the
    // rows short.
    Result<QStringList> columna(const QString& sql, const QVariantList& valors = {});

    // The rows of a query, one at a time, or why it did not run. Other
    // statements may run on the connection between two rows: PostgreSQL
    // hands over the whole result at once.
    Result<Cursor> cursor(const QString& sql, const QVariantList& valors = {});
    // The same, streamed: PostgreSQL sends the rows one by one as they are
    // read, so that a large read never holds them all. Until the last row is
    // read or the cursor dropped, the connection refuses any other statement,
    // which would cut the rows short on the server.
    Result<Cursor> cursorEnFlux(const QString& sql, const QVariantList& valors = {});
    // The rows of a text a user typed or a definition stored, run as exactly
    // one statement, split where the engine itself splits it: one
    // sqlite3_prepare with nothing left over, one protocol message on
    // PostgreSQL, its values sent apart. A text that holds a second statement
    // is refused, none of it run.
    Result<Cursor> cursorUna(const QString& sql, const QVariantList& valors = {});
    // On PostgreSQL, a check that every text run as one statement (here or
    // by a row set over a stored definition) passes first: it is handed the
    // statement's plan, as EXPLAIN (VERBOSE, FORMAT JSON) writes it, and its
    // failure refuses the statement unrun. None clears it.
    using RevisioPla = std::function<Result<>(const QByteArray& pla)>;
    void setRevisioPla(RevisioPla revisio) { revisioPla_ = std::move(revisio); }

    // Hands every row of a query to `fila`, then says whether all of them
    // arrived. `fila` returns nothing; or a Result<> whose failure stops the
    // walk and is handed back; or a bool (or a Result<bool>) that is false
    // when the rows after this one are not wanted: the walk ends there, and
    // well. recorre() lets `fila` run other statements; recorreEnFlux()
    // streams the rows, and `fila` runs nothing on this connection.
    template <class F> Result<> recorre(const QString& sql, const QVariantList& valors, F&& fila)
    {
        return recorreCursor(cursor(sql, valors), std::forward<F>(fila));
    }
    template <class F> Result<> recorre(const Sentencia& s, F&& fila)
    {
        return recorreCursor(cursor(s.sql, s.valors), std::forward<F>(fila));
    }
    template <class F>
    Result<> recorreEnFlux(const QString& sql, const QVariantList& valors, F&& fila)
    {
        return recorreCursor(cursorEnFlux(sql, valors), std::forward<F>(fila));
    }
    template <class F> Result<> recorreEnFlux(const Sentencia& s, F&& fila)
    {
        return recorreCursor(cursorEnFlux(s.sql, s.valors), std::forward<F>(fila));
    }
    // The first row of a query (nullopt when it gave none), its values by
    // position or by name.
    Result<std::optional<QSqlRecord>> primera(const QString& sql, const QVariantList& valors = {});

    // A value as it is bound: dates and times as ISO text on both engines.
    static QVariant perLligar(const QVariant& v);

    // A transaction, or a savepoint inside the one under way.
    [[nodiscard]] Result<> comenca();
    [[nodiscard]] Result<> confirma();
    [[nodiscard]] Result<> desfa();
    bool enTransaccio() const { return transaccio_ > 0; }

    // The table names of this database, in lower case.
    QStringList taules();

    // A statement sent without waiting for its outcome (a bulk write's
    // batch), so that the next batch is made while the server writes this
    // one: `recull` reads the outcome. It is read before anything else runs
    // on the connection; its failure refuses the next statement, and inside
    // a transaction every statement but the rollback, so that no COMMIT
    // follows it.
    void deixaPendent(std::function<Result<>()> recull);
    // The outcome of the statement left pending, if any, which is read now;
    // inside a transaction a failure is handed back until the rollback.
    Result<> recullPendent();

    // Field captions read once for the life of the connection.
    QHash<QString, QString>& traduccions() { return traduccions_; }

private:
    friend class Cursor;
    // The row set reads and writes through the statements themselves: it
    // checks each one as it goes.
    friend class RowSet;
    friend Result<> LecturaCompleta(const Connexio& c, const QSqlQuery& q);
    // Why the last statement failed; empty after one that ran. Callers take
    // a failure from the Result of the step that failed, never from here.
    const Failure& lastFailure() const { return lastFailure_; }
    // Runs a statement with bound values. On PostgreSQL a query or a write
    // with values is prepared on the server the first time its text runs on
    // the connection and executed with each run's values after that; other
    // statements take their values as literals. On failure returns a query
    // that is not active; lastFailure() tells why.
    QSqlQuery executa(const QString& sql, const QVariantList& valors = {});
    // The same, for a caller that reads every row before it runs anything
    // else on the connection: PostgreSQL then sends the rows one by one
    // instead of holding the whole result at once.
    QSqlQuery executaPerRecorrer(const QString& sql, const QVariantList& valors = {});
    [[nodiscard]] bool executaOk(const QString& sql, const QVariantList& valors = {});
    // The statement behind cursorUna.
    QSqlQuery executaUna(const QString& sql, const QVariantList& valors = {});
    // First column of the first row, or an invalid value.
    QVariant valor(const QString& sql, const QVariantList& valors = {});

    Connexio(ParametresConnexio p, QSqlDatabase db);
    Result<Cursor> cursor(const QString& sql, const QVariantList& valors, bool enFlux);
    // Whether a statement may run now: none while a streamed read is under
    // way, nor after a statement left pending that failed (lastFailure_ says
    // so).
    bool lliure(const QString& sql);
    template <class F> static Result<> recorreCursor(Result<Cursor> rows, F&& fila);
    Result<> prepara();
    QSqlQuery executa(const QString& sql, const QVariantList& valors, bool endavant);
    QSqlQuery executaUnaSQLite(const QString& sql, const QVariantList& valors);
    QSqlQuery executaUnaPostgreSQL(const QString& sql, const QVariantList& valors);
    // The check of the plan of a statement prepared by executaUna, when one is set.
    Result<> revisaPla(const QString& execucio);
    // The text Qt runs on PostgreSQL: for a query or a write with values, the
    // execution of its prepared form; for other statements with values, the
    // statement with literals. nullopt with lastFailure_ when it cannot run.
    std::optional<QString> textPostgreSQL(const QString& sql, const QVariantList& valors);
    // The name the text is prepared under on the server, prepared now when
    // it was not; empty with lastFailure_ when the server refused it.
    QString preparada(const QString& sql, qsizetype valors);
    void oblidaPreparada(const QString& sql);
    void oblidaPreparades();
    void alliberaPreparades();
    // The engine's own account of its last failure, for one Qt left without
    // words (a connection the server closed).
    Failure motiuMotor();

    ParametresConnexio params_;
    QSqlDatabase db_;
    Dialecte dialecte_;
    Failure lastFailure_;
    int transaccio_ = 0;
    int preparades_ = 0;
    // Streamed reads not yet ended: while one is, nothing else runs.
    int enFlux_ = 0;
    std::function<Result<>()> pendent_;
    // A pending statement's failure inside a transaction, which the server
    // has aborted: it stands until the transaction or savepoint is rolled
    // back, since a COMMIT would be answered as a ROLLBACK.
    std::optional<Failure> fallidaPendent_;
    // Statements prepared on the server that a failed transaction kept from
    // being dropped: dropped when it ends.
    QStringList perAlliberar_;
    // Statements prepared on the server by executa, by their text, with the
    // count of runs when each was last used: the least used lately goes
    // when there are too many.
    struct Preparada {
        QString nom;
        quint64 usada = 0;
    };
    QHash<QString, Preparada> preparadesServidor_;
    quint64 execucions_ = 0;
    QHash<QString, QString> traduccions_;
    RevisioPla revisioPla_;
};

template <class F> Result<> Connexio::recorreCursor(Result<Cursor> rows, F&& fila)
{
    if (!rows) return rows.failure();
    Cursor& cursor = rows.value();
    for (;;) {
        const Result<bool> hiHa = cursor.seguent();
        if (!hiHa) return hiHa.failure();
        if (!*hiHa) return {};
        using Torna = std::invoke_result_t<F&, const QSqlQuery&>;
        if constexpr (std::is_void_v<Torna>) {
            fila(cursor.fila());
        } else if constexpr (std::is_same_v<Torna, bool>) {
            if (!fila(cursor.fila())) return {};
        } else if constexpr (std::is_same_v<Torna, Result<bool>>) {
            const Result<bool> segueix = fila(cursor.fila());
            if (!segueix) return segueix.failure();
            if (!*segueix) return {};
        } else if (Result<> feta = fila(cursor.fila()); !feta) {
            return feta;
        }
    }
}

// All of a unit of work lands, or none of it: rolled back unless confirmed.
class Transaccio {
public:
    explicit Transaccio(Connexio& c)
        : c_(c)
        , inici_(c.comenca())
        , actiu_(inici_.ok())
    {
    }
    ~Transaccio()
    {
        // Unconfirmed work was given up for a failure its caller reports; a
        // rollback refused as well would tell the user nothing more.
        if (actiu_) (void)c_.desfa();
    }
    // Whether it began; failure() says why not.
    bool ok() const { return inici_.ok(); }
    const Failure& failure() const { return inici_.failure(); }
    [[nodiscard]] Result<> confirma()
    {
        if (!inici_) return inici_;
        if (!actiu_) return Failure("La transacción ya había terminado");
        actiu_ = false;
        return c_.confirma();
    }

private:
    Connexio& c_;
    Result<> inici_;
    bool actiu_;
};

// Whether the engine refused a row because its key, or a column that must be
// unique, already holds the value: the same refusal on both engines (SQLite's
// primary-key and unique codes, PostgreSQL's unique_violation).
bool ClauRepetida(const Failure& f);

// Whether the rows of `q`, run on `c` and walked with next() until it
// returned false, were all read: otherwise the failure that cut them short,
// or that kept the query from running. A read that stops half-way is never a
// shorter result.
Result<> LecturaCompleta(const Connexio& c, const QSqlQuery& q);

// Whether PostgreSQL refused to run a prepared statement because a table it
// reads changed since it was prepared.
bool PlaCaducat(const Failure& f);
