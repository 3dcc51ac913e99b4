#include "documents/SaldosFinancers.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Dialecte.h"
#include "db/Sentencia.h"
#include "documents/LiniesDocumentsBorder.h"
#include "documents/RegistresContracte.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"
#include "settlements/LiniesLiquidacio.h"

#include <QSqlQuery>

namespace {

// A producer or second company that names none (EsSenseCodi) is written as
// the empty text, never Null: the column is part of the key.
QString codiSaldoGuardat(const QString& codi)
{
    return EsSenseCodi(codi) ? QStringLiteral("") : codi;
}

// The records of every account of a cedent, producer, type and branch.
void afegeixRegistresGrup(Sentencia& s, const Dialecte& d, const QString& cedent,
                          const QString& dovrel, const QString& tipus, const QString& ram)
{
    s.afegeix(" WHERE CodiCedent = ?", {cedent});
    AfegeixCodiBorder(s, d, "CodiDovrel", dovrel);
    s.afegeix(" AND Tipus = ? AND CodiRam = ?", {tipus, ram});
}

// The account's records, of any date.
void afegeixRegistresCompte(Sentencia& s, const Dialecte& d, const CompteSaldo& compte)
{
    afegeixRegistresGrup(s, d, compte.CodiCedent, compte.CodiDovrel, compte.Tipus, compte.CodiRam);
    s.afegeix(" AND CodiCia = ?", {compte.CodiCia});
    AfegeixCodiBorder(s, d, "CodiCia2", compte.CodiCia2);
}

// The counterparty's lines: an intermediary's own account counts the lines
// that name no reinsurer, since those that do count in the accounts of
// their reinsurers.
void afegeixContrapart(Sentencia& s, const Dialecte& d, const CompteSaldo& compte)
{
    s.afegeix(" AND MFD.TipusCia = ? AND MFD.CodiCia = ?", {compte.TipusCia, compte.CodiCia});
    if (compte.TipusCia == QLatin1String("B"))
        AfegeixCodiBorder(s, d, "MED.CodiReasseguradora", compte.CodiCia2);
}

// The records of one account are rolled in turn, so that a later one always
// starts from the earlier one as committed: a lock of the account's key held
// until the transaction ends.
Result<> bloquejaCompte(Connexio& c, const CompteSaldo& compte)
{
    const QString bloqueja = c.dialecte().BloquejaClau();
    if (bloqueja.isEmpty()) return {};
    const QString clau =
        QStringList{compte.CodiCedent, codiSaldoGuardat(compte.CodiDovrel), compte.Tipus,
                    compte.CodiRam, compte.CodiCia, codiSaldoGuardat(compte.CodiCia2)}
            .join(QChar(0x1f));
    const Result<std::optional<QVariant>> pres = c.cerca(bloqueja, {clau});
    if (!pres) return pres.failure();
    return {};
}

// The settlement lines of finalised entries on the account's contracts,
// with the columns `columnes` besides their key and amounts.
Sentencia consultaCobraments(const Dialecte& d, const CompteSaldo& compte, const QString& columnes)
{
    Sentencia s;
    s.afegeix("SELECT MFD.CodiBanc, MFD.NumApunt, MFD.idMED, MFD.Import, MFD.Retencio, "
              "MFD.Corretatge, MF.TipusLiquidacio" +
                  columnes + TaulesLiniesCobrament() +
                  " WHERE MF.Finalitzat <> 0 AND MEC.CodiCedent = ?",
              {compte.CodiCedent});
    AfegeixCodiBorder(s, d, "MEC.CodiDovrel", compte.CodiDovrel);
    s.afegeix(" AND Cap.Tipus = ? AND Cap.CodiRam = ?", {compte.Tipus, compte.CodiRam});
    return s;
}

// Those entered up to the date and not stamped with another. In key order,
// so that statements running at once stamp in the same order and never wait
// for each other in a circle.
void acabaCobraments(Sentencia& s, const QDate& data)
{
    s.afegeix(" AND MF.DataApunt <= ? AND (MFD.DataCartaSaldoFinancer IS NULL"
              " OR MFD.DataCartaSaldoFinancer = ?)"
              " ORDER BY MFD.CodiBanc, MFD.NumApunt, MFD.idMED",
              {data, data});
}

// The columns after the line's own seven.
constexpr int ColumnesLiniaCobrament = 7;

Result<LiniaCobrament> liniaCobrament(const QSqlQuery& q)
{
    const Result<std::array<Import, 3>> imports =
        LlegeixImports({q.value(3), q.value(4), q.value(5)});
    if (!imports) return imports.failure();
    const auto [import, retencio, corretatge] = *imports;
    return LiniaCobrament{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                          RegistresDeSumes(import, retencio, corretatge, q.value(6).toInt()).total};
}

// Codes compare as the database compares them: regardless of case, and an
// empty second company is none (the read leaves empty what the engine takes
// for none).
QString clauCompteSaldo(const QString& tipusCia, const QString& codiCia, const QString& codiCia2)
{
    const bool perReasseguradora =
        tipusCia.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 && !codiCia2.isEmpty();
    return tipusCia.toUpper() + QChar(0x1f) + codiCia.toCaseFolded() + QChar(0x1f) +
           (perReasseguradora ? codiCia2.toCaseFolded() : QString());
}

// An account among those of one cedent, producer, type and branch, as the
// database compares its codes: regardless of case, an empty second company
// none.
QString clauRegistreSaldo(const QString& codiCia, const QString& codiCia2)
{
    return codiCia.toCaseFolded() + QChar(0x1f) +
           (EsSenseCodi(codiCia2) ? QString() : codiCia2.toCaseFolded());
}

// The date of each account's latest record before the bordereau's date,
// among the accounts of its cedent, producer, type and branch.
Result<QHash<QString, QDate>> datesAnteriors(Connexio& c, const BorderActual& border)
{
    Sentencia s;
    s.afegeix("SELECT CodiCia, CodiCia2, MAX(DataSaldo) FROM SaldosFinancers");
    afegeixRegistresGrup(s, c.dialecte(), border.CodiCedent, border.CodiDovrel, border.Tipus,
                         border.CodiRam);
    s.afegeix(" AND DataSaldo < ? GROUP BY CodiCia, CodiCia2", {border.DataBorder});
    QHash<QString, QDate> dates;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) {
        // Codes the engine takes for one account may come as two groups.
        QDate& data = dates[clauRegistreSaldo(TextDe(q.value(0)), TextDe(q.value(1)))];
        const QDate seva = DataDeValor(q.value(2));
        if (!data.isValid() || seva > data) data = seva;
    });
    if (!llegides) return llegides.failure();
    return dates;
}

// The finalised bordereaux of the bordereau's cedent, producer, type and
// branch dated after `desde` and before its date, the first of each date,
// in date order.
Result<QList<BorderActual>> bordersEntre(Connexio& c, const BorderActual& border,
                                         const QDate& desde)
{
    Sentencia s;
    s.afegeix("SELECT idBorder, CodiBordero, DataBorder, TipusBorder FROM Borders"
              " WHERE Finalitzat <> 0 AND CodiCedent = ?",
              {border.CodiCedent});
    AfegeixCodiBorder(s, c.dialecte(), "CodiDovrel", border.CodiDovrel);
    s.afegeix(" AND Tipus = ? AND CodiRam = ? AND DataBorder > ? AND DataBorder < ?"
              " ORDER BY DataBorder, idBorder",
              {border.Tipus, border.CodiRam, desde, border.DataBorder});
    QList<BorderActual> borders;
    const Result<> llegits = c.recorre(s, [&](const QSqlQuery& q) {
        const QDate data = DataDeValor(q.value(2));
        if (!borders.isEmpty() && borders.last().DataBorder == data) return;
        BorderActual b = border;
        b.idBorder = q.value(0).toLongLong();
        b.CodiBordero = TextDe(q.value(1));
        b.DataBorder = data;
        b.TipusBorder = TextDe(q.value(3));
        b.Finalitzat = true;
        borders.append(b);
    });
    if (!llegits) return llegits.failure();
    return borders;
}

} // namespace

Result<> ComprovaExtractesAnteriors(Connexio& c, const BorderActual& border,
                                    const QList<CompteSaldo>& comptes,
                                    const ComptesExtracte& comptesDeData)
{
    const Result<QHash<QString, QDate>> anteriors = datesAnteriors(c, border);
    if (!anteriors) return anteriors.failure();
    QHash<QString, QDate> delsComptes;
    QDate desde;
    for (const CompteSaldo& compte : comptes) {
        const QString clau = clauRegistreSaldo(compte.CodiCia, compte.CodiCia2);
        const auto anterior = anteriors->constFind(clau);
        if (anterior == anteriors->constEnd()) continue;
        delsComptes.insert(clau, *anterior);
        if (!desde.isValid() || *anterior < desde) desde = *anterior;
    }
    if (delsComptes.isEmpty()) return {};
    const Result<QList<BorderActual>> borders = bordersEntre(c, border, desde);
    if (!borders) return borders.failure();
    for (const BorderActual& altre : *borders) {
        const Result<QList<CompteSaldo>> seus = comptesDeData(altre);
        if (!seus) return seus.failure();
        for (const CompteSaldo& compte : *seus) {
            const QDate anterior =
                delsComptes.value(clauRegistreSaldo(compte.CodiCia, compte.CodiCia2));
            if (anterior.isValid() && anterior < altre.DataBorder)
                return Failure(QString("Faltan las cuentas financieras del bordereau %1 de "
                                       "fecha %2: deben generarse antes que las de esta fecha")
                                   .arg(altre.CodiBordero, FormataData(altre.DataBorder)));
        }
    }
    return {};
}

CompteSaldo CompteCedent(const BorderActual& border)
{
    return {.CodiCedent = border.CodiCedent,
            .CodiDovrel = border.CodiDovrel,
            .Tipus = border.Tipus,
            .CodiRam = border.CodiRam,
            .TipusCia = "C",
            .CodiCia = border.CodiCedent,
            .CodiCia2 = {}};
}

Result<Import> SaldoTecnicLinia(CostatSaldo costat, const ValorsLiniaSaldo& linia)
{
    const Result<std::array<Import, 3>> imports =
        LlegeixImports({linia.ImportBorder, linia.RetencioCedent, linia.RetencioReasseguradora});
    if (!imports) return imports.failure();
    const auto [import, retencioCedent, retencioReasseguradora] = *imports;
    return SaldoTecnicBorder(costat == CostatSaldo::Cedent, linia.TipusLiquidacio.toInt(),
                             TextDe(linia.TipusBorder) == QLatin1String("P"), import,
                             retencioCedent, retencioReasseguradora);
}

ValorsLiniaSaldo ValorsLiniaSaldoBorder(const QSqlQuery& q)
{
    return {.TipusBorder = q.value("TipusBorder"),
            .TipusLiquidacio = q.value("TipusLiquidacio"),
            .ImportBorder = q.value("ImportBorder"),
            .RetencioCedent = q.value("RetencioCedent"),
            .RetencioReasseguradora = q.value("RetencioReasseguradora")};
}

Result<Import> LlegeixSaldoAnterior(Connexio& c, const CompteSaldo& compte, const QDate& data)
{
    Sentencia s;
    s.afegeix("SELECT SaldoFinancerFinal FROM SaldosFinancers");
    afegeixRegistresCompte(s, c.dialecte(), compte);
    s.afegeix(" AND DataSaldo < ? ORDER BY DataSaldo DESC LIMIT 1", {data});
    Result<std::optional<QVariant>> anterior = c.cerca(s.sql, s.valors);
    if (!anterior) return anterior.failure();
    return LlegeixImport(anterior->value_or(QVariant()));
}

QString TaulesLiniesCobrament()
{
    return QStringLiteral(" FROM MovimentsFinancersDetall MFD"
                          " INNER JOIN MovimentsEconomicsDesglos MED ON MFD.idMED = MED.idMED"
                          " INNER JOIN MovimentsEconomics MEC ON MED.Codi = MEC.Codi"
                          " AND MED.NumMoviment = MEC.NumMoviment"
                          " INNER JOIN MovimentsFinancers MF ON MFD.CodiBanc = MF.CodiBanc"
                          " AND MFD.NumApunt = MF.NumApunt"
                          " INNER JOIN CapcaComu Cap ON MED.Codi = Cap.Codi");
}

Sentencia ConsultaLiniesCobrament(const Dialecte& d, const CompteSaldo& compte, const QDate& data)
{
    Sentencia s = consultaCobraments(d, compte, QString());
    afegeixContrapart(s, d, compte);
    acabaCobraments(s, data);
    return s;
}

Result<QList<LiniaCobrament>> LiniesCobrament(Connexio& c, const CompteSaldo& compte,
                                              const QDate& data)
{
    const Sentencia s = ConsultaLiniesCobrament(c.dialecte(), compte, data);
    QList<LiniaCobrament> linies;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<LiniaCobrament> linia = liniaCobrament(q);
        if (!linia) return linia.failure();
        linies.append(*linia);
        return {};
    });
    if (!llegides) return llegides.failure();
    return linies;
}

Sentencia ConsultaLiniesCobramentReas(const Dialecte& d, const CompteSaldo& base,
                                      const QDate& data)
{
    // A breakdown row without reinsurer as each account's own selection
    // tells it (AfegeixCodiBorder): the two never part on a blank.
    Sentencia s = consultaCobraments(
        d, base, ", MFD.TipusCia, MFD.CodiCia, " + d.CodiONull("MED.CodiReasseguradora"));
    s.afegeix(" AND MFD.TipusCia IN ('R', 'B')");
    acabaCobraments(s, data);
    return s;
}

Result<LiniesPerCompte> LiniesCobramentReas(Connexio& c, const CompteSaldo& base,
                                            const QDate& data)
{
    const Sentencia s = ConsultaLiniesCobramentReas(c.dialecte(), base, data);
    LiniesPerCompte linies;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        constexpr int tipusCia = ColumnesLiniaCobrament, codiCia = tipusCia + 1,
                      codiCia2 = tipusCia + 2;
        // A line of no company is no account's.
        if (q.isNull(codiCia)) return {};
        const Result<LiniaCobrament> linia = liniaCobrament(q);
        if (!linia) return linia.failure();
        linies[clauCompteSaldo(q.value(tipusCia).toString(), q.value(codiCia).toString(),
                               q.value(codiCia2).toString())]
            .append(*linia);
        return {};
    });
    if (!llegides) return llegides.failure();
    return linies;
}

QString ClauCompteSaldo(const CompteSaldo& compte)
{
    return clauCompteSaldo(compte.TipusCia, compte.CodiCia, compte.CodiCia2);
}

Result<Import> SegellaCobraments(Connexio& c, const QList<LiniaCobrament>& linies,
                                 const QDate& data)
{
    const QString sql =
        QStringLiteral("UPDATE MovimentsFinancersDetall SET DataCartaSaldoFinancer = ?"
                       " WHERE CodiBanc = ? AND NumApunt = ? AND idMED = ?"
                       " AND (DataCartaSaldoFinancer IS NULL OR DataCartaSaldoFinancer = ?)");
    Import total;
    for (const LiniaCobrament& l : linies) {
        const Result<qsizetype> segellades =
            c.escriuFiles(sql, {data, l.CodiBanc, l.NumApunt, l.idMED, data});
        if (!segellades) return segellades.failure();
        // None: a statement of another date took the line since it was read.
        if (*segellades > 0) total += l.net;
    }
    return total;
}

Result<Import> CalculaCobraments(Connexio& c, const CompteSaldo& compte, const QDate& data)
{
    const Result<QList<LiniaCobrament>> linies = LiniesCobrament(c, compte, data);
    if (!linies) return linies.failure();
    return SegellaCobraments(c, *linies, data);
}

Result<> GravaSaldoFinancer(Connexio& c, const CompteSaldo& compte, const QDate& data,
                            const ImportsSaldo& imports)
{
    const QVariantList amounts{
        imports.SaldoTecnic.variant(), imports.SaldoFinancerAnterior.variant(),
        imports.TotalCobraments.variant(), imports.SaldoFinancerFinal().variant()};
    Sentencia s;
    s.afegeix("UPDATE SaldosFinancers SET SaldoTecnic = ?, SaldoFinancerAnterior = ?,"
              " TotalCobraments = ?, SaldoFinancerFinal = ?",
              amounts);
    afegeixRegistresCompte(s, c.dialecte(), compte);
    s.afegeix(" AND DataSaldo = ?", {data});
    const Result<qsizetype> canviats = c.escriuFiles(s.sql, s.valors);
    if (!canviats) return canviats.failure();
    if (*canviats > 0) return {};
    return c.escriu("INSERT INTO SaldosFinancers (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia,"
                    " CodiCia2, DataSaldo, SaldoTecnic, SaldoFinancerAnterior, TotalCobraments,"
                    " SaldoFinancerFinal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    QVariantList{compte.CodiCedent, codiSaldoGuardat(compte.CodiDovrel),
                                 compte.Tipus, compte.CodiRam, compte.CodiCia,
                                 codiSaldoGuardat(compte.CodiCia2), data} +
                        amounts);
}

Result<ImportsSaldo> RodaSaldo(Connexio& c, const CompteSaldo& compte, const QDate& data,
                               Import saldoTecnic)
{
    const Result<QList<LiniaCobrament>> linies = LiniesCobrament(c, compte, data);
    if (!linies) return linies.failure();
    return RodaSaldo(c, compte, data, saldoTecnic, *linies);
}

Result<ImportsSaldo> RodaSaldo(Connexio& c, const CompteSaldo& compte, const QDate& data,
                               Import saldoTecnic, const QList<LiniaCobrament>& linies)
{
    ImportsSaldo imports{saldoTecnic, {}, {}};
    if (Result<> torn = bloquejaCompte(c, compte); !torn) return torn.failure();
    const Result<Import> anterior = LlegeixSaldoAnterior(c, compte, data);
    if (!anterior) return anterior.failure();
    imports.SaldoFinancerAnterior = *anterior;
    const Result<Import> cobrat = SegellaCobraments(c, linies, data);
    if (!cobrat) return cobrat.failure();
    imports.TotalCobraments = *cobrat;
    if (Result<> grava = GravaSaldoFinancer(c, compte, data, imports); !grava)
        return grava.failure();
    return imports;
}

QString ImportExtracte(Import i)
{
    return i.formata(FormatImportDocument);
}

QString CamiExtracte(const Sessio& s, const DocumentExtracte& document)
{
    return CamiDocument(s, document.codi, document.plantilla, document.carpeta, document.any) +
           ".docx";
}

DocumentsFets CombinaExtracte(Sessio& s, const DocumentExtracte& document,
                              const std::function<Result<MergeData>()>& saldos)
{
    const QString cami = CamiExtracte(s, document);
    DocumentsFets noFet;
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) {
        noFet.falla(cami, tx.failure().message());
        return noFet;
    }
    // A sum beyond the largest amount: nothing written.
    const Result<MergeData> dades = CalculaImport(saldos);
    if (!dades) {
        noFet.falla(cami, dades.failure().message());
        return noFet;
    }
    DocumentsFets fet = CombinaDocument(s, document.codi, document.plantilla, document.carpeta,
                                        *dades, document.any, true, false);
    // The document there states what an earlier run counted: this run's
    // amounts, which it would not state, are given up with the transaction.
    if (fet.darrer() == DocumentFet::Estat::Omes)
        fet.avisos << Notice{Notice::Kind::Information, "El documento ya existe"};
    if (fet.darrer() != DocumentFet::Estat::Escrit) return fet;
    if (Result<> confirmat = tx.confirma(); !confirmat) {
        fet.retira();
        noFet.falla(cami, confirmat.failure().message());
        return noFet;
    }
    return fet;
}
