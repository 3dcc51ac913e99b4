/*
 * Copies the current movement and its breakdown rows under a new number and marks the source with
 * that number. The source's breakdown is read first, since its row count decides how many general
 * numbers to take; these come from a cloned connection before the transaction opens. Inside the
 * transaction the order is new number, fresh check of the source, mark, copy, breakdown. The
 * caller's row set writes both mark and copy, so it moves from the source to the new row on the
 * way, and after a failure it is read again.
 */
#include "DuplicacioMoviment.h"

#include "contracts/DetallsContracte.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"

#include <memory>

namespace {

// The source's columns that the copy repeats, in the order they are written.
// clang-format off
constexpr const char* CampsCopiats[] = {
    "DataInicial",     "DataFinal",          "Tipus",           "Corretatge",
    "EsLiquida",       "CalFerSuplements",   "CanviSigne",      "TipusBorder",
    "TipusComunicacio", "ImportTotal",       "SumaAssegurada",  "SumaAsseguradaSuma",
    "TipusAcumulacio", "ImportTotalSuma",    "FormaPagament",   "TipusLiquidacio",
    "ImportCarrecContracte", "Concepte",     "Referencia",      "ReferenciaSinistre",
    "DataSinistre",    "ConcepteCostos",     "Observacions",    "VeureDesglos"};
// clang-format on

// A breakdown row's placed amounts are copied; what bordereaux and
// settlements added up starts again at 0.
constexpr const char* CampsDesglosCopiats[] = {"NomReasseguradora", "NomDovrel", "ImportMov",
                                               "RetencioCed", "RetencioRea"};
constexpr const char* CampsDesglosAZero[] = {
    "ImportMovBorder", "RetencioCedBorder",  "RetencioReaBorder",
    "ImportMovCobrat", "RetencioCedCobrada", "RetencioReaCobrada",
    "ImportMovPagat",  "RetencioCedPagada",  "RetencioReaPagada"};

const QString SqlMoviment =
    QStringLiteral("SELECT * FROM MovimentsEconomics WHERE Codi = ? AND NumMoviment = ?");
const QString SqlDesglos =
    QStringLiteral("SELECT * FROM MovimentsEconomicsDesglos WHERE Codi = ? AND NumMoviment = ?");

// The general numbers of the copy, taken before its transaction: on SQLite a
// counter waits for any transaction open on the database. A number left
// unused by a copy that failed is a gap, never a number handed out twice.
struct Numeros {
    int idMEC = -1;
    int primerIdMED = 0;
};

// Takes one idMEC and, when there is breakdown to copy, a block of consecutive idMED numbers. The
// clone keeps the counters apart from the transaction on the main connection.
Result<Numeros> prenNumeros(Sessio& s, int filesDesglos, Notices& avisos)
{
    const auto propia = s.connexio().clona();
    if (!propia) return propia.failure();
    const Result<int> idMEC =
        NumeroAmbAvisos(SeguentComptadorA(*propia.value(), comptadors::idMEC), avisos);
    if (!idMEC) return idMEC.failure();
    Numeros n;
    n.idMEC = *idMEC;
    // Without breakdown rows no block is asked for, and primerIdMED stays 0, unused.
    if (filesDesglos == 0) return n;
    const Result<int> idMED =
        NumeroAmbAvisos(BlocComptadorA(*propia.value(), comptadors::idMED, filesDesglos), avisos);
    if (!idMED) return idMED.failure();
    n.primerIdMED = *idMED;
    return n;
}

// One copy run. It keeps references to the caller's objects, so it must not outlive the call that
// creates it.
class Duplicacio {
public:
    Duplicacio(Sessio& s, RowSet& moviments, const CapcaleraMoviment& capcalera,
               const Asks& reintenta, Notices& avisos)
        : s_(s)
        , moviments_(moviments)
        , cap_(capcalera)
        , reintenta_(reintenta)
        , avisos_(avisos)
        , c_(moviments.connexio())
        , numOrigen_(moviments.valor("NumMoviment").toLongLong())
        , desglos_(c_, SqlDesglos, {capcalera.Codi, numOrigen_})
    {
    }

    Result<qint64> executa()
    {
        if (!desglos_.obre()) return desglos_.failure();
        const Result<Numeros> numeros = prenNumeros(s_, desglos_.recordCount(), avisos_);
        if (!numeros) return numeros.failure();
        numeros_ = *numeros;
        // A return before confirma leaves the transaction unconfirmed, so mark, copy and breakdown
        // are dropped together.
        Transaccio tx(c_);
        if (!tx.ok()) return tx.failure();
        if (Result<> r = escriu(); !r) return r.failure();
        if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
        return num_;
    }

private:
    Result<> escriu()
    {
        const Result<std::optional<QVariant>> darrer =
            c_.cerca("SELECT MAX(NumMoviment) FROM MovimentsEconomics WHERE Codi = ?", {cap_.Codi});
        if (!darrer) return darrer.failure();
        // A highest number of 7 gives 8; a Null maximum reads as 0 and gives 1.
        num_ = darrer->value_or(QVariant()).toLongLong() + 1;
        // The source as the database holds it now: another user may have
        // copied it since the list was read.
        RowSet origen(c_, SqlMoviment, {cap_.Codi, numOrigen_});
        if (!origen.obre()) return origen.failure();
        // No row means that the source has gone from the database meanwhile, which is told as a
        // conflict.
        if (!origen.teFila()) return Failure(RowSet::errorConflicte());
        if (origen.valor("DuplicatEn").toLongLong() != 0) return Failure(MissatgeJaDuplicat);
        // The mark is written while the row set still stands on the source, because escriuCopia
        // moves it to a new row. The check above takes any DuplicatEn other than 0 as already
        // copied, so the new number itself can serve as the mark.
        if (!moviments_.setValor("DuplicatEn", num_) || !moviments_.update())
            return moviments_.failure();
        if (Result<> r = escriuCopia(origen); !r) return r;
        return escriuDesglos();
    }

    Result<> escriuCopia(const RowSet& origen)
    {
        if (!AfegeixRegistre(moviments_, reintenta_))
            return Failure(QStringLiteral("No se ha podido añadir el movimiento"));
        // The chain stops at the first refused field. It sets what the copy must not take from its
        // source: key, dates, state flags, general number and header codes; copia then adds the
        // rest.
        const bool ok = moviments_.setValor("Codi", cap_.Codi) &&
                        moviments_.setValor("NumMoviment", num_) &&
                        moviments_.setValor("DataAlta", s_.rellotge.avui()) &&
                        moviments_.setValor("DataReclamacio", QVariant()) &&
                        moviments_.setValor("Modificable", 1) && moviments_.setValor("Cobrat", 0) &&
                        moviments_.setValor("Pagat", 0) && moviments_.setValor("Liquidat", 0) &&
                        moviments_.setValor("Anulat", 0) && moviments_.setValor("DuplicatEn", 0) &&
                        moviments_.setValor("idMEC", numeros_.idMEC) &&
                        moviments_.setValor("CodiCedent", cap_.CodiCedent) &&
                        moviments_.setValor("CodiDovrel", cap_.CodiDovrel) && copia(origen);
        if (!ok) {
            // The failure is saved before cancelUpdate, which could replace it.
            const Failure f = moviments_.failure();
            moviments_.cancelUpdate();
            return f;
        }
        return GravaAmbHistoric(s_, moviments_, "MovimentsEconomics", true);
    }

    bool copia(const RowSet& origen)
    {
        // Values come from origen, since moviments_ already stands on the new row.
        for (const char* camp : CampsCopiats)
            if (!moviments_.setValor(camp, origen.valor(QString::fromLatin1(camp)))) return false;
        return true;
    }

    Result<> escriuDesglos()
    {
        RowSet nous(c_, SqlDesglos, {cap_.Codi, num_});
        if (!nous.obre()) return nous.failure();
        // The block is handed out in row order: a first number of 40 and three rows give 40, 41
        // and 42, matching the count asked for in executa.
        int idMED = numeros_.primerIdMED;
        for (int i = 0; i < desglos_.recordCount(); ++i) {
            desglos_.setPosicio(i);
            if (!nous.addNew() || !escriuFila(nous, idMED++) || !nous.update())
                return nous.failure();
        }
        return {};
    }

    bool escriuFila(RowSet& nou, int idMED) const
    {
        // A refusal is carried through both loops: once ok is false, the && keeps later fields
        // from being written, and the caller does not reach update.
        bool ok = nou.setValor("Codi", cap_.Codi) && nou.setValor("NumMoviment", num_) &&
                  nou.setValor("CodiReasseguradora", desglos_.valor("CodiReasseguradora")) &&
                  nou.setValor("CodiDovrel", desglos_.valor("CodiDovrel")) &&
                  nou.setValor("idMED", idMED);
        for (const char* camp : CampsDesglosCopiats)
            ok = ok && nou.setValor(camp, desglos_.valor(QString::fromLatin1(camp)));
        for (const char* camp : CampsDesglosAZero)
            ok = ok && nou.setValor(camp, 0);
        return ok;
    }

    Sessio& s_;
    RowSet& moviments_;
    const CapcaleraMoviment& cap_;
    const Asks& reintenta_;
    Notices& avisos_;
    Connexio& c_;
    // Fixed at construction, because moviments_ later stands on the copy.
    const qint64 numOrigen_;
    // Built from c_ and numOrigen_, so it must stay declared after them: members are initialised
    // in declaration order.
    RowSet desglos_;
    Numeros numeros_;
    qint64 num_ = 0;
};

} // namespace

Result<qint64> DuplicaMoviment(Sessio& s, RowSet& moviments, const CapcaleraMoviment& capcalera,
                               const Asks& reintenta, Notices& avisos)
{
    // Kept before the run, which may leave the row set on another row; after a failure this number
    // finds the source again.
    const qint64 origen = moviments.valor("NumMoviment").toLongLong();
    const Result<qint64> fet = Duplicacio(s, moviments, capcalera, reintenta, avisos).executa();
    if (fet) return fet;
    // The row set took the mark and the copy for saved; the database did not
    // keep them. The copy's failure is the one told, even when this read
    // fails too.
    if (moviments.requery()) VesAMoviment(moviments, origen);
    return fet;
}
