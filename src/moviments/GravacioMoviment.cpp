/*
 * Saves an edited movement, new or existing, and reports the outcome as an EstatMoviment. grava
 * chooses between a short update for a movement that can no longer change freely and a plan
 * followed by its writing. planeja settles the split, the breakdown and the reserved numbers
 * before the transaction opens; escriu then works inside it from the finished plan, so a stop
 * while planning leaves the movement's rows untouched. All paths share the row set tDades_, and
 * they gather notices in avisos_, which grava hands over with the result.
 */
#include "GravacioMoviment.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "moviments/ReglesEditorMoviment.h"

namespace {

// The movement editor writes -1 for the flags of its check boxes and options.
QVariant marca(bool b)
{
    return b ? -1 : 0;
}

} // namespace

QVariant DataOpcional(const QDate& d)
{
    // The null variant is stored as NULL, so an emptied date box clears the column.
    return d.isValid() ? QVariant(d) : QVariant();
}

GravacioMoviment::GravacioMoviment(Sessio& s, RowSet& tDades, ContexteMoviment contexte,
                                   Asks pregunta)
    : s_(s)
    , tDades_(tDades)
    , ctx_(std::move(contexte))
    , pregunta_(std::move(pregunta))
{
}

QString GravacioMoviment::MissatgeSenseColocat()
{
    return QStringLiteral("El porcentaje colocado del contrato es 0: no se puede repartir el "
                          "importe cedido entre las líneas de colocación");
}

QString GravacioMoviment::PreguntaRecalcula()
{
    return QStringLiteral("El importe a cargo del contrato ha cambiado. ¿Desea que se recalculen "
                          "automàticamente los importes por reaseguradora?");
}

bool GravacioMoviment::completa() const
{
    // Only a stored movement (TipusTreball 2) can be closed to changes; a new one has no
    // Modificable of its own to look at.
    return ctx_.TipusTreball != 2 || MovimentModificable(tDades_.valor("Modificable"));
}

EstatMoviment GravacioMoviment::senseDesar() const
{
    EstatMoviment estat;
    estat.TipusTreball = ctx_.TipusTreball;
    // For a new movement the number and idMEC stay empty, because the row set's current row, if
    // any, is not the movement being added.
    if (ctx_.TipusTreball != 1 && tDades_.teFila()) {
        estat.NumMoviment = tDades_.valor("NumMoviment");
        estat.idMEC = tDades_.valor("idMEC");
    }
    return estat;
}

EstatMoviment GravacioMoviment::grava(const ValorsMoviment& v)
{
    // Otherwise the notices of an earlier save with this object would come back with this one.
    avisos_.clear();
    EstatMoviment estat = senseDesar();
    if (!completa()) {
        estat = gravaParcial(v);
    } else if (std::optional<Pla> pla = planeja(v)) {
        // When planeja gives no plan, estat keeps its unsaved values and the notices tell why.
        estat = escriuPla(*pla, estat);
    }
    // Taken last, since both paths go on adding notices until they return.
    estat.avisos = std::move(avisos_);
    return estat;
}

// Everything that is asked or read before the save's transaction: the split
// and its question, whether the breakdown is built, the placement and the
// counters' numbers. nullopt when the save stops there.
std::optional<GravacioMoviment::Pla> GravacioMoviment::planeja(const ValorsMoviment& v)
{
    Pla pla;
    // Only a new movement is divided by periods; a stored one is written as a single movement
    // whatever its dates.
    if (ctx_.TipusTreball == 1) {
        std::optional<QList<ValorsMoviment>> moviments = divideix(v);
        if (!moviments) return std::nullopt;
        pla.moviments = std::move(*moviments);
    } else {
        pla.moviments = {v};
    }
    // This may ask the user something, so it comes after the split, which can already have stopped
    // the save.
    pla.refes = decideixRefer(v);
    // The order counts: how many numbers to reserve depends on the placement lines that
    // preparaDesglos has just read.
    if (!preparaDesglos(pla) || !reservaNumeros(pla)) return std::nullopt;
    return pla;
}

EstatMoviment GravacioMoviment::escriuPla(Pla& pla, EstatMoviment estat)
{
    // Noted before writing, because adding a movement moves the row set off this row and a failed
    // save has to return to it.
    const QVariant abans = tDades_.teFila() ? tDades_.valor("NumMoviment") : QVariant();
    const Result<Numeros> escrit = escriu(pla);
    if (!escrit) {
        avisa(Notice::Kind::Plain, escrit.failure().message());
        // The save's failure is the one told, even when this read fails too.
        (void)tornaA(abans);
        return estat;
    }
    // The save is already confirmed at this point, so a failed re-read is only a notice and the
    // state still counts as saved.
    if (Result<> llegits = tornaA(escrit->NumMoviment); !llegits)
        avisa(Notice::Kind::Error, llegits.failure().message());
    if (!pla.senseLinia.isEmpty())
        avisa(Notice::Kind::Warning, AvisFilesSenseLinia(pla.senseLinia));
    estat.desat = true;
    // The movement now exists: a further save from this state changes it instead of adding
    // another.
    estat.TipusTreball = 2;
    estat.NumMoviment = escrit->NumMoviment;
    estat.idMEC = escrit->idMEC;
    // After a split the editor stays on the last part, the same one whose number escriu returned.
    estat.valors = pla.moviments.last();
    estat.parts = int(pla.moviments.size());
    // Exactly one of the two buttons applies: a breakdown in view can be removed, and a missing
    // one can be created.
    estat.cmbBorrarAux = estat.valors.VeureDesglos;
    estat.cmbAfegirAux = !estat.valors.VeureDesglos;
    return estat;
}

// A movement already in a finalised bordereau or settlement, or claimed: only
// what carries no economic meaning, straight into its row, without history.
EstatMoviment GravacioMoviment::gravaParcial(const ValorsMoviment& v)
{
    EstatMoviment estat = senseDesar();
    QStringList camps;
    QVariantList valors;
    // A settled movement keeps its settlement type; the column is then left out of the UPDATE
    // altogether.
    if (!ValorLogic(tDades_.valor("Liquidat"))) {
        camps << "TipusLiquidacio";
        valors << v.TipusLiquidacio;
    }
    // Names and values run in parallel and must be added in the same order. The two key values go
    // in last, for the WHERE.
    camps << "SumaAsseguradaSuma"
          << "ImportTotalSuma"
          << "CalFerSuplements"
          << "Referencia"
          << "ConcepteCostos"
          << "Observacions"
          << "ReferenciaSinistre"
          << "DataSinistre";
    valors << marca(v.SumaAsseguradaSuma) << marca(v.ImportTotalSuma) << marca(v.CalFerSuplements)
           << v.Referencia << v.ConcepteCostos << v.Observacions << v.ReferenciaSinistre
           << DataOpcional(v.DataSinistre);
    valors << tDades_.valor("Codi") << tDades_.valor("NumMoviment");
    Connexio& c = tDades_.connexio();
    // join puts " = ?, " between the names and the text after it completes the last one: A and B
    // become "A = ?, B = ? WHERE ...".
    if (Result<> escrit = c.escriu("UPDATE MovimentsEconomics SET " + camps.join(" = ?, ") +
                                       " = ? WHERE Codi = ? AND NumMoviment = ?",
                                   valors);
        !escrit) {
        avisa(Notice::Kind::Plain, escrit.failure().message());
        return estat;
    }
    // The UPDATE went past the row set, so its copy of the row is refreshed. If that fails the
    // user is told, but the update stands.
    if (!tDades_.resincronitza()) avisa(Notice::Kind::Error, tDades_.error());
    estat.desat = true;
    estat.valors = v;
    return estat;
}

std::optional<QList<ValorsMoviment>> GravacioMoviment::divideix(const ValorsMoviment& v)
{
    Divisio div = DivideixPerPeriodes(v.FormaPagament, v.DataInicial, v.DataFinal);
    if (!div.multiple) {
        avisa(Notice::Kind::Error, MissatgeNoMultiple(div, v.FormaPagament));
        return std::nullopt;
    }
    // Answering no does not stop the save: the movement is stored as one, with its full dates and
    // amounts.
    if (div.moviments > 1 && !pregunta_(Question(PreguntaDivisio(div)))) div.moviments = 1;
    const int n = div.moviments;
    if (n == 1) return QList<ValorsMoviment>{v};
    // A part that does not fit stops the save rather than store a wrapped amount.
    const Result<QList<ValorsMoviment>> parts = CalculaImport([&] {
        QList<ValorsMoviment> out;
        for (int j = 1; j <= n; ++j) {
            // Each part starts from the original values and not from the part before, so what is
            // cleared for part 2 does not depend on part 1.
            ValorsMoviment m = v;
            const Periode p = PeriodeMoviment(div, j, v.DataInicial, v.DataFinal);
            m.DataInicial = p.inici;
            m.DataFinal = p.fi;
            m.ImportTotal = PartImport(v.ImportTotal, j, n);
            m.ImportCarrecContracte = PartImport(v.ImportCarrecContracte, j, n);
            m.Concepte = ConcepteMoviment(v.Concepte, j, n);
            if (j > 1) {
                // The due date and the sum insured count once, on the first.
                m.DataVencimentPagament = QDate();
                m.SumaAsseguradaSuma = false;
            }
            out << m;
        }
        return out;
    });
    if (parts) return *parts;
    avisa(Notice::Kind::Error, parts.failure().message());
    return std::nullopt;
}

// Tells whether the breakdown is to be built. It is for a new movement or when VeureDesglos is
// off; otherwise an unchanged ceded amount leaves it alone, and a changed one puts the choice to
// the user.
bool GravacioMoviment::decideixRefer(const ValorsMoviment& v)
{
    if (ctx_.TipusTreball != 2 || !v.VeureDesglos) return true;
    const std::optional<Import> desat = Import::deValor(tDades_.valor("ImportCarrecContracte"));
    // A stored value that yields no amount counts as changed, so the question is asked.
    if (desat && *desat == v.ImportCarrecContracte) return false;
    return pregunta_(Question(PreguntaRecalcula(), Question::Icon::Question, true));
}

bool GravacioMoviment::preparaDesglos(Pla& pla)
{
    if (!pla.refes) return true;
    Result<ColocacioDesglos> colocacio = LlegeixColocacio(s_.connexio(), ctx_.CodiContracte, {});
    if (!colocacio) {
        avisa(Notice::Kind::Plain, colocacio.failure().message());
        return false;
    }
    // Every share divides by the placed percentage.
    if (!colocacio->linies.isEmpty() && ctx_.Colocat == 0) {
        // Stopping here keeps a division by zero out of the transaction. Without placement lines
        // there is nothing to divide, so a 0 is let through.
        avisa(Notice::Kind::Error, MissatgeSenseColocat());
        return false;
    }
    pla.colocacio = std::move(colocacio.value());
    return true;
}

// The general numbers, taken as blocks before the save's transaction: on
// SQLite a counter waits for any transaction open on the database. A number
// left unused is a gap, never a number handed out twice.
bool GravacioMoviment::reservaNumeros(Pla& pla)
{
    Connexio& c = s_.connexio();
    const int n = int(pla.moviments.size());
    if (ctx_.TipusTreball == 1) {
        // One idMEC for each part, reserved together; escriuMoviment takes them one at a time.
        const Result<int> id = NumeroAmbAvisos(BlocComptador(c, comptadors::idMEC, n), avisos_);
        if (!id) return false;
        pla.idMEC = BlocNumeros(*id, n);
    }
    if (!pla.refes) return true;
    // A new movement needs a row for each placement line in each part: 4 parts with 3 lines take
    // 12 numbers. For a stored movement the count comes from FilesNovesDesglos instead.
    int noves = n * int(pla.colocacio.linies.size());
    if (ctx_.TipusTreball != 1) {
        MovimentDesglos m;
        m.Codi = ctx_.CodiContracte;
        m.NumMoviment = tDades_.valor("NumMoviment").toInt();
        const Result<int> r = FilesNovesDesglos(c, m, pla.colocacio);
        if (!r) {
            avisa(Notice::Kind::Plain, r.failure().message());
            return false;
        }
        noves = *r;
    }
    // With no new rows the counter is not touched and the plan keeps its initial idMED block.
    if (noves == 0) return true;
    const Result<int> id = NumeroAmbAvisos(BlocComptador(c, comptadors::idMED, noves), avisos_);
    if (!id) return false;
    pla.idMED = BlocNumeros(*id, noves);
    return true;
}

Result<GravacioMoviment::Numeros> GravacioMoviment::escriu(Pla& pla)
{
    Connexio& c = tDades_.connexio();
    // Every return before confirma leaves the transaction unconfirmed, so a failure in part 3 also
    // undoes parts 1 and 2.
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    int numMoviment = 0;
    if (ctx_.TipusTreball == 1) {
        // Numbers run within each contract: after a highest of 7, a split in three takes 8, 9 and
        // 10. A contract without movements gives NULL, which toInt turns into 0, so its first
        // number is 1.
        const Result<std::optional<QVariant>> darrer = c.cerca(
            "SELECT MAX(NumMoviment) FROM MovimentsEconomics WHERE Codi = ?", {ctx_.CodiContracte});
        if (!darrer) return darrer.failure();
        numMoviment = darrer->value_or(QVariant()).toInt();
    }
    Numeros darrer;
    const int parts = int(pla.moviments.size());
    for (int part = 1; part <= parts; ++part) {
        const ValorsMoviment& m = pla.moviments[part - 1];
        // numMoviment goes by reference: each added movement raises it by one and the next part
        // carries on from there.
        Result<Numeros> escrit = escriuMoviment(m, pla, numMoviment);
        if (!escrit) return escrit;
        darrer = escrit.value();
        // An optional callback, run after each part while the transaction is still open, so what
        // it hears of may yet be undone.
        if (escrivint_) escrivint_(m, part, parts, darrer.NumMoviment, darrer.idMEC);
    }
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return darrer;
}

Result<GravacioMoviment::Numeros> GravacioMoviment::escriuMoviment(const ValorsMoviment& m,
                                                                   Pla& pla, int& numMoviment)
{
    // A stored movement skips this block, as the row set already stands on its row.
    if (ctx_.TipusTreball == 1) {
        if (!AfegeixRegistre(tDades_, pregunta_))
            return Failure(QStringLiteral("No se ha podido añadir el movimiento"));
        // These fields are set only on creation. escriuCamps leaves them out, so a later edit
        // keeps the number, the entry date and the collected, paid and settled flags.
        const Result<> nou = tDades_.setValors({{"Codi", ctx_.CodiContracte},
                                                {"NumMoviment", ++numMoviment},
                                                {"idMEC", pla.idMEC.pren()},
                                                {"DataAlta", s_.rellotge.avui()},
                                                {"DataReclamacio", QVariant()},
                                                {"Modificable", 1},
                                                {"Cobrat", 0},
                                                {"Pagat", 0},
                                                {"Liquidat", 0},
                                                {"DuplicatEn", 0}});
        if (!nou) {
            // Drops the pending row, which would otherwise stay half filled in the row set.
            tDades_.cancelUpdate();
            return nou.failure();
        }
    }
    if (Result<> escrits = escriuCamps(m); !escrits) {
        tDades_.cancelUpdate();
        return escrits.failure();
    }
    if (Result<> r = GravaAmbHistoric(s_, tDades_, "MovimentsEconomics", true); !r)
        return r.failure();
    // Read back from the row set, so that added and edited movements give their numbers in the
    // same way.
    const Numeros numeros{tDades_.valor("NumMoviment"), tDades_.valor("idMEC")};
    if (!pla.refes) return numeros;
    MovimentDesglos desglos;
    desglos.Codi = ctx_.CodiContracte;
    desglos.NumMoviment = numeros.NumMoviment.toInt();
    // The amount of this part and not of the whole movement, so each part shares out its own
    // figure among the placement lines.
    desglos.ImportCarrecContracte = m.ImportCarrecContracte;
    desglos.Colocat = ctx_.Colocat;
    desglos.Corretatge = m.Corretatge;
    desglos.ComisioSubAgent = m.ComisioSubAgent;
    // The parts draw their row numbers from one block, which reservaNumeros sized for all of them
    // together.
    const Result<FetDesglos> fet = ConstrueixDesglos(s_, desglos, pla.colocacio, pla.idMED);
    if (!fet) return fet.failure();
    // Gathered over the parts and told once, by escriuPla, after the transaction.
    pla.senseLinia << fet->senseLinia;
    return numeros;
}

Result<> GravacioMoviment::escriuCamps(const ValorsMoviment& v)
{
    // Used for new and stored movements alike. The claim and due dates may be missing and go
    // through DataOpcional; the start, end and validation dates are passed as they come.
    // CodiCedent and CodiDovrel come from the context and not from the editor's values, so each
    // full save writes them again.
    return tDades_.setValors({
        {"DataInicial", v.DataInicial},
        {"DataFinal", v.DataFinal},
        {"DataValidacio", v.DataValidacio},
        {"Tipus", v.Tipus},
        {"Corretatge", marca(v.Corretatge)},
        {"ComisioSubAgent", marca(v.ComisioSubAgent)},
        {"EsLiquida", marca(v.EsLiquida)},
        {"Anulat", marca(v.Anulat)},
        {"CalFerSuplements", marca(v.CalFerSuplements)},
        {"CanviSigne", marca(v.CanviSigne)},
        {"TipusBorder", v.TipusBorder},
        {"TipusComunicacio", v.TipusComunicacio},
        {"ImportTotal", v.ImportTotal.variant()},
        {"ImportTotalSuma", marca(v.ImportTotalSuma)},
        {"TipusAcumulacio", v.TipusAcumulacio},
        {"SumaAssegurada", v.SumaAssegurada.variant()},
        {"SumaAsseguradaSuma", marca(v.SumaAsseguradaSuma)},
        {"FormaPagament", v.FormaPagament},
        {"TipusLiquidacio", v.TipusLiquidacio},
        {"ImportCarrecContracte", v.ImportCarrecContracte.variant()},
        {"Concepte", v.Concepte},
        {"Referencia", v.Referencia},
        {"ConcepteCostos", v.ConcepteCostos},
        {"ReferenciaSinistre", v.ReferenciaSinistre},
        {"DataSinistre", DataOpcional(v.DataSinistre)},
        {"Observacions", v.Observacions},
        {"DataVencimentPagament", DataOpcional(v.DataVencimentPagament)},
        {"CodiCedent", ctx_.CodiCedent},
        {"CodiDovrel", ctx_.CodiDovrel},
        {"VeureDesglos", marca(v.VeureDesglos)},
    });
}

Result<> GravacioMoviment::tornaA(const QVariant& numMoviment)
{
    // After a rollback the row set holds what the database did not keep; after
    // a save, the movements as stored.
    if (!tDades_.requery()) return tDades_.failure();
    // No number to look for, or a set without rows, is no failure: there is just no movement to
    // stand on.
    if (numMoviment.isNull() || !tDades_.moveFirst()) return {};
    const qint64 num = numMoviment.toLongLong();
    // Compared as whole numbers, so the type in which the variant holds the column does not
    // matter.
    tDades_.cerca(
        [num](const RowSet::Registre& r) { return r.valor("NumMoviment").toLongLong() == num; });
    return {};
}
