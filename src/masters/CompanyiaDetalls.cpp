/*
 * Saves one numbered detail row of a company and keeps the row set in step with the table. The
 * public desa calls desaDins, which opens the transaction, has escriu write the row and its
 * history, clears the flag on the other rows and commits. An early return before the commit leaves
 * the transaction to undo the work. Afterwards situa reads the rows again where their content or
 * position may be stale.
 */
#include "CompanyiaDetalls.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "masters/Mestres.h"

DetallsCompanyia::DetallsCompanyia(Sessio& s, RowSet& files, QString taula, QString campNumero)
    : s_(s)
    , files_(files)
    , taula_(std::move(taula))
    , campNumero_(std::move(campNumero))
{
}

Result<qint64> DetallsCompanyia::seguentNumero(const QString& codiCompanyia) const
{
    return SeguentNumero(files_.connexio(),
                         "SELECT MAX(" + campNumero_ + ") FROM " + taula_ +
                             " WHERE CodiCompanyia = ?",
                         {codiCompanyia});
}

Result<int> DetallsCompanyia::desa(bool afegir, const QString& codiCompanyia,
                                   const ValorsFila& valors, const QString& desmarca)
{
    if (!afegir && !files_.teFila()) return Failure("No hay registro actual");
    // Read before escriu, since addNew leaves the old row.
    const int abans = files_.valor(campNumero_).toInt();
    const Result<int> numero = desaDins(afegir, codiCompanyia, valors, desmarca);
    if (!numero) {
        // What the row set took for saved was undone with the transaction;
        // the save's failure is the one told even when the re-read fails too.
        (void)situa(abans);
        return numero;
    }
    // The flag is cleared by SQL straight on the table, so the row set does not show it until read
    // again; a plain rewrite needs no second reading.
    if (afegir || !desmarca.isEmpty())
        if (Result<> vist = situa(*numero); !vist) return vist.failure();
    return numero;
}

// The number is drawn inside the transaction: on SQLite nobody else adds a
// row meanwhile.
Result<int> DetallsCompanyia::desaDins(bool afegir, const QString& codi, const ValorsFila& valors,
                                       const QString& desmarca)
{
    Connexio& c = files_.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    const Result<int> numero = escriu(afegir, codi, valors);
    if (!numero) return numero;
    // Names cannot be bound as parameters, so they are joined into the text; excluding the saved
    // number lets that row keep its own flag.
    const QString sql = "UPDATE " + taula_ + " SET " + desmarca +
                        " = 0 WHERE CodiCompanyia = ? AND " + campNumero_ + " <> ?";
    if (!desmarca.isEmpty())
        if (Result<> desmarcats = c.escriu(sql, {codi, *numero}); !desmarcats)
            return desmarcats.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return numero;
}

Result<int> DetallsCompanyia::escriu(bool afegir, const QString& codi, const ValorsFila& valors)
{
    int numero = files_.valor(campNumero_).toInt();
    if (afegir) {
        const Result<qint64> seguent = seguentNumero(codi);
        if (!seguent) return SenseNumero(seguent.failure());
        if (!files_.addNew()) return files_.failure();
        numero = int(*seguent);
        if (Result<> r = files_.setValors({{"CodiCompanyia", codi}, {campNumero_, numero}}); !r)
            return r.failure();
    }
    if (Result<> r = files_.setValors(valors); !r) return r.failure();
    if (Result<> desat = GravaAmbHistoric(s_, files_, taula_, true); !desat) return desat.failure();
    return numero;
}

Result<> DetallsCompanyia::situa(int numero)
{
    if (!files_.requery()) return files_.failure();
    const QString camp = campNumero_;
    // The number alone identifies a row as long as the set holds a single company; if it is gone,
    // the first row becomes current.
    if (!files_.cerca([&](const RowSet::Registre& r) { return r.valor(camp).toInt() == numero; }))
        files_.moveFirst();
    return {};
}

Result<bool> MonedaExisteix(Connexio& c, const QString& codi)
{
    const Result<std::optional<QVariant>> fila =
        c.cerca("SELECT 1 FROM Monedes WHERE CodiMoneda = ?", {codi});
    // A failed query and a missing row stay apart: the first is a failure, the second a plain
    // false.
    if (!fila) return fila.failure();
    return fila->has_value();
}
