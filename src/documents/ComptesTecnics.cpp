/*
 * Builds the technical accounts of a bordereau from runs of lines and merges one document for
 * each. ComptesTecnicsBorder loads all the runs, groups neighbouring ones of the same intermediary
 * into an account, and gives each account its heading, totals, template and name code.
 * GeneraCuentasTecnicas merges only once the full list has been built, so a failed read or sum
 * leaves no document behind. No balance is carried over: the amounts come from the lines alone.
 */
#include "documents/ComptesTecnics.h"

#include "db/Connexio.h"
#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "documents/TiradesBorder.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

namespace {

// These are also the template file names, to which ".docx" is added, so the spelling must match
// the files: the second has no "s" before its 2.
const QString UnCompte = QStringLiteral("CuentasTecnicas");
const QString PerReasseguradora = QStringLiteral("CuentasTecnica2");

// Fourteen heading fields from capcalera, the four amounts from totals in their order, then the
// reinsurer's name and the Darrer mark.
const QStringList CampsComptes = {
    "NomReass",        "ContacteReass",  "AdrecaReass",  "CPReass",           "PoblacioReass",
    "ProvinciaReass",  "PaisReass",      "DataActual",   "NumBorder",         "NomNegoci",
    "NomNegociAngles", "NomRam",         "NomRamAngles", "NomCedent",         "TotalPrimes",
    "TotalComissions", "TotalSinistres", "SaldoFinal",   "NomReasseguradora", "Darrer"};

// A record's premiums and the reinsurer's commission on them, its claims and
// reserves net of their commission, and the balance, as the lines hold them.
Result<QStringList> totals(const QList<LiniaLlibreBorder>& linies)
{
    // A premium line of 1000 with 250 retained and a claim line of 300 with 50 retained give
    // premiums 1000, commissions 250, claims 250 and a balance of 1000 - 250 - 250 = 500. Any kind
    // other than "P" counts as a claim, net of its commission.
    return CalculaImport([&] {
        Import primes, comissions, sinistres;
        for (const LiniaLlibreBorder& l : linies) {
            if (l.TipusBorder == QLatin1String("P")) {
                primes += l.ImportBorder;
                comissions += l.RetencioReasseguradora;
            } else {
                sinistres += l.ImportBorder - l.RetencioReasseguradora;
            }
        }
        QStringList valors;
        // The order is that of the fields TotalPrimes, TotalComissions, TotalSinistres and
        // SaldoFinal.
        for (const Import i : {primes, comissions, sinistres, primes - comissions - sinistres})
            valors << i.formata(FormatImportDocument);
        return valors;
    });
}

// Fields 1 to 14, from the account's first run: its addressee (the
// intermediary when there is one, else the reinsurer), today, the
// bordereau's code, business, branch and cedent.
Result<QStringList> capcalera(Connexio& c, NomsCompanyies& noms, const BorderActual& border,
                              const TiradaBorder& t, const QDate& avui)
{
    const Result<AdrecaEnviament> a = DadesEnviament(
        c, t.CodiReasseguradora, t.ContacteReasseguradora, t.CodiDovrel, t.ContacteDovrel);
    if (!a) return a.failure();
    const Result<QString> cedent = noms.nom(t.CodiCedent);
    if (!cedent) return cedent.failure();
    return ValorsDestinatari(*a) +
           QStringList{FormataData(avui, FormatDataCurta),
                       border.CodiBordero,
                       DescripcioNegoci(t.Tipus, t.facultatiuObligatori),
                       DescripcioNegociAngles(t.Tipus, t.facultatiuObligatori),
                       t.NomRam,
                       t.NomRamAngles,
                       *cedent};
}

// Whether the account starting at the run lists the reinsurers of its
// intermediary.
bool perReasseguradora(const TiradaBorder& t)
{
    // Both codes are needed: a direct reinsurer or an intermediary's lines without one make a
    // single-record account.
    return !t.CodiDovrel.isEmpty() && !t.CodiReasseguradora.isEmpty();
}

// The end of the runs the account starting at `primera` covers: the runs
// of its intermediary when it lists them, else that run alone.
qsizetype fiCompte(const QList<TiradaBorder>& tirades, qsizetype primera)
{
    // The end is exclusive and always past `primera`, so the caller's loop moves on. Runs (D1,
    // none), (D1, R1), (D1, R2), (D2, R1) end at 1, 3 and 4. The loop compares the intermediary
    // alone, so it counts on the run without reinsurer coming ahead of that intermediary's others.
    qsizetype fi = primera + 1;
    if (perReasseguradora(tirades[primera]))
        while (fi < tirades.size() && tirades[fi].CodiDovrel == tirades[primera].CodiDovrel)
            ++fi;
    return fi;
}

Result<MergeData> registres(NomsCompanyies& noms, const QStringList& comuns,
                            const QList<TiradaBorder>& tirades, qsizetype primera, qsizetype fi)
{
    if (!perReasseguradora(tirades[primera])) {
        const Result<QStringList> t = totals(tirades[primera].linies);
        if (!t) return t.failure();
        // The two blanks stand for NomReasseguradora and Darrer, which a one-record account does
        // not use.
        return MergeData{CampsComptes, {comuns + *t + QStringList{QString(), QString()}}};
    }
    QList<QStringList> linies;
    for (qsizetype i = primera; i < fi; ++i) {
        const Result<QStringList> t = totals(tirades[i].linies);
        if (!t) return t.failure();
        const Result<QString> reasseguradora = noms.nom(tirades[i].CodiReasseguradora);
        if (!reasseguradora) return reasseguradora.failure();
        linies << *t + QStringList{*reasseguradora};
    }
    // The 5 is the number of fields each line brings, four totals and the reinsurer's name; with
    // the 14 shared ones and Darrer they fill the 20 of CampsComptes.
    return RegistresAmbDarrer(CampsComptes, comuns, linies, 5);
}

// The cedent, the intermediary when there is one (else the reinsurer), the
// type, the branch and the date.
Result<QString> codiCompte(NomsCompanyies& noms, const BorderActual& border, const TiradaBorder& t)
{
    // Must choose the party as the heading does. An intermediary's two accounts, with and without
    // reinsurers, therefore share one code and differ in their template.
    const QString& part = t.CodiDovrel.isEmpty() ? t.CodiReasseguradora : t.CodiDovrel;
    const Result<QString> cedent = noms.nomFitxer(t.CodiCedent);
    if (!cedent) return cedent;
    const Result<QString> nomPart = noms.nomFitxer(part);
    if (!nomPart) return nomPart;
    return QStringList{*cedent, *nomPart, t.Tipus, t.CodiRam, border.DataBorder.toString("yyyyMMdd")}
        .join('.');
}

} // namespace

Result<QList<CompteTecnic>> ComptesTecnicsBorder(Connexio& c, const BorderActual& border,
                                                 const QDate& avui)
{
    // The reader's state is checked before the first run is asked for, so a query that failed is
    // not taken for an empty bordereau.
    LectorTirades lector(c, border, QString());
    if (!lector.estat()) return lector.estat().failure();
    QList<TiradaBorder> tirades;
    // An empty optional marks the end, a failure drops everything read. The runs are all kept
    // because fiCompte has to look ahead of the current one.
    for (;;) {
        Result<std::optional<TiradaBorder>> t = lector.seguent();
        if (!t) return t.failure();
        if (!*t) break;
        tirades << std::move(*t.value());
    }
    QList<CompteTecnic> comptes;
    NomsCompanyies noms(c);
    // Each account starts where the last one ended, so every run falls into exactly one account.
    // With no runs the result is an empty list, not a failure.
    for (qsizetype primera = 0, fi = 0; primera < tirades.size(); primera = fi) {
        fi = fiCompte(tirades, primera);
        const TiradaBorder& t = tirades[primera];
        const Result<QStringList> comuns = capcalera(c, noms, border, t, avui);
        if (!comuns) return comuns.failure();
        Result<MergeData> dades = registres(noms, *comuns, tirades, primera, fi);
        if (!dades) return dades.failure();
        const QString plantilla = perReasseguradora(t) ? PerReasseguradora : UnCompte;
        const Result<QString> codi = codiCompte(noms, border, t);
        if (!codi) return codi.failure();
        comptes.append({plantilla, *codi, std::move(dades.value())});
    }
    return comptes;
}

DocumentsFets GeneraCuentasTecnicas(Sessio& s, const BorderActual& border)
{
    const Result<QList<CompteTecnic>> comptes =
        ComptesTecnicsBorder(s.connexio(), border, s.rellotge.avui());
    if (!comptes) return DocumentsFets::Fallida(comptes.failure());
    const QString& carpeta = s.config.DocComptesTecnics;
    const int any = AnyDocumentsBorder(border);
    DocumentsFets fets;
    for (const CompteTecnic& compte : *comptes) {
        // Checked for each account, since the two kinds use different templates. The return keeps
        // the results of the accounts already merged.
        if (const Result<QString> model = PlantillaDocument(s, compte.plantilla + ".docx"); !model)
            return fets.falla(model.failure());
        fets += CombinaDocument(s, compte.codi, compte.plantilla, carpeta, compte.dades, any, true,
                                true);
    }
    return fets;
}
