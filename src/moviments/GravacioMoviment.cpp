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

QString textData(const QDate& d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy") : QStringLiteral("__/__/____");
}

} // namespace

QVariant DataOpcional(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

GravacioMoviment::GravacioMoviment(Sessio& s, RowSet& tDades, ContexteMoviment contexte)
    : s_(s)
    , tDades_(tDades)
    , ctx_(std::move(contexte))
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

EstatMoviment GravacioMoviment::estatInicial(const EntradaMoviment& e) const
{
    EstatMoviment estat;
    estat.TipusTreball = ctx_.TipusTreball;
    estat.entrada = e;
    if (ctx_.TipusTreball != 1 && tDades_.teFila()) {
        estat.NumMoviment = tDades_.valor("NumMoviment");
        estat.idMEC = tDades_.valor("idMEC");
    }
    return estat;
}

EstatMoviment GravacioMoviment::grava(const EntradaMoviment& e)
{
    const EstatMoviment estat = estatInicial(e);
    // Movements are part of the contract file: the right of the contracts.
    if (!s_.comprovaEscriure(Area::Gestio)) return estat;
    if (!ComprovaDataSinistre(e, s_.dialegs)) return estat;
    if (ctx_.TipusTreball == 2 && !MovimentModificable(tDades_.valor("Modificable")))
        return gravaParcial(e);
    std::optional<Pla> pla = planeja(e);
    if (!pla) return estat;
    return escriuPla(*pla, estat);
}

// Everything that is asked or read before the save's transaction: the checks,
// the split and its question, whether the breakdown is built, the placement
// and the counters' numbers. nullopt when the save stops there.
std::optional<GravacioMoviment::Pla> GravacioMoviment::planeja(const EntradaMoviment& e)
{
    const std::optional<ValorsMoviment> v = ComprovaMoviment(e, s_.connexio(), s_.dialegs);
    if (!v) return std::nullopt;
    Pla pla;
    if (ctx_.TipusTreball == 1) {
        std::optional<QList<Moviment>> moviments = divideix(e, *v);
        if (!moviments) return std::nullopt;
        pla.moviments = std::move(*moviments);
    } else {
        pla.moviments = {{*v, e}};
    }
    pla.refes = decideixRefer(e, *v);
    if (!preparaDesglos(pla) || !reservaNumeros(pla)) return std::nullopt;
    return pla;
}

EstatMoviment GravacioMoviment::escriuPla(Pla& pla, EstatMoviment estat)
{
    Dialegs& d = s_.dialegs;
    const QVariant abans = tDades_.teFila() ? tDades_.valor("NumMoviment") : QVariant();
    const Result<Numeros> escrit = escriu(pla);
    if (!escrit) {
        d.missatge(escrit.failure().message());
        tornaA(abans);
        return estat;
    }
    tornaA(escrit->NumMoviment);
    if (!pla.senseLinia.isEmpty())
        d.missatge(AvisFilesSenseLinia(pla.senseLinia), Dialegs::Icona::Exclamacio);
    estat.desat = true;
    estat.TipusTreball = 2;
    estat.NumMoviment = escrit->NumMoviment;
    estat.idMEC = escrit->idMEC;
    estat.entrada = pla.moviments.last().entrada;
    estat.cmbBorrarAux = estat.entrada.VeureDesglos;
    estat.cmbAfegirAux = !estat.entrada.VeureDesglos;
    return estat;
}

// A movement already in a finalised bordereau or settlement, or claimed: only
// what carries no economic meaning, straight into its row, without history.
EstatMoviment GravacioMoviment::gravaParcial(const EntradaMoviment& e)
{
    EstatMoviment estat = estatInicial(e);
    QStringList camps;
    QVariantList valors;
    if (!ValorLogic(tDades_.valor("Liquidat"))) {
        camps << "TipusLiquidacio";
        valors << e.TipusLiquidacio;
    }
    camps << "SumaAsseguradaSuma"
          << "ImportTotalSuma"
          << "CalFerSuplements"
          << "Referencia"
          << "ConcepteCostos"
          << "Observacions"
          << "ReferenciaSinistre"
          << "DataSinistre";
    valors << marca(e.SumaAsseguradaSuma) << marca(e.ImportTotalSuma) << marca(e.CalFerSuplements)
           << e.Referencia << e.ConcepteCostos << e.Observacions << e.ReferenciaSinistre
           << DataOpcional(DataBuida(e.DataSinistre) ? QDate() : LlegeixData(e.DataSinistre));
    valors << tDades_.valor("Codi") << tDades_.valor("NumMoviment");
    Connexio& c = tDades_.connexio();
    if (!c.executaOk("UPDATE MovimentsEconomics SET " + camps.join(" = ?, ") +
                         " = ? WHERE Codi = ? AND NumMoviment = ?",
                     valors)) {
        s_.dialegs.missatge(c.lastFailure().message());
        return estat;
    }
    tDades_.resincronitza();
    estat.desat = true;
    return estat;
}

std::optional<QList<GravacioMoviment::Moviment>>
GravacioMoviment::divideix(const EntradaMoviment& e, const ValorsMoviment& v)
{
    Dialegs& d = s_.dialegs;
    Divisio div = DivideixPerPeriodes(e.FormaPagament, v.DataInicial, v.DataFinal);
    if (!div.multiple) {
        d.error(MissatgeNoMultiple(div, e.FormaPagament));
        return std::nullopt;
    }
    if (div.moviments > 1 && !d.pregunta(PreguntaDivisio(div))) div.moviments = 1;
    const int n = div.moviments;
    if (n == 1) return QList<Moviment>{{v, e}};
    return CalculaImport(d, [&] {
        QList<Moviment> out;
        for (int j = 1; j <= n; ++j) {
            Moviment m{v, e};
            const Periode p = PeriodeMoviment(div, j, v.DataInicial, v.DataFinal);
            m.valors.DataInicial = p.inici;
            m.valors.DataFinal = p.fi;
            m.valors.ImportTotal = PartImport(v.ImportTotal, j, n);
            m.valors.ImportCarrecContracte = PartImport(v.ImportCarrecContracte, j, n);
            m.entrada.DataInicial = textData(p.inici);
            m.entrada.DataFinal = textData(p.fi);
            m.entrada.Concepte = ConcepteMoviment(e.Concepte, j, n);
            // The first movement shows its amounts as worked out, the others
            // as the amount boxes show amounts, a zero part "0,00 €": a blank
            // box would be refused by the next save.
            const auto text = [j](const Import& i) {
                return j == 1 ? i.text() : i.formata(FormatEuros);
            };
            m.entrada.ImportTotal = text(m.valors.ImportTotal);
            m.entrada.ImportCarrecContracte = text(m.valors.ImportCarrecContracte);
            if (j > 1) {
                // The due date and the sum insured count once, on the first.
                m.valors.DataVencimentPagament = QDate();
                m.entrada.DataVencimentPagament = textData(QDate());
                m.entrada.SumaAsseguradaSuma = false;
            }
            out << m;
        }
        return out;
    });
}

bool GravacioMoviment::decideixRefer(const EntradaMoviment& e, const ValorsMoviment& v)
{
    if (ctx_.TipusTreball != 2 || !e.VeureDesglos) return true;
    const std::optional<Import> desat = Import::deValor(tDades_.valor("ImportCarrecContracte"));
    if (desat && *desat == v.ImportCarrecContracte) return false;
    return s_.dialegs.missatge(PreguntaRecalcula(), Dialegs::Icona::Pregunta,
                               Dialegs::Si | Dialegs::No, Dialegs::No) == Dialegs::Si;
}

bool GravacioMoviment::preparaDesglos(Pla& pla)
{
    if (!pla.refes) return true;
    Result<ColocacioDesglos> colocacio = LlegeixColocacio(s_.connexio(), ctx_.CodiContracte, {});
    if (!colocacio) {
        s_.dialegs.missatge(colocacio.failure().message());
        return false;
    }
    // Every share divides by the placed percentage.
    if (!colocacio->linies.isEmpty() && ctx_.Colocat == 0) {
        s_.dialegs.error(MissatgeSenseColocat());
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
    Dialegs& d = s_.dialegs;
    const int n = int(pla.moviments.size());
    if (ctx_.TipusTreball == 1) {
        const int id = BlocComptador(c, d, comptadors::idMEC, n);
        if (id < 0) return false;
        pla.idMEC = BlocNumeros(id, n);
    }
    if (!pla.refes) return true;
    int noves = n * int(pla.colocacio.linies.size());
    if (ctx_.TipusTreball != 1) {
        MovimentDesglos m;
        m.Codi = ctx_.CodiContracte;
        m.NumMoviment = tDades_.valor("NumMoviment").toInt();
        const Result<int> r = FilesNovesDesglos(c, m, pla.colocacio);
        if (!r) {
            d.missatge(r.failure().message());
            return false;
        }
        noves = *r;
    }
    if (noves == 0) return true;
    const int id = BlocComptador(c, d, comptadors::idMED, noves);
    if (id < 0) return false;
    pla.idMED = BlocNumeros(id, noves);
    return true;
}

Result<GravacioMoviment::Numeros> GravacioMoviment::escriu(Pla& pla)
{
    Connexio& c = tDades_.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    int numMoviment = 0;
    if (ctx_.TipusTreball == 1) {
        const QVariant darrer = c.valor(
            "SELECT MAX(NumMoviment) FROM MovimentsEconomics WHERE Codi = ?", {ctx_.CodiContracte});
        if (!c.lastFailure().text().isEmpty()) return c.lastFailure();
        numMoviment = darrer.toInt();
    }
    Numeros darrer;
    for (const Moviment& m : std::as_const(pla.moviments)) {
        Result<Numeros> escrit = escriuMoviment(m, pla, numMoviment);
        if (!escrit) return escrit;
        darrer = escrit.value();
        if (escrivint_) escrivint_(m.entrada, darrer.NumMoviment, darrer.idMEC);
    }
    if (!tx.confirma()) return c.lastFailure();
    return darrer;
}

Result<GravacioMoviment::Numeros> GravacioMoviment::escriuMoviment(const Moviment& m, Pla& pla,
                                                                   int& numMoviment)
{
    if (ctx_.TipusTreball == 1) {
        if (!AfegeixRegistre(tDades_, s_.dialegs))
            return Failure(QStringLiteral("No se ha podido añadir el movimiento"));
        tDades_.setValor("Codi", ctx_.CodiContracte);
        tDades_.setValor("NumMoviment", ++numMoviment);
        tDades_.setValor("idMEC", pla.idMEC.pren());
        tDades_.setValor("DataAlta", s_.rellotge.avui());
        tDades_.setValor("DataReclamacio", QVariant());
        tDades_.setValor("Modificable", 1);
        for (const char* camp : {"Cobrat", "Pagat", "Liquidat", "DuplicatEn"})
            tDades_.setValor(camp, 0);
    }
    escriuCamps(m);
    if (Result<> r = GravaAmbHistoric(s_, tDades_, "MovimentsEconomics", true); !r)
        return r.failure();
    const Numeros numeros{tDades_.valor("NumMoviment"), tDades_.valor("idMEC")};
    if (!pla.refes) return numeros;
    MovimentDesglos desglos;
    desglos.Codi = ctx_.CodiContracte;
    desglos.NumMoviment = numeros.NumMoviment.toInt();
    desglos.ImportCarrecContracte = m.valors.ImportCarrecContracte;
    desglos.Colocat = ctx_.Colocat;
    desglos.Corretatge = m.entrada.Corretatge;
    desglos.ComisioSubAgent = m.entrada.ComisioSubAgent;
    const Result<FetDesglos> fet = ConstrueixDesglos(s_, desglos, pla.colocacio, pla.idMED);
    if (!fet) return fet.failure();
    pla.senseLinia << fet->senseLinia;
    return numeros;
}

void GravacioMoviment::escriuCamps(const Moviment& m)
{
    const ValorsMoviment& v = m.valors;
    const EntradaMoviment& e = m.entrada;
    const QList<std::pair<const char*, QVariant>> camps{
        {"DataInicial", v.DataInicial},
        {"DataFinal", v.DataFinal},
        {"DataValidacio", v.DataValidacio},
        {"Tipus", e.Tipus.trimmed()},
        {"Corretatge", marca(e.Corretatge)},
        {"ComisioSubAgent", marca(e.ComisioSubAgent)},
        {"EsLiquida", marca(e.EsLiquida)},
        {"Anulat", marca(e.Anulat)},
        {"CalFerSuplements", marca(e.CalFerSuplements)},
        {"CanviSigne", marca(e.CanviSigne.value_or(false))},
        {"TipusBorder", e.TipusBorder},
        {"TipusComunicacio", e.TipusComunicacio},
        {"ImportTotal", v.ImportTotal.variant()},
        {"ImportTotalSuma", marca(e.ImportTotalSuma)},
        {"TipusAcumulacio", e.TipusAcumulacio},
        {"SumaAssegurada", v.SumaAssegurada.variant()},
        {"SumaAsseguradaSuma", marca(e.SumaAsseguradaSuma)},
        {"FormaPagament", e.FormaPagament},
        {"TipusLiquidacio", e.TipusLiquidacio},
        {"ImportCarrecContracte", v.ImportCarrecContracte.variant()},
        {"Concepte", e.Concepte},
        {"Referencia", e.Referencia},
        {"ConcepteCostos", e.ConcepteCostos},
        {"ReferenciaSinistre", e.ReferenciaSinistre},
        {"DataSinistre", DataOpcional(v.DataSinistre)},
        {"Observacions", e.Observacions},
        {"DataVencimentPagament", DataOpcional(v.DataVencimentPagament)},
        {"CodiCedent", ctx_.CodiCedent},
        {"CodiDovrel", ctx_.CodiDovrel},
        {"VeureDesglos", marca(e.VeureDesglos)},
    };
    for (const auto& [camp, valor] : camps)
        tDades_.setValor(camp, valor);
}

void GravacioMoviment::tornaA(const QVariant& numMoviment)
{
    // After a rollback the row set holds what the database did not keep; after
    // a save, the movements as stored.
    tDades_.requery();
    if (numMoviment.isNull() || !tDades_.moveFirst()) return;
    const qint64 num = numMoviment.toLongLong();
    tDades_.cerca(
        [num](const RowSet::Registre& r) { return r.valor("NumMoviment").toLongLong() == num; });
}
