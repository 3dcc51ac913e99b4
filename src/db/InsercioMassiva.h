#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <memory>
#include <optional>

class Connexio;

namespace insercio {
class Lot;
}

// Writes many rows into one table a batch at a time, one statement a batch: on
// SQLite a multi-row INSERT prepared once on the native handle, its values
// bound; on PostgreSQL a COPY, its rows sent in one piece, in the binary form
// when the server declares every column of a type of the schema
// (AfegeixCampBinari), else each value in the text form of the single path's
// literals, escaped as COPY reads it (AfegeixCampCopia). For the program's mass writes (imports, rebuilds of
// breakdown rows, finalising) and the generator of offices. The table and the
// columns are the program's own names, never taken from outside; the caller
// holds the transaction that the batches belong to.
class InsercioMassiva {
public:
    InsercioMassiva(Connexio& c, QString taula, QStringList columnes);
    ~InsercioMassiva();
    InsercioMassiva(const InsercioMassiva&) = delete;
    InsercioMassiva& operator=(const InsercioMassiva&) = delete;

    // Queues a row, its values in the order of the columns; the failure when
    // the batch it set off could not be sent, or when the one before it (of
    // this table or another on the connection) failed: on PostgreSQL a batch
    // is written while the next is queued. The first failure stays: later
    // rows are not queued and every later call hands it back, so that rows
    // lost in a failed batch are never followed by a buida() that reports
    // success.
    Result<> afegeix(std::initializer_list<QVariant> fila);
    Result<> afegeix(const QVariantList& fila);
    // Writes the rows still queued, and waits until every batch is written.
    Result<> buida();
    // Sends the rows still queued without waiting for the last batch: its
    // failure comes with the next statement on the connection, at the latest
    // the COMMIT, which it stops (Connexio::deixaPendent). For a load of
    // several tables in one transaction, each sent after those it refers to.
    Result<> envia();

    const QString& taula() const { return taula_; }
    const QStringList& columnes() const { return columnes_; }
    // Rows sent so far; all written once buida() has succeeded.
    qint64 files() const { return files_; }

private:
    template <typename Valors> Result<> afegeixValors(const Valors& fila);
    Result<> escriu();

    Connexio& c_;
    QString taula_;
    QStringList columnes_;
    std::unique_ptr<insercio::Lot> lot_;
    qint64 files_ = 0;
    std::optional<Failure> fallada_;
};

namespace insercio {

// The rows queued for one statement, in the engine's own form.
class Lot {
public:
    virtual ~Lot() = default;
    // False, with the row left unfinished, when the value cannot be one of
    // its column's.
    virtual bool afegeix(const QVariant& valor) = 0;
    virtual void tancaFila() = 0;
    // Rows queued; full when the next row should go in a new statement.
    virtual int files() const = 0;
    virtual bool ple() const = 0;
    // Runs the statement for the rows queued and empties the batch; the
    // engine's reason when it fails. PostgreSQL's outcome may be left pending
    // on the connection (Connexio::deixaPendent).
    virtual Result<> escriu() = 0;
};

// The batch of each engine; the reason when the engine's native handle cannot
// be had or the statement cannot be prepared on it.
Result<std::unique_ptr<Lot>> lotSqlite(Connexio& c, const QString& taula,
                                       const QStringList& columnes);
Result<std::unique_ptr<Lot>> lotPostgres(Connexio& c, const QString& taula,
                                         const QStringList& columnes);

} // namespace insercio
