/*
 * Checks what was typed for a placement line of a contract and stores it. RevisaColocacio comes
 * first: it gathers the refusals and looks up the companies of a new line, and DesaColocacio takes
 * their names from its result. The share is held against the contract's order twice, first with
 * the maximum the caller passes and then, inside the saving transaction, with what the database
 * holds. The last three characters of the contract code choose the extra columns to check and
 * write.
 */
#include "Colocacio.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"

#include <QSqlRecord>

namespace {

// ColumnesDelTipus returns one of these four objects by reference, and its callers tell the groups
// apart by address, not by content. A copy of a list would match none of them.
const QStringList Facultatiu{"ComisioGestio", "EngineeringFees", "CobraEngineeringFees"};
const QStringList ExcessDanys{"CorretatgeMinim", "CorretatgeMaxim"};
const QStringList Proporcional{"CorretatgeMinim", "CorretatgeMaxim", "BeneficiMinim",
                               "BeneficiMaxim"};
const QStringList Cap;

const QString MissatgeSuperaOrdre = QStringLiteral("Con esta colocación se superaría el orden");

// A rate of a line: a number from 0 to 100.
std::optional<double> taxa(const QString& text)
{
    return NumeroDelTipus(text.trimmed(), Percentatge + SenseMissatge);
}

// A profit amount: any amount a store keeps.
std::optional<Import> benefici(const QString& text)
{
    return Import::llegeix(text.trimmed());
}

// Equal shares as they show, in ten-thousandths; -1 beyond what that holds.
int comparaPercentatges(double a, double b)
{
    // A typed share and the result of a subtraction can differ in their last binary digits;
    // rounding first makes 33.33333 and 33.33334 equal at 33.3333. When a value does not fit, the
    // raw doubles decide, and equal ones give -1 so that they do not count as over.
    try {
        const Import x = ArrodoneixQuatreDecimals(a);
        const Import y = ArrodoneixQuatreDecimals(b);
        return x < y ? -1 : x == y ? 0 : 1;
    } catch (const ErrorImport&) {
        return a <= b ? -1 : 1;
    }
}

// A failed query gives a failure, which ends the review; a code with no company of that type gives
// an empty optional, which the caller turns into a refusal.
Result<std::optional<CompanyiaColocacio>> companyia(Connexio& c, const QString& codi,
                                                    const char* tipus)
{
    const Result<std::optional<QSqlRecord>> fila =
        c.primera("SELECT NomBreu, Pais FROM Companyies WHERE CodiCompanyia = ? AND TipusCia = ?",
                  {codi, QString::fromLatin1(tipus)});
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<CompanyiaColocacio>();
    return std::optional(
        CompanyiaColocacio{(*fila)->value(0).toString(), (*fila)->value(1).toString()});
}

Result<bool> liniaExisteix(Connexio& c, const ClauColocacio& clau)
{
    const Result<std::optional<QVariant>> fila =
        c.cerca("SELECT 1 FROM ColocacioComu WHERE Codi = ?"
                " AND CodiReasseguradora = ? AND CodiDovrel = ?",
                {clau.Codi, clau.CodiReasseguradora, clau.CodiDovrel});
    if (!fila) return fila.failure();
    return fila->has_value();
}

using Valors = QList<QPair<QString, QVariant>>;

// One check: its message joins the list when the value fails it, about the
// field of the box at fault.
void comprova(Refusals& errors, bool correcte, const char* missatge, const char* camp)
{
    if (!correcte) errors.add(QString::fromUtf8(missatge), camp);
}

// The tests are chained so that a share gets one message at most. Zero needs its own, as taxa
// accepts it.
void revisaPercentatge(Refusals& errors, const QString& text, double maxima)
{
    const std::optional<double> pct = taxa(text);
    if (!pct)
        errors.add("Valor de colocación incorrecto", "Percentatge");
    else if (*pct == 0)
        errors.add("El porcentaje de colocación no puede ser cero", "Percentatge");
    else if (SuperaOrdre(*pct, maxima))
        errors.add(MissatgeSuperaOrdre, "Percentatge");
}

// Only the boxes of the contract's own type are checked, so what is left in the others cannot
// refuse the line. A proportional contract passes the brokerage checks and then the profit ones.
void revisaTipus(Refusals& errors, const QString& tipus, const EntradaColocacio& e)
{
    const QStringList& columnes = ColumnesDelTipus(tipus);
    if (&columnes == &Facultatiu) {
        comprova(errors, bool(taxa(e.ComisioGestio)), "Comisión de gestión incorrecat",
                 "ComisioGestio");
        comprova(errors, bool(taxa(e.EngineeringFees)), "Valor de enginneering fees incorrecto",
                 "EngineeringFees");
        return;
    }
    if (columnes.isEmpty()) return;
    comprova(errors, bool(taxa(e.CorretatgeMinim)), "Corretaje mínimo incorrecto",
             "CorretatgeMinim");
    comprova(errors, bool(taxa(e.CorretatgeMaxim)), "Corretaje máximo incorrecto",
             "CorretatgeMaxim");
    if (&columnes != &Proporcional) return;
    comprova(errors, bool(benefici(e.BeneficiMinim)), "Beneficio del corretaje mínimo incorrecto",
             "BeneficiMinim");
    comprova(errors, bool(benefici(e.BeneficiMaxim)), "Beneficio del Corretaje máximo incorrecto",
             "BeneficiMaxim");
}

QVariant numero(const std::optional<double>& x)
{
    return x ? QVariant(*x) : QVariant();
}

QVariant import(const std::optional<Import>& x)
{
    return x ? x->variant() : QVariant();
}

// The values of the columns only lines of the type have.
Valors valorsDelTipus(const QString& tipus, const EntradaColocacio& e)
{
    // The branches mirror those of revisaTipus, so that what is written here was checked there;
    // the two have to change together.
    const QStringList& columnes = ColumnesDelTipus(tipus);
    if (&columnes == &Facultatiu)
        return {{"ComisioGestio", numero(taxa(e.ComisioGestio))},
                {"EngineeringFees", numero(taxa(e.EngineeringFees))},
                {"CobraEngineeringFees", e.CobraEngineeringFees ? 1 : 0}};
    if (columnes.isEmpty()) return {};
    Valors valors{{"CorretatgeMinim", numero(taxa(e.CorretatgeMinim))},
                  {"CorretatgeMaxim", numero(taxa(e.CorretatgeMaxim))}};
    if (&columnes == &Proporcional)
        valors += {{"BeneficiMinim", import(benefici(e.BeneficiMinim))},
                   {"BeneficiMaxim", import(benefici(e.BeneficiMaxim))}};
    return valors;
}

// Whether the share would take the contract's placement beyond its order as
// stored now, counting the other lines as they are: the editor's free share
// was worked out when it opened, and another user may have placed since. On
// PostgreSQL the contract stays locked until the save's transaction ends, so
// that two saves of its lines take turns; SQLite's transaction holds the
// whole file already.
Result<bool> superaOrdreDesat(Connexio& c, const ClauColocacio& clau, double percentatge)
{
    const QString bloqueja = c.motor() == Motor::PostgreSQL ? " FOR UPDATE" : "";
    // Read before the sum, because this statement takes the lock: at PostgreSQL's default
    // isolation the sum then includes what another save committed while this one waited. A missing
    // contract or an empty order counts as 0 and leaves no room.
    const Result<std::optional<QVariant>> ordre =
        c.cerca("SELECT COALESCE(Ordre, 0) FROM CapcaComu WHERE Codi = ?" + bloqueja, {clau.Codi});
    if (!ordre) return ordre.failure();
    // The line itself is left out, since its stored share is about to be replaced. Without other
    // lines Sum gives null, which reads as 0.
    const Result<std::optional<QVariant>> altres =
        c.cerca("SELECT Sum(COALESCE(Percentatge, 0)) FROM ColocacioComu"
                " WHERE Codi = ? AND NOT (CodiReasseguradora = ? AND CodiDovrel = ?)",
                {clau.Codi, clau.CodiReasseguradora, clau.CodiDovrel});
    if (!altres) return altres.failure();
    const double lliure =
        ColocacioLliure(ordre->value_or(0).toDouble(), altres->value_or(0).toDouble());
    return SuperaOrdre(percentatge, lliure);
}

} // namespace

QString TipusContracte(const QString& codiContracte)
{
    return codiContracte.right(3);
}

// The comparison is case-sensitive. A type not listed gets the empty list, which means no extra
// columns and is not an error.
const QStringList& ColumnesDelTipus(const QString& tipus)
{
    if (tipus == "FQS" || tipus == "FAY") return Facultatiu;
    if (tipus == "FXL" || tipus == "CXL") return ExcessDanys;
    if (tipus == "CQS" || tipus == "CSP" || tipus == "CSL") return Proporcional;
    return Cap;
}

Result<double> PercentatgeColocat(Connexio& c, const QString& codiContracte)
{
    const Result<std::optional<QVariant>> colocat = c.cerca(
        "SELECT Sum(COALESCE(Percentatge, 0)) FROM ColocacioComu WHERE Codi = ?", {codiContracte});
    if (!colocat) return colocat.failure();
    return colocat->value_or(0).toDouble();
}

// With an order of 100 and 90 placed, 30 of it by the line being edited, that line may take 100 -
// 90 + 30 = 40. The result is negative when more is placed than ordered.
double ColocacioLliure(double ordre, double colocat, double propi)
{
    return ordre - colocat + propi;
}

bool PotCanviarColocacio(bool teMoviments)
{
    return !teMoviments;
}

// Reaching the maximum is allowed: with 33.3333 free, a share of 33.3333 passes and 33.3334 is
// refused.
bool SuperaOrdre(double percentatge, double colocacioMaxima)
{
    return comparaPercentatges(percentatge, colocacioMaxima) > 0;
}

// Wrong input goes into r.errors and the review carries on, so the messages come together; a
// failure is returned only when a query fails.
Result<RevisioColocacio> RevisaColocacio(Connexio& c, const QString& codiContracte,
                                         const EntradaColocacio& e, bool nova,
                                         double colocacioMaxima)
{
    RevisioColocacio r;
    Refusals& errors = r.errors;
    const bool ambReas = !e.CodiReasseguradora.trimmed().isEmpty();
    const bool ambDovrel = !e.CodiDovrel.trimmed().isEmpty();
    // The codes are part of the line's key, so they are looked up only while it is new. For an
    // existing line the result carries no companies.
    if (nova) {
        comprova(errors, ambReas || ambDovrel,
                 "Es obligatorio indicar la reaseguradora o el R.I. Dovrel (Proveedor)",
                 "CodiReasseguradora");
        if (ambReas) {
            auto trobada = companyia(c, e.CodiReasseguradora, "R");
            if (!trobada) return trobada.failure();
            r.reasseguradora = *trobada;
            comprova(errors, r.reasseguradora.has_value(),
                     "Código de compañía reaseguradora incorrecto", "CodiReasseguradora");
        }
    }
    comprova(errors, bool(taxa(e.ComisioReasseguradora)),
             "Comisión/Corretaje de la reaseguradora incorrecta", "ComisioReasseguradora");
    if (nova && ambDovrel) {
        auto trobada = companyia(c, e.CodiDovrel, "B");
        if (!trobada) return trobada.failure();
        r.dovrel = *trobada;
        comprova(errors, r.dovrel.has_value(), "Código de compañía dovrel incorrecto",
                 "CodiDovrel");
    }
    if (ambDovrel) {
        comprova(errors, bool(taxa(e.ComisioDovrel)), "Comisión del dovrel incorrecta",
                 "ComisioDovrel");
    } else {
        // Blank or zero: no commission; anything else, a number or not, is refused.
        const QString text = e.ComisioDovrel.trimmed();
        const std::optional<double> x = LlegeixNumero(text);
        comprova(errors, text.isEmpty() || (x && *x == 0),
                 "No puede haber comisión de dovrel si no hay dovrel", "ComisioDovrel");
    }
    revisaPercentatge(errors, e.Percentatge, colocacioMaxima);
    comprova(errors, bool(taxa(e.ComisioCedent)), "Comisión cedente incorrecta", "ComisioCedent");
    comprova(errors, bool(taxa(e.ComisioDovrelCedent)), "Corretaje dovrel cedente incorrecto",
             "ComisioDovrelCedent");
    // Asked only when nothing has been refused so far, so the key is made of companies that were
    // found. The refusals of revisaTipus come later.
    if (nova && errors.isEmpty()) {
        const Result<bool> existeix =
            liniaExisteix(c, {codiContracte, e.CodiReasseguradora, e.CodiDovrel});
        if (!existeix) return existeix.failure();
        comprova(errors, !*existeix,
                 "Esta reaseguradora con este dovrel ya estan asignados a este contrato",
                 "CodiReasseguradora");
    }
    revisaTipus(errors, TipusContracte(codiContracte), e);
    return r;
}

Result<> DesaColocacio(Sessio& s, RowSet& tDades, const QString& codiContracte, bool nova,
                       bool teMoviments, const EntradaColocacio& e, const RevisioColocacio& revisio)
{
    // The caller must have begun the row already: the row set is adding exactly when the line is
    // new, and it stands on a row.
    if (nova != (tDades.mode() == RowSet::Mode::Afegint) || !tDades.teFila())
        return Failure("No hay registro actual");
    // A refused line leaves no row begun behind it.
    const auto refusa = [&](const Failure& motiu) {
        if (nova) tDades.cancelUpdate();
        return motiu;
    };
    const std::optional<double> pct = taxa(e.Percentatge);
    if (!pct) return refusa(Failure("Valor de colocación incorrecto"));
    // 1 for a new line or a raised share, -1 for a lowered one, 0 for one equal at four decimals:
    // 25 stored and 25.00001 typed is no change. With movements only 0 passes, so the other fields
    // can still be edited.
    const int canvi = nova ? 1 : comparaPercentatges(*pct, tDades.valor("Percentatge").toDouble());
    if (canvi != 0 && !PotCanviarColocacio(teMoviments))
        return refusa(Failure(MissatgeColocacioAmbMoviments));
    Connexio& c = tDades.connexio();
    // Opened before the order is checked, because the lock taken there lasts only as long as the
    // transaction and has to cover the write too.
    Transaccio tx(c);
    if (!tx.ok()) return refusa(tx.failure());
    // A lowered or unchanged share is not held against the order, so a line can still be reduced
    // when the contract is already over it.
    if (canvi > 0) {
        const ClauColocacio clau{
            codiContracte,
            nova ? e.CodiReasseguradora : tDades.valorOriginal("CodiReasseguradora").toString(),
            nova ? e.CodiDovrel : tDades.valorOriginal("CodiDovrel").toString()};
        const Result<bool> supera = superaOrdreDesat(c, clau, *pct);
        if (!supera) return refusa(supera.failure());
        if (*supera) return refusa(Failure(MissatgeSuperaOrdre));
    }
    Valors valors;
    if (nova) {
        const CompanyiaColocacio reas = revisio.reasseguradora.value_or(CompanyiaColocacio{});
        const CompanyiaColocacio dovrel = revisio.dovrel.value_or(CompanyiaColocacio{});
        valors = {{"Codi", codiContracte},           {"CodiReasseguradora", e.CodiReasseguradora},
                  {"CodiDovrel", e.CodiDovrel},      {"NomReasseguradora", reas.NomBreu},
                  {"PaisReasseguradora", reas.Pais}, {"NomDovrel", dovrel.NomBreu},
                  {"PaisDovrel", dovrel.Pais}};
    }
    // The dovrel's commission is read with LlegeixNumero, not taxa, because without a dovrel its
    // box may be blank, which becomes a null value. With a dovrel, RevisaColocacio has checked the
    // range.
    valors += {{"ContacteReasseguradora", e.ContacteReasseguradora},
               {"ReferenciaReasseguradora", e.ReferenciaReasseguradora},
               {"ContacteDovrel", e.ContacteDovrel},
               {"ReferenciaDovrel", e.ReferenciaDovrel},
               {"ComisioDovrel", numero(LlegeixNumero(e.ComisioDovrel.trimmed()))},
               {"Percentatge", *pct},
               {"Observacions", e.Observacions},
               {"ComisioReasseguradora", numero(taxa(e.ComisioReasseguradora))},
               {"ComisioCedent", numero(taxa(e.ComisioCedent))},
               {"ComisioDovrelCedent", numero(taxa(e.ComisioDovrelCedent))}};
    valors += valorsDelTipus(TipusContracte(codiContracte), e);
    // True is stored as -1 here but as 1 in CobraEngineeringFees, so a reader cannot compare both
    // with the same value.
    valors += {{"TeSubAgents", e.TeSubAgents ? -1 : 0}};
    // Cancelled in both modes, unlike in refusa, since values have been sent to the row by now.
    if (Result<> escrit = tDades.setValors(valors); !escrit) {
        tDades.cancelUpdate();
        return escrit.failure();
    }
    if (Result<> desat = GravaAmbHistoric(s, tDades, "ColocacioComu", true); !desat) return desat;
    const Result<> fet = tx.confirma();
    if (!fet) (void)tDades.requery(); // the row set holds as saved a line that is not stored
    return fet;
}
