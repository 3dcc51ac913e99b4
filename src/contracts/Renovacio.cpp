/*
 * Copies a contract's header and related rows under a new code, either one year later or one layer
 * higher. DuplicaContracte composes the new code, refuses if it is taken, and then runs the copy
 * inside one transaction: header first, its changed fields next, related tables last. The flag
 * `renova` picks the variant throughout, and the code and the header fields take year and layer
 * from the same two helpers, so they agree. When the copy fails, the row set is read again and put
 * back on the source contract.
 */
#include "Renovacio.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/TipusContractes.h"

#include <QDate>
#include <memory>

namespace {

struct Relacionada {
    const char* taula;
    const char* campCodi;
};

// In this order; the code is the first column of each.
constexpr Relacionada Relacionades[] = {
    {"ColocacioComu", "Codi"},
    {"Capitals", "Codi"},
    {"HistoricSiniestralitat", "CodiContracte"},
    {"HistoricFacturacio", "CodiContracte"},
    {"LimitSinistres", "CodiContracte"},
    {"SubAgentsComu", "Codi"},
};

// Only a renewal moves the year: 2023 becomes 2024, while a next layer keeps 2023.
int anyNou(const RowSet& capcalera, bool renova)
{
    return capcalera.valor("CodiAny").toInt() + (renova ? 1 : 0);
}

// The mirror of anyNou: layer 1 becomes 2 for a next layer and stays 1 for a renewal.
int tramNou(const RowSet& capcalera, bool renova)
{
    return capcalera.valor("Tram").toInt() + (renova ? 0 : 1);
}

// 29 February becomes 28 February; no date stays no date.
QVariant unAnyDespres(const QVariant& data)
{
    return data.isNull() ? QVariant() : QVariant(data.toDate().addYears(1));
}

// No amount when either is missing. The sum of two stored amounts fits; a
// store refuses it beyond the largest amount.
QVariant sumaImports(const QVariant& a, const QVariant& b)
{
    const std::optional<Import> x = Import::deValor(a), y = Import::deValor(b);
    return x && y ? (*x + *y).variant() : QVariant();
}

// The new header differs from the old in its year and dates, or in its layer
// and limits, and has no movements yet.
bool canviaCopia(const RowSet& vell, RowSet& nou, bool renova)
{
    bool ok = true;
    if (renova) {
        ok = nou.setValor("CodiAny", anyNou(vell, true)) &&
             nou.setValor("DataEfecte", unAnyDespres(vell.valor("DataEfecte"))) &&
             nou.setValor("DataVenciment", unAnyDespres(vell.valor("DataVenciment")));
    } else {
        // A layer from 100000 with a cover of 400000 gives a copy that starts at 500000, with its
        // own cover at 0.
        ok = nou.setValor("Tram", tramNou(vell, false)) &&
             nou.setValor("LimitInferior",
                          sumaImports(vell.valor("LimitInferior"), vell.valor("LimitCobertura"))) &&
             nou.setValor("LimitCobertura", 0);
    }
    // The && chains stop at the first refused field, and then the row is not updated, so the
    // caller can still read the reason from `nou`.
    return ok && nou.setValor("TeMoviments", 0) && nou.update();
}

// Each early return leaves the transaction unconfirmed, so a failure in a later table also takes
// back the header copied before it.
Result<> copiaContracte(RowSet& capcalera, const QString& codiNou, bool renova)
{
    Connexio& c = capcalera.connexio();
    Transaccio t(c);
    if (!t.ok()) return t.failure();
    const QString codiAntic = capcalera.valor("Codi").toString();
    // Writing goes through a clone so that `capcalera` keeps standing on the source row, which the
    // next two steps still read.
    const std::unique_ptr<RowSet> nou = capcalera.clona();
    if (Result<> copiat = CopiaRegistre(capcalera, *nou, codiNou); !copiat) return copiat;
    if (!canviaCopia(capcalera, *nou, renova)) return nou->failure();
    for (const Relacionada& r : Relacionades)
        if (Result<> copiats =
                CopiaRegistresRelacionats(c, r.taula, codiAntic, codiNou, r.campCodi);
            !copiats)
            return copiats;
    return t.confirma();
}

// After a copy that did not land: the header that was added to the row set is
// gone from the database, so the rows are read again. The copy's failure is
// the one told, even when this read fails too.
void tornaAlContracte(RowSet& capcalera, const QString& codi)
{
    // Reading again loses the position, so the row is searched by the code that the caller noted
    // before the copy began.
    if (!capcalera.requery()) return;
    capcalera.moveFirst();
    capcalera.cerca(RowSet::coincideix("Codi", codi, RowSet::Coincidencia::Igual));
}

} // namespace

QString CodiContracteDuplicat(const RowSet& capcalera, bool renova)
{
    return ComponCodiContracte({capcalera.valor("CodiOrigen").toString(),
                                capcalera.valor("CodiRam").toString(),
                                capcalera.valor("CodiRisc").toLongLong(), anyNou(capcalera, renova),
                                tramNou(capcalera, renova), capcalera.valor("Tipus").toString()});
}

Result<QString> DuplicaContracte(RowSet& capcalera, bool renova)
{
    const QString codiAntic = capcalera.valor("Codi").toString();
    const QString codiNou = CodiContracteDuplicat(capcalera, renova);
    Connexio& c = capcalera.connexio();
    const Result<std::optional<QVariant>> existent =
        c.cerca("SELECT Codi FROM CapcaComu WHERE Codi = ?", {codiNou});
    // The outer test is whether the lookup worked, the inner one whether it found a row. Nothing
    // has been written yet, so this refusal needs no new read of the row set.
    if (existent && *existent)
        return Failure(renova ? "Este contrato ya está renovado"
                              : "El siguiente tramo de este contrato ya existe");
    // A failed lookup skips the copy and joins its failure path, so both are told with the same
    // heading and contract code.
    const Result<> copiat =
        existent ? copiaContracte(capcalera, codiNou, renova) : Result<>(existent.failure());
    if (copiat) return codiNou;
    tornaAlContracte(capcalera, codiAntic);
    const QString que = renova ? "No se ha podido renovar el contrato "
                               : "No se ha podido crear el siguiente tramo del contrato ";
    return Failure(que + codiAntic + "\r\n" + copiat.failure().message());
}

Result<> CopiaRegistre(const RowSet& origen, RowSet& desti, const QVariant& nouCodi)
{
    if (!desti.addNew()) return desti.failure();
    // Column 0 takes the new code, so the loop starts at 1. Values go by position, which requires
    // both row sets to have the same columns in the same order.
    bool ok = desti.setValor(0, nouCodi);
    for (int i = 1; ok && i < origen.nombreCamps(); ++i)
        ok = desti.setValor(i, origen.valor(i));
    if (ok && desti.update()) return {};
    // The reason is taken before cancelUpdate, which could replace it.
    const Failure motiu = desti.failure();
    desti.cancelUpdate();
    return motiu;
}

Result<> CopiaRegistresRelacionats(Connexio& c, const QString& taula, const QString& codiAntic,
                                   const QString& codiNou, const QString& campCodi)
{
    const Taula* t = Esquema::programa().taula(taula);
    const Columna* camp = t ? t->columna(campCodi) : nullptr;
    if (!camp) return Failure("La tabla " + taula + " no tiene el campo " + campCodi);
    // Table and column names cannot be bound as parameters, so the query uses the names held in
    // the schema, and a pair not found there has been refused above.
    const QString sql = "SELECT * FROM " + t->nom + " WHERE " + camp->nom + " = ?";
    RowSet origen(c, sql, {codiAntic});
    // The same SELECT serves both row sets, which makes their columns line up for CopiaRegistre;
    // only the code they filter on differs.
    RowSet desti(c, sql, {codiNou});
    if (!origen.obre()) return origen.failure();
    if (!desti.obre()) return desti.failure();
    for (int i = 0; i < origen.recordCount(); ++i) {
        origen.setPosicio(i);
        if (Result<> copiat = CopiaRegistre(origen, desti, codiNou); !copiat)
            return Failure(t->nom + ": " + copiat.failure().message());
    }
    return {};
}
