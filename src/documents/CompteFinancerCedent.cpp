/*
 * Produces the cedent's financial account for one bordereau date, type and branch, as a merged
 * document. GeneraCuentasFinancierasCedente drives it: the bordereau lines are read and summed
 * into one technical balance, earlier statements are checked, the document is named, and the
 * balance is rolled forward while the merge record is built. LiniesExtracteCedent carries the
 * result of the reading to the naming and the record, so the query runs first. Each step returns a
 * Result, and the first failure ends the run as a failed document.
 */
#include "documents/CompteFinancerCedent.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/Sentencia.h"
#include "documents/LiniesDocumentsBorder.h"
#include "documents/RegistresContracte.h"
#include "foundation/Companyies.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlQuery>

namespace {

// Merge field names, paired by position with the values RegistreExtracteCedent lists: the first
// seven take the addressee's values from ValorsDestinatari, the other ten the date, bordereau,
// business, branch and amounts. A field added or moved here must be added or moved there too.
const QStringList CampsExtracteCedent{
    "NomCedent",       "ContacteCedent",    "AdrecaCedent",
    "CPCedent",        "PoblacioCedent",    "ProvinciaCedent",
    "PaisCedent",      "DataActual",        "NumBorder",
    "NomNegoci",       "NomNegociAngles",   "NomRam",
    "NomRamAngles",    "SaldoTecnic",       "SaldoFinancerAnterior",
    "TotalCobraments", "SaldoFinancerFinal"};

} // namespace

// Selects by cedent, intermediary, type, branch and date, not by bordereau code or TipusBorder, so
// every bordereau sharing those five adds to the same balance.
Sentencia ConsultaLiniesExtracteCedent(const Dialecte& d, const BorderActual& border)
{
    Sentencia s;
    s.afegeix("SELECT Cap.CodiCedent, Cap.Tipus, Cap.CodiRam, Cap.CodiDovrel, Cap.ContacteCedent,"
              " Cap.ContacteDovrel, Cap.FacultatiuObligatori, Rams.NomRam, Rams.NomRamAngles,"
              " B.TipusBorder, BM.ImportBorder, BM.RetencioCedent, BM.RetencioReasseguradora,"
              " MEC.TipusLiquidacio"
              " FROM Borders B INNER JOIN BordersMoviments BM ON B.idBorder = BM.idBorder"
              " INNER JOIN MovimentsEconomicsDesglos MED ON BM.idMED = MED.idMED"
              " INNER JOIN MovimentsEconomics MEC ON MED.Codi = MEC.Codi"
              " AND MED.NumMoviment = MEC.NumMoviment"
              " INNER JOIN CapcaComu Cap ON MEC.Codi = Cap.Codi"
              " INNER JOIN Rams ON Cap.CodiRam = Rams.CodiRam"
              " WHERE B.CodiCedent = ?",
              {border.CodiCedent});
    AfegeixCodiBorder(s, d, "B.CodiDovrel", border.CodiDovrel);
    // The order settles which row comes first, and with it the contacts and names the statement
    // takes.
    s.afegeix(" AND B.Tipus = ? AND B.CodiRam = ? AND B.DataBorder = ?"
              " ORDER BY MEC.Codi, MED.NumMoviment, MED.idMED",
              {border.Tipus, border.CodiRam, border.DataBorder});
    return s;
}

namespace {

// Reads by column number, so the first nine columns of ConsultaLiniesExtracteCedent must keep
// their order. SaldoTecnic is left at its initial value for the caller to add to.
LiniesExtracteCedent primeraLiniaCedent(const QSqlQuery& q)
{
    LiniesExtracteCedent l;
    l.CodiCedent = TextDe(q.value(0)).trimmed();
    l.Tipus = TextDe(q.value(1));
    l.CodiRam = TextDe(q.value(2));
    l.CodiDovrel = TextDe(q.value(3)).trimmed();
    l.ContacteCedent = TextDe(q.value(4));
    l.ContacteDovrel = TextDe(q.value(5));
    l.facultatiuObligatori = ValorLogic(q.value(6));
    l.NomRam = TextDe(q.value(7));
    l.NomRamAngles = TextDe(q.value(8));
    return l;
}

// The cedent's account, when the statement of the bordereau's date has lines.
Result<QList<CompteSaldo>> comptesExtracteCedent(Connexio& c, const BorderActual& border)
{
    const Result<std::optional<LiniesExtracteCedent>> linies =
        LlegeixLiniesExtracteCedent(c, border);
    if (!linies) return linies.failure();
    // No lines means no account for that date, told by an empty list rather than a failure; the
    // sum itself is not used here.
    if (!linies->has_value()) return QList<CompteSaldo>{};
    return QList<CompteSaldo>{CompteCedent(border)};
}

} // namespace

// Streams the rows, keeping the parties of the first and adding up the cedent-side balance of
// each. An empty optional means no rows, which differs from rows whose balances cancel out: +100
// and -100 give a value holding 0.
Result<std::optional<LiniesExtracteCedent>> LlegeixLiniesExtracteCedent(Connexio& c,
                                                                        const BorderActual& border)
{
    const Sentencia s = ConsultaLiniesExtracteCedent(c.dialecte(), border);
    std::optional<LiniesExtracteCedent> linies;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<Import> saldo =
            SaldoTecnicLinia(CostatSaldo::Cedent, ValorsLiniaSaldoBorder(q));
        if (!saldo) return saldo.failure();
        // Set before the addition below, so that the first row's own balance counts too.
        if (!linies) linies = primeraLiniaCedent(q);
        linies->SaldoTecnic += *saldo;
        return {};
    });
    if (!llegides) return llegides.failure();
    return linies;
}

// Joins cedent, intermediary if any, type, branch and date with dots; a date of 31 March 2024 ends
// the name in ".20240331". The intermediary's part keeps apart the statements of one cedent that
// differ only in it.
Result<QString> CodiExtracteCedent(Connexio& c, const BorderActual& border,
                                   const LiniesExtracteCedent& linies)
{
    NomsCompanyies noms(c);
    const Result<QString> cedent = noms.nomFitxer(linies.CodiCedent);
    if (!cedent) return cedent;
    QString codi = *cedent;
    if (const QString& productor = border.CodiDovrel; !EsSenseCodi(productor)) {
        const Result<QString> nomProductor = noms.nomFitxer(productor);
        if (!nomProductor) return nomProductor;
        codi += '.' + *nomProductor;
    }
    return codi + '.' + linies.Tipus + '.' + linies.CodiRam + '.' +
           border.DataBorder.toString(QStringLiteral("yyyyMMdd"));
}

// The amounts come from the rolled balance in `imports`, not from `linies`, which gives only the
// parties, business and branch.
Result<MergeData> RegistreExtracteCedent(Connexio& c, const BorderActual& border,
                                         const LiniesExtracteCedent& linies,
                                         const ImportsSaldo& imports, const QDate& avui)
{
    const Result<AdrecaEnviament> desti = DadesEnviament(
        c, linies.CodiCedent, linies.ContacteCedent, linies.CodiDovrel, linies.ContacteDovrel);
    if (!desti) return desti.failure();
    const bool fac = linies.facultatiuObligatori;
    return MergeData{
        CampsExtracteCedent,
        {ValorsDestinatari(*desti) +
         QStringList{FormataData(avui, FormatDataCurta), border.CodiBordero,
                     DescripcioNegoci(linies.Tipus, fac), DescripcioNegociAngles(linies.Tipus, fac),
                     linies.NomRam, linies.NomRamAngles, ImportExtracte(imports.SaldoTecnic),
                     ImportExtracte(imports.SaldoFinancerAnterior),
                     ImportExtracte(imports.TotalCobraments),
                     ImportExtracte(imports.SaldoFinancerFinal())}}};
}

DocumentsFets GeneraCuentasFinancierasCedente(Sessio& s, const BorderActual& border)
{
    Connexio& c = s.connexio();
    const Result<std::optional<LiniesExtracteCedent>> llegides =
        CalculaImport([&] { return LlegeixLiniesExtracteCedent(c, border); });
    if (!llegides) return DocumentsFets::Fallida(llegides.failure());
    // Only a lack of lines stops here with a notice; lines that sum to 0 still get their
    // statement.
    if (!llegides->has_value()) {
        DocumentsFets cap;
        cap.avisos << Notice{Notice::Kind::Information, "No hay datos para generar el documento"};
        return cap;
    }
    const LiniesExtracteCedent& linies = **llegides;
    // Comes before the naming and the roll, so a failed check leaves both undone. The callback
    // tells, for another bordereau, whether its date has a cedent account.
    const Result<> anteriors = CalculaImport([&] {
        return ComprovaExtractesAnteriors(
            c, border, {CompteCedent(border)},
            [&c](const BorderActual& altre) { return comptesExtracteCedent(c, altre); });
    });
    if (!anteriors) return DocumentsFets::Fallida(anteriors.failure());
    const Result<QString> codi = CodiExtracteCedent(c, border, linies);
    if (!codi) return DocumentsFets::Fallida(codi.failure());
    const DocumentExtracte document{*codi, "CuentasFinancierasCedente", s.config.DocSaldosCedent,
                                    AnyDocumentsBorder(border)};
    // The balance rolled forward, then the record that states it.
    const auto saldos = [&]() -> Result<MergeData> {
        // Runs only when CombinaExtracte calls the lambda, which captures by reference and so
        // relies on the locals above. The account is the same CompteCedent(border) that was
        // checked before.
        const Result<ImportsSaldo> imports =
            RodaSaldo(c, CompteCedent(border), border.DataBorder, linies.SaldoTecnic);
        if (!imports) return imports.failure();
        return RegistreExtracteCedent(c, border, linies, *imports, s.rellotge.avui());
    };
    return CombinaExtracte(s, document, saldos);
}
