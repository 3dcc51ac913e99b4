/*
 * Checks, numbers and stores settlements as entries of MovimentsFinancers. ComprovaLiquidacio
 * turns typed text into values or refusals; DesaLiquidacio lays those values out by column and
 * DesaApunt writes them, with a new number when one is due. A row is known by its bank and its
 * number together. The rest tells whether an entry is still open: obert() holds the rule, applied
 * both to a loaded row set and to the row as the database has it now, the latter before lines are
 * deleted.
 */
#include "settlements/CapcaLiquidacio.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "masters/Mestres.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"

namespace {

// Rows whose TipusCia is null stay out too, since in SQL null <> 'S' is not true. The Where must
// be there, as NomesOberts is joined to it with And.
const QString SenseSubAgents =
    QStringLiteral("Select * from MovimentsFinancers Where TipusCia<>'S'");
const QString NomesOberts = QStringLiteral(" And Finalitzat=0");

// Open means not finalised and with nothing in Traspassat: null and blanks count as nothing, other
// text closes the entry.
bool obert(const QVariant& finalitzat, const QVariant& traspassat)
{
    return !ValorLogic(finalitzat) && traspassat.toString().trimmed().isEmpty();
}

} // namespace

Result<std::optional<BancApunt>> BancDeCodi(Connexio& c, const QString& text)
{
    // A text that is no number and a code with no bank both give an empty value, while a failed
    // query is a failure, so the caller can tell a wrong code from a database it could not read.
    const std::optional<qint32> codi = CodiNumeric(text);
    if (!codi) return std::optional<BancApunt>();
    const Result<std::optional<QVariant>> nom =
        c.cerca("Select Nom From Bancs Where Codi = ?", {*codi});
    if (!nom) return nom.failure();
    if (!*nom) return std::optional<BancApunt>();
    return std::optional<BancApunt>(BancApunt{*codi, (*nom)->toString()});
}

std::optional<Import> LlegeixReal(const QString& text)
{
    return Import::llegeix(text);
}

Sentencia ConsultaLiquidacions(bool modificables)
{
    return {SenseSubAgents + (modificables ? NomesOberts : QString()), {}};
}

QString FiltreLlistaLiquidacions(bool modificables)
{
    return modificables ? NomesOberts : QString();
}

ValorsLiquidacio NovaLiquidacio(const QDate& avui)
{
    ValorsLiquidacio v;
    v.DataApunt = avui;
    v.TipusLiquidacio = Standard;
    return v;
}

Result<ValorsLiquidacio> ComprovaLiquidacio(Connexio& c, const EntradaLiquidacio& e)
{
    ValorsLiquidacio v;
    v.CodiCia = e.CodiCia;
    v.Observacions = e.Observacions;
    v.TipusLiquidacio = e.TipusLiquidacio;
    // Wrong fields are gathered so that they are reported together; a failed query returns at
    // once.
    Refusals errors;
    const Result<std::optional<BancApunt>> banc = BancDeCodi(c, e.CodiBanc);
    if (!banc) return banc.failure();
    if (!*banc) errors.add(MissatgeBancIncorrecte, "CodiBanc");
    // The order must follow ErrorsReals and CampsReals, as the same index picks the total, its
    // message and its field.
    const std::pair<const QString*, Import*> totals[] = {{&e.ImportApunt, &v.ImportApunt},
                                                         {&e.RetencioApunt, &v.RetencioApunt},
                                                         {&e.CorretatgeApunt, &v.CorretatgeApunt}};
    for (int i = 0; i < 3; ++i) {
        if (const auto import = LlegeixReal(*totals[i].first))
            *totals[i].second = *import;
        else
            errors.add(ErrorsReals[i], CampsReals[i]);
    }
    // Companies that cannot be read are not a code that does not exist.
    const Result<std::optional<QSqlRecord>> cia = c.primera(
        "Select CodiCompanyia, Nombreu, TipusCia From Companyies Where CodiCompanyia = ?",
        {e.CodiCia});
    if (!cia) return cia.failure();
    if (*cia) {
        v.NomCia = (*cia)->value(1).toString();
        v.TipusCia = (*cia)->value(2).toString();
    } else {
        errors.add("Código de compañía incorrecto", "CodiCia");
    }
    v.DataApunt = LlegeixData(e.DataApunt);
    if (!v.DataApunt.isValid()) errors.add("Fecha de apunte incorrecta", "DataApunt");
    if (!errors.isEmpty()) return errors.failure();
    if (Result<> tipus = ComprovaTipusLiquidacio(v.TipusCia, e.TipusLiquidacio); !tipus)
        return tipus.failure();
    // The bank is present here: without one an error was added and the function has already
    // returned.
    v.CodiBanc = (*banc)->codi;
    v.NomBanc = (*banc)->nom;
    return v;
}

Result<> ComprovaTipusLiquidacio(const QString& tipusCia, int tipusLiquidacio)
{
    // R and B are the reinsurer side; another type, an empty one included, is the ceding side. So
    // R with CompteCorrentCedent is refused, R with CompteCorrentReasseguradora passes, and a
    // settlement type that is neither of the two passes for either side.
    const bool reasseguradora = tipusCia == QLatin1String("R") || tipusCia == QLatin1String("B");
    if (reasseguradora && tipusLiquidacio == CompteCorrentCedent)
        return Failure::refusos({QStringLiteral("En este tipo de liquidación no se permite "
                                                "liquidar una comapañía reaseguradora (o R.I. "
                                                "Dovrel Proveedor)")},
                                "TipusLiquidacio");
    if (!reasseguradora && tipusLiquidacio == CompteCorrentReasseguradora)
        return Failure::refusos({QStringLiteral("En este tipo de liquidación no se permite "
                                                "liquidar una comapañía cedente (o R.I. Dovrel - "
                                                "Productor)")},
                                "TipusLiquidacio");
    return {};
}

// Numbers run within a bank, so two banks may both have an entry 7.
Result<qint64> SeguentApunt(Connexio& c, const QVariant& codiBanc)
{
    return SeguentNumero(c, "Select Max(NumApunt) As Valor From MovimentsFinancers Where CodiBanc = ?",
                         {codiBanc});
}

Result<> DesaLiquidacio(Sessio& s, RowSet& rs, const ValorsLiquidacio& v)
{
    return DesaApunt(s, rs, v.CodiBanc,
                     {{"DataApunt", v.DataApunt},
                      {"CodiBanc", v.CodiBanc},
                      {"NomBanc", v.NomBanc},
                      {"ImportApunt", v.ImportApunt.variant()},
                      {"RetencioApunt", v.RetencioApunt.variant()},
                      {"CorretatgeApunt", v.CorretatgeApunt.variant()},
                      {"Observacions", v.Observacions},
                      {"TipusCia", v.TipusCia},
                      {"CodiCia", v.CodiCia},
                      {"NomCia", v.NomCia},
                      {"TipusLiquidacio", v.TipusLiquidacio}});
}

Result<> DesaApunt(Sessio& s, RowSet& rs, qint64 codiBanc,
                   const QList<QPair<QString, QVariant>>& valors)
{
    const bool nova = rs.mode() == RowSet::Mode::Afegint;
    QList<QPair<QString, QVariant>> tots;
    if (nova) tots = {{"Finalitzat", 0}, {"Traspassat", QVariant()}};
    // A number belongs to its bank: entry 7 of bank 1 moved to bank 2 takes a number of bank 2,
    // while one that stays in bank 1 keeps its 7.
    if (nova || rs.valorOriginal("CodiBanc").toLongLong() != codiBanc) {
        const Result<qint64> numero = SeguentApunt(rs.connexio(), codiBanc);
        if (!numero) return SenseNumero(numero.failure());
        tots.append({"NumApunt", *numero});
    }
    tots += valors;
    if (Result<> escrit = rs.setValors(tots); !escrit) return escrit;
    return GravaAmbHistoric(s, rs, "MovimentsFinancers", false);
}

// Looks at valor() of Finalitzat alone, where LiquidacioOberta takes the original values and
// Traspassat too; the two can differ during an edit.
bool LiquidacioFinalitzada(const RowSet& rs)
{
    return ValorLogic(rs.valor("Finalitzat"));
}

bool LiquidacioOberta(const RowSet& rs)
{
    return obert(rs.valorOriginal("Finalitzat"), rs.valorOriginal("Traspassat"));
}

Result<bool> BloquejaApunt(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)
{
    // Reads the row anew instead of relying on a loaded one. The answer stays true up to the
    // caller's write only if the dialect's clause locks the row and a transaction holds that lock.
    const Result<std::optional<QSqlRecord>> apunt =
        c.primera("Select Finalitzat, Traspassat From MovimentsFinancers "
                  "Where CodiBanc = ? And NumApunt = ?" +
                      c.dialecte().BloquejaFiles(),
                  {codiBanc, numApunt});
    if (!apunt) return apunt.failure();
    // An entry that is no longer there is a conflict, not a closed entry.
    if (!*apunt) return Failure(RowSet::errorConflicte());
    return obert((*apunt)->value(0), (*apunt)->value(1));
}

Result<> ApuntObert(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)
{
    const Result<bool> oberta = BloquejaApunt(c, codiBanc, numApunt);
    if (!oberta) return oberta.failure();
    if (!*oberta) return Failure(MissatgeLiquidacioNoModificable);
    return {};
}

Result<> ApuntDeLiniesObert(Connexio& c, const QVariantList& clau)
{
    // The key starts with bank and number; on a shorter list value() gives a null, which matches
    // no row, so the check fails.
    return ApuntObert(c, clau.value(0), clau.value(1));
}

Result<> EsborraLiniesLiquidacio(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)
{
    // Checked first, so that the lines of a closed entry stay; the entry's own row is not deleted
    // here.
    if (Result<> oberta = ApuntObert(c, codiBanc, numApunt); !oberta) return oberta;
    return c.escriu("Delete From MovimentsFinancersDetall Where CodiBanc = ? And NumApunt = ?",
                    {codiBanc, numApunt});
}
