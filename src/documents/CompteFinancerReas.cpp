/*
 * Turns the reinsurer side of a bordereau into account statements and merges a document for each.
 * LlegeixExtractesReas reads the lines in one pass and cuts them into statements and, inside
 * these, accounts, which works only because lines of one party arrive together.
 * GeneraCuentasFinancierasReas then checks the earlier statements, reads the settlement lines once
 * and goes through the statements, handing CombinaExtracte a callback that rolls each account
 * forward and builds the records from the resulting amounts. CompteExtracteReas names the account
 * in the check, the settlement lookup and the roll, so the three agree on what one account is.
 */
#include "documents/CompteFinancerReas.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "documents/LiniesDocumentsBorder.h"
#include "documents/RegistresContracte.h"
#include "foundation/Companyies.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlQuery>

namespace {

// The order is that of the values RegistresExtracteReas puts in a row: seven of the addressee,
// seven shared ones from DataActual to NomCedent, four amounts, then the reinsurer's name and its
// Darrer mark. A field added here needs its value at the same place there.
const QStringList CampsExtracteReas{
    "NomReass",     "ContacteReass",     "AdrecaReass",     "CPReass",
    "PoblacioReass", "ProvinciaReass",   "PaisReass",       "DataActual",
    "NumBorder",    "NomNegoci",         "NomNegociAngles", "NomRam",
    "NomRamAngles", "NomCedent",         "SaldoTecnic",     "SaldoFinancerAnterior",
    "TotalCobraments", "SaldoFinancerFinal", "NomReasseguradora", "Darrer"};

using ClasseExtracte = ExtracteReas::Classe;

// The statement that a line of intermediary `dovrel` and reinsurer
// `reasseguradora` opens.
ExtracteReas obreExtracteReas(const QSqlQuery& q, const QString& dovrel,
                              const QString& reasseguradora)
{
    ExtracteReas e;
    // The intermediary is tested first: with none the line belongs to the reinsurer's own
    // statement. Intermediary D1 without reinsurer gives Dovrel, D1 with R1 gives
    // DovrelReasseguradores, and R1 alone gives Reasseguradora.
    e.classe = dovrel.isEmpty()           ? ClasseExtracte::Reasseguradora
              : reasseguradora.isEmpty() ? ClasseExtracte::Dovrel
                                         : ClasseExtracte::DovrelReasseguradores;
    e.CodiReasseguradora = reasseguradora;
    e.ContacteReasseguradora = TextDe(q.value("ContacteReasseguradora"));
    e.CodiDovrel = dovrel;
    e.ContacteDovrel = TextDe(q.value("ContacteDovrel"));
    e.CodiCedent = TextDe(q.value("CodiCedent"));
    e.Tipus = TextDe(q.value("Tipus"));
    e.CodiRam = TextDe(q.value("CodiRam"));
    e.NomRam = TextDe(q.value("NomRam"));
    e.NomRamAngles = TextDe(q.value("NomRamAngles"));
    e.facultatiuObligatori = ValorLogic(q.value("FacultatiuObligatori"));
    return e;
}

// Whether the line goes on in the statement: the reinsurer's own lines, the
// intermediary's lines without reinsurer, or with one.
bool segueixExtracteReas(const ExtracteReas& e, const QString& dovrel,
                         const QString& reasseguradora)
{
    // DovrelReasseguradores asks only that some reinsurer be named, not the same one, so the
    // statement runs on when the reinsurer changes; LlegeixExtractesReas opens a new account
    // inside it instead.
    switch (e.classe) {
    case ClasseExtracte::Reasseguradora:
        return dovrel.isEmpty() && reasseguradora == e.CodiReasseguradora;
    case ClasseExtracte::Dovrel: return dovrel == e.CodiDovrel && reasseguradora.isEmpty();
    case ClasseExtracte::DovrelReasseguradores:
        return dovrel == e.CodiDovrel && !reasseguradora.isEmpty();
    }
    return false;
}

// The statement's name code: the cedent's and the party's names, the type,
// the branch and the date.
Result<QString> codiExtracteReas(NomsCompanyies& noms, const BorderActual& border,
                                 const ExtracteReas& e)
{
    // The names come first since each can fail. The result reads cedent.party.type.branch.date,
    // the date as 20240331 for 31 March 2024.
    const Result<QString> cedent = noms.nomFitxer(e.CodiCedent);
    if (!cedent) return cedent;
    const Result<QString> part = noms.nomFitxer(e.part());
    if (!part) return part;
    return *cedent + '.' + *part + '.' + e.Tipus + '.' + e.CodiRam + '.' +
           border.DataBorder.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QString ExtracteReas::part() const
{
    // Tests the class and not whether a code is empty, because a DovrelReasseguradores statement
    // also holds the reinsurer of its first line, which is not its party.
    return classe == Classe::Reasseguradora ? CodiReasseguradora : CodiDovrel;
}

QString ExtracteReas::plantilla() const
{
    return classe == Classe::DovrelReasseguradores ? QStringLiteral("CuentasFinancierasRea2")
                                                 : QStringLiteral("CuentasFinancierasReas");
}

Result<QList<ExtracteReas>> LlegeixExtractesReas(Connexio& c, const BorderActual& border)
{
    const Sentencia s =
        ConsultaLiniesBorder(c.dialecte(), border, QString(), border.Tipus, border.CodiRam);
    QList<ExtracteReas> extractes;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<Import> saldo =
            SaldoTecnicLinia(CostatSaldo::Reasseguradora, ValorsLiniaSaldoBorder(q));
        if (!saldo) return saldo.failure();
        // Empty for none, as the accounts select their lines (ConsultaLiniesBorder).
        const QString dovrel = TextDe(q.value("CodiDovrel"));
        const QString reasseguradora = TextDe(q.value("CodiReasseguradora"));
        // Only the last statement is compared, so a party whose lines came back later would open a
        // second one. Lines (none, R3), (D1, none), (D1, R1), (D1, R1), (D1, R2) make three
        // statements: R3's, D1's without reinsurer, and D1's with the accounts R1 and R2.
        if (extractes.isEmpty() || !segueixExtracteReas(extractes.last(), dovrel, reasseguradora))
            extractes << obreExtracteReas(q, dovrel, reasseguradora);
        // Taken anew for each line, after any append, since adding a statement may move the list's
        // elements.
        ExtracteReas& e = extractes.last();
        // One account a statement, but one per reinsurer behind an intermediary.
        const QString compte =
            e.classe == ClasseExtracte::DovrelReasseguradores ? reasseguradora : QString();
        // The empty test must come first, as last() needs an element. In the two classes with one
        // account `compte` is always empty, so every line after the first falls into the record
        // already opened.
        if (e.registres.isEmpty() || e.registres.last().CodiReasseguradora != compte)
            e.registres.append({compte, {}});
        e.registres.last().SaldoTecnic += *saldo;
        return {};
    });
    if (!llegides) return llegides.failure();
    return extractes;
}

CompteSaldo CompteExtracteReas(const BorderActual& border, const ExtracteReas& e,
                               const RegistreExtracteReas& r)
{
    // CodiCia is the statement's party and CodiCia2 the reinsurer behind it, empty when there is
    // none. R3 placed directly gives R, R3 and empty; D1 over R1 and R2 gives two accounts, B, D1,
    // R1 and B, D1, R2. Changing any of these would make an account lose touch with its earlier
    // balance.
    return {.CodiCedent = border.CodiCedent,
            .CodiDovrel = border.CodiDovrel,
            .Tipus = e.Tipus,
            .CodiRam = e.CodiRam,
            .TipusCia = e.classe == ClasseExtracte::Reasseguradora ? "R" : "B",
            .CodiCia = e.part(),
            .CodiCia2 = r.CodiReasseguradora};
}

namespace {

// Every account of the statements.
QList<CompteSaldo> comptesExtractesReas(const BorderActual& border,
                                        const QList<ExtracteReas>& extractes)
{
    QList<CompteSaldo> comptes;
    for (const ExtracteReas& e : extractes)
        for (const RegistreExtracteReas& r : e.registres)
            comptes << CompteExtracteReas(border, e, r);
    return comptes;
}

} // namespace

Result<MergeData> RegistresExtracteReas(NomsCompanyies& noms, Destinataris& destinataris,
                                        const BorderActual& border, const ExtracteReas& e,
                                        const QList<ImportsSaldo>& imports, const QDate& avui)
{
    const Result<AdrecaEnviament> desti = destinataris.de(
        e.CodiReasseguradora, e.ContacteReasseguradora, e.CodiDovrel, e.ContacteDovrel);
    if (!desti) return desti.failure();
    const Result<QString> cedent = noms.nom(e.CodiCedent);
    if (!cedent) return cedent.failure();
    const bool fac = e.facultatiuObligatori;
    const QStringList comuns =
        ValorsDestinatari(*desti) + QStringList{FormataData(avui, FormatDataCurta),
                                                border.CodiBordero,
                                                DescripcioNegoci(e.Tipus, fac),
                                                DescripcioNegociAngles(e.Tipus, fac),
                                                e.NomRam,
                                                e.NomRamAngles,
                                                *cedent};
    // Only this class names a reinsurer on each record; the others leave the last two fields
    // blank, which keeps their rows as long as the field list.
    const bool perReasseguradora = e.classe == ClasseExtracte::DovrelReasseguradores;
    MergeData dades{CampsExtracteReas, {}};
    for (qsizetype i = 0; i < e.registres.size(); ++i) {
        // Amounts are matched to records by position, so `imports` must hold one entry for each
        // record, in the same order.
        const ImportsSaldo& saldo = imports.at(i);
        const bool darrer = i + 1 == e.registres.size();
        QStringList reasseguradora{QString(), QString()};
        if (perReasseguradora) {
            const Result<QString> nom = noms.nom(e.registres[i].CodiReasseguradora);
            if (!nom) return nom.failure();
            // The mark tells the template where the list of reinsurers ends: three records carry
            // N, N, S, and a single one carries S.
            reasseguradora = {*nom, darrer ? "S" : "N"};
        }
        dades.rows << comuns +
                          QStringList{ImportExtracte(saldo.SaldoTecnic),
                                      ImportExtracte(saldo.SaldoFinancerAnterior),
                                      ImportExtracte(saldo.TotalCobraments),
                                      ImportExtracte(saldo.SaldoFinancerFinal())} +
                          reasseguradora;
    }
    return dades;
}

DocumentsFets GeneraCuentasFinancierasReas(Sessio& s, const BorderActual& border)
{
    Connexio& c = s.connexio();
    const Result<QList<ExtracteReas>> extractes =
        CalculaImport([&] { return LlegeixExtractesReas(c, border); });
    if (!extractes) return DocumentsFets::Fallida(extractes.failure());
    // Done before anything is rolled or merged, so a failure here ends the run with no document
    // made. The callback reads another bordereau's accounts by the same grouping as this one's,
    // which makes the two lists comparable.
    const Result<> anteriors = CalculaImport([&] {
        return ComprovaExtractesAnteriors(
            c, border, comptesExtractesReas(border, *extractes),
            [&c](const BorderActual& altre) -> Result<QList<CompteSaldo>> {
                const Result<QList<ExtracteReas>> seus = LlegeixExtractesReas(c, altre);
                if (!seus) return seus.failure();
                return comptesExtractesReas(altre, *seus);
            });
    });
    if (!anteriors) return DocumentsFets::Fallida(anteriors.failure());
    // Every account's settlement lines in one read, not one read an account.
    const Result<LiniesPerCompte> cobraments =
        LiniesCobramentReas(c, CompteCedent(border), border.DataBorder);
    if (!cobraments) return DocumentsFets::Fallida(cobraments.failure());
    DocumentsFets fets;
    NomsCompanyies noms(c);
    Destinataris destinataris(c);
    for (const ExtracteReas& e : *extractes) {
        const Result<QString> codi = codiExtracteReas(noms, border, e);
        // Ends the whole run, unlike a missing template, but returns what the earlier statements
        // gave.
        if (!codi) return fets.falla(codi.failure());
        const DocumentExtracte document{*codi, e.plantilla(), s.config.DocCompteFinancer,
                                        AnyDocumentsBorder(border)};
        // Without its template the statement is not made, and listed so; the
        // next may have its own.
        if (const Result<QString> model = PlantillaDocument(s, e.plantilla() + ".docx"); !model) {
            fets.falla(CamiExtracte(s, document), model.failure().message());
            continue;
        }
        // Each account rolled forward in turn, then the records that state them.
        const auto saldos = [&]() -> Result<MergeData> {
            // Runs inside CombinaExtracte, so the balances are written in the same unit as the
            // document. It captures the loop's variables by reference and must not outlive the
            // iteration.
            QList<ImportsSaldo> imports;
            for (const RegistreExtracteReas& r : e.registres) {
                // The same account value serves as settlement key and as the account to roll.
                // Appending in record order is what RegistresExtracteReas relies on.
                const CompteSaldo compte = CompteExtracteReas(border, e, r);
                const Result<ImportsSaldo> saldo =
                    RodaSaldo(c, compte, border.DataBorder, r.SaldoTecnic,
                              cobraments->value(ClauCompteSaldo(compte)));
                if (!saldo) return saldo.failure();
                imports << *saldo;
            }
            return RegistresExtracteReas(noms, destinataris, border, e, imports, s.rellotge.avui());
        };
        fets += CombinaExtracte(s, document, saldos);
    }
    return fets;
}
