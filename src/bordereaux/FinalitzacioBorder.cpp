/*
 * Closes a bordereau in a single transaction: `finalitza` reads the header, loads its lines with
 * `llegeixLinies`, checks and sums them, saves the header and then calls `posta` for each line.
 * The lines are held in memory, so every check is over before the first write, and the early
 * outcomes return with nothing changed. Amounts travel in arrays indexed alike by `CampsRebuts`
 * and `CampsPosats`. `FinalitzaBorder` wraps the whole run and, after a failure, reads the header
 * once more to tell a bordereau closed meanwhile from a real error.
 */
#include "bordereaux/FinalitzacioBorder.h"

#include "bordereaux/CapcaBorder.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QSqlQuery>
#include <array>
#include <vector>

namespace {

// The received amounts of a line and the breakdown and header fields each
// one is posted into.
constexpr int NombreRebuts = 3;
// Same order as columns 2 to 4 of the query in `llegeixLinies`, which reads them by position.
// `finalitza` also uses these names for the header's totals, so both tables must have them.
constexpr const char* CampsRebuts[NombreRebuts] = {"ImportBorder", "RetencioCedent",
                                                   "RetencioReasseguradora"};
// Paired by index with `CampsRebuts`: changing the order of one list alone would post an amount
// into the wrong field.
constexpr const char* CampsPosats[NombreRebuts] = {"ImportMovBorder", "RetencioCedBorder",
                                                   "RetencioReaBorder"};

// One line as read, with its amounts still in the bordereau's sign; `signe` is applied only when
// posting.
struct LiniaFinal {
    QVariant idMED, Codi, NumMoviment;
    int signe = 1;
    bool verificada = false;
    std::array<Import, NombreRebuts> rebuts{};
};

Result<std::vector<LiniaFinal>> llegeixLinies(Connexio& c, const QVariant& idBorder,
                                              const QString& tipusBorder)
{
    std::vector<LiniaFinal> out;
    const Result<> llegides = c.recorreEnFlux("SELECT BM.idMED, BM.Verificat, BM.ImportBorder, BM.RetencioCedent, "
                            "BM.RetencioReasseguradora, MEC.CanviSigne, MED.Codi, MED.NumMoviment"
                            " FROM BordersMoviments BM"
                            " JOIN MovimentsEconomicsDesglos MED ON MED.idMED = BM.idMED"
                            " JOIN MovimentsEconomics MEC ON MEC.Codi = MED.Codi"
                            " AND MEC.NumMoviment = MED.NumMoviment"
                            " WHERE BM.idBorder = ? ORDER BY BM.idMED",
                            {idBorder}, [&](const QSqlQuery& q) -> Result<> {
        LiniaFinal l;
        l.idMED = q.value(0);
        l.verificada = ValorLogic(q.value(1));
        for (int i = 0; i < NombreRebuts; ++i) {
            // One unreadable amount ends the whole read, since a total that left it out would be
            // wrong.
            const Result<Import> rebut = LlegeixImport(q.value(2 + i));
            if (!rebut) return rebut.failure();
            l.rebuts[i] = *rebut;
        }
        // Depends on both the bordereau's kind and the movement's `CanviSigne`, hence the join
        // with `MovimentsEconomics`.
        l.signe = SigneLinia(tipusBorder, q.value(5));
        l.Codi = q.value(6);
        l.NumMoviment = q.value(7);
        out.push_back(l);
        return {};
    });
    if (!llegides) return llegides.failure();
    return out;
}

// The line's received amounts back in the sign of its breakdown row, whose
// share of the movement they no longer leave outstanding.
Result<> posta(Sessio& s, const LiniaFinal& l, const QVariant& dataBorder)
{
    Connexio& c = s.connexio();
    RowSet desglos(c, "SELECT * FROM MovimentsEconomicsDesglos WHERE idMED = ?", {l.idMED});
    if (!desglos.obre()) return desglos.failure();
    // The breakdown row was there when the lines were read; if it is gone now, this is reported as
    // a conflict and the finalising stops.
    if (!desglos.teFila()) return Failure(RowSet::errorConflicte());
    for (int i = 0; i < NombreRebuts; ++i) {
        // Added to what earlier bordereaux posted, not written over it: with 100 posted and 30
        // received, the field becomes 130, or 70 when `signe` is negative.
        const Result<Import> posat = LlegeixImport(desglos.valor(CampsPosats[i]));
        if (!posat) return posat.failure();
        const Import rebut = l.signe < 0 ? -l.rebuts[i] : l.rebuts[i];
        if (!desglos.setValor(CampsPosats[i], (*posat + rebut).variant()))
            return desglos.failure();
    }
    if (!desglos.setValor("DataBordereaux", dataBorder)) return desglos.failure();
    if (Result<> r = GravaAmbHistoric(s, desglos, "MovimentsEconomicsDesglos", true); !r) return r;
    // Lines sharing a movement repeat this update with the same result.
    return c.escriu("UPDATE MovimentsEconomics SET Modificable = 0 WHERE Codi = ? AND "
                    "NumMoviment = ?",
                    {l.Codi, l.NumMoviment});
}

Result<Finalitzacio> finalitza(Sessio& s, const QVariant& idBorder)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    RowSet capcalera(c, "SELECT * FROM Borders WHERE idBorder = ?", {idBorder});
    if (!capcalera.obre()) return capcalera.failure();
    if (!capcalera.teFila()) return Failure(RowSet::errorConflicte());
    // Either sign of closure is enough: marked as finalised, or no longer modifiable.
    if (BorderFinalitzat(capcalera) || !BorderModificable(capcalera))
        return Finalitzacio::JaFinalitzat;
    const Result<std::vector<LiniaFinal>> linies =
        llegeixLinies(c, idBorder, capcalera.valor("TipusBorder").toString());
    if (!linies) return linies.failure();
    if (linies.value().empty()) return Finalitzacio::SenseLinies;
    // Summed as received, without `signe`: lines of 100 and 40 give a header total of 140 even if
    // the second is posted as -40.
    std::array<Import, NombreRebuts> totals{};
    for (const LiniaFinal& l : linies.value()) {
        if (!l.verificada) return Finalitzacio::NoVerificades;
        for (int i = 0; i < NombreRebuts; ++i)
            totals[i] += l.rebuts[i];
    }
    // The header first: its save finds it still open or fails, so a second
    // user's finalising stops here before posting anything.
    for (int i = 0; i < NombreRebuts; ++i)
        if (!capcalera.setValor(CampsRebuts[i], totals[i].variant())) return capcalera.failure();
    // Both flags change together, because the check above and `finalitzatPerUnAltre` take either
    // one as closed.
    if (!capcalera.setValor("Modificable", 0) || !capcalera.setValor("Finalitzat", 1))
        return capcalera.failure();
    if (Result<> r = GravaAmbHistoric(s, capcalera, "Borders", true); !r) return r.failure();
    const QVariant dataBorder = capcalera.valor("DataBorder");
    for (const LiniaFinal& l : linies.value())
        if (Result<> r = posta(s, l, dataBorder); !r) return r.failure();
    // Nothing posted stands until this succeeds, so `Feta` is returned only after it.
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return Finalitzacio::Feta;
}

// Unreadable, the bordereau is not taken for finalised: the failure is told.
bool finalitzatPerUnAltre(Connexio& c, const QVariant& idBorder)
{
    const Result<std::optional<QSqlRecord>> border =
        c.primera("SELECT Finalitzat, Modificable FROM Borders WHERE idBorder = ?", {idBorder});
    // A header that no longer exists also gives false, so the caller keeps the original failure.
    return border && *border &&
           (ValorLogic((*border)->value(0)) || !ValorLogic((*border)->value(1)));
}

} // namespace

Result<Finalitzacio> FinalitzaBorder(Sessio& s, const QVariant& idBorder)
{
    // Totals beyond what an amount holds: rolled back, and said.
    Result<Finalitzacio> feta = CalculaImport([&] { return finalitza(s, idBorder); });
    // Rolled back because another user closed it between our read and our save.
    if (!feta && finalitzatPerUnAltre(s.connexio(), idBorder)) return Finalitzacio::JaFinalitzat;
    return feta;
}
