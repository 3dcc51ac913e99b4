#pragma once

#include "db/Dialecte.h"
#include "db/Motor.h"
#include "platform/Result.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Esquema;
struct sqlite3;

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
    // Runs a text that a user typed or a definition stored as exactly one
    // statement, split where the engine itself splits it: one sqlite3_prepare
    // with nothing left over, one protocol message on PostgreSQL, its values
    // sent apart. A text that holds a second statement is refused, none of it
    // run.
    QSqlQuery executaUna(const QString& sql, const QVariantList& valors = {});
    // On PostgreSQL, a check that every statement executaUna runs passes
    // first: it is handed the statement's plan, as EXPLAIN (VERBOSE, FORMAT
    // JSON) writes it, and its failure refuses the statement unrun. None
    // clears it.
    using RevisioPla = std::function<Result<>(const QByteArray& pla)>;
    void setRevisioPla(RevisioPla revisio) { revisioPla_ = std::move(revisio); }
    // First column of the first row, or an invalid value.
    QVariant valor(const QString& sql, const QVariantList& valors = {});

    // The same three with their failure in the outcome, so that a caller
    // cannot take a statement that failed for one that ran. A look-up tells
    // a row that is not there (nullopt) from a database that could not be
    // read (the failure); a row's Null is a value.
    Result<QSqlQuery> consulta(const QString& sql, const QVariantList& valors = {});
    Result<> escriu(const QString& sql, const QVariantList& valors = {});
    Result<std::optional<QVariant>> cerca(const QString& sql, const QVariantList& valors = {});
    // The first column of every row, as text, or the failure that cut the
    // rows short.
    Result<QStringList> columna(const QString& sql, const QVariantList& valors = {});
    // Why the last statement failed; empty after one that ran.
    const Failure& lastFailure() const { return lastFailure_; }
    QString lastError() const { return lastFailure_.message(); }

    // A value as it is bound: dates and times as ISO text on both engines.
    static QVariant perLligar(const QVariant& v);

    [[nodiscard]] bool comenca();
    [[nodiscard]] bool confirma();
    [[nodiscard]] bool desfa();
    bool enTransaccio() const { return transaccio_ > 0; }

    // The table names of this database, in lower case.
    QStringList taules();

    // Field captions read once for the life of the connection.
    QHash<QString, QString>& traduccions() { return traduccions_; }

private:
    Connexio(ParametresConnexio p, QSqlDatabase db);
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

// All of a unit of work lands, or none of it: rolled back unless confirmed.
class Transaccio {
public:
    explicit Transaccio(Connexio& c)
        : c_(c)
        , actiu_(c.comenca())
    {
    }
    ~Transaccio()
    {
        // Unconfirmed work was given up for a failure its caller reports; a
        // rollback refused as well would tell the user nothing more.
        if (actiu_) (void)c_.desfa();
    }
    bool ok() const { return actiu_; }
    [[nodiscard]] bool confirma()
    {
        if (!actiu_) return false;
        actiu_ = false;
        return c_.confirma();
    }

private:
    Connexio& c_;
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
