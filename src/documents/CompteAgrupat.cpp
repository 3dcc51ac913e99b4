#include "documents/CompteAgrupat.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Dialecte.h"
#include "db/Import.h"
#include "documents/LiniesDocumentsBorder.h"
#include "documents/LlibreBorder.h"
#include "documents/RegistresContracte.h"
#include "documents/SaldosFinancers.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Sessio.h"
#include "platform/office/XlsxWorkbook.h"
#include "settlements/LiniesLiquidacio.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Where the template puts things: columns B, C, L and R; the opening
// balance's row, the technical block (22 to 43) and the remittances' block
// (46 to 57).
constexpr int ColTitol = 2, ColTitolReas = 3, ColCedent = 12, ColImport = 18;
constexpr int FilaSaldoAnterior = 21, DarreraTecnica = 43, PrimeraRemesa = 46, DarreraRemesa = 57;
const QString CanviaModel = QStringLiteral("Es necesario cambiar el modelo");
const QString NomCompteAgrupat = QStringLiteral("CompteFinancerAgrupat");

// A technical balance: a run of lines of one reinsurer (empty: the
// intermediary's own lines), type and branch.
struct SaldoTecnicAgrupat {
    QString CodiReasseguradora, Tipus, CodiRam, NomRam;
    bool facultatiuObligatori = false;
    Import saldo;
};

// One company's workbook, and the first line's parties, whose addresses it
// takes.
struct CompteAgrupat {
    QString CodiCedent, CodiReasseguradora, ContacteReasseguradora, CodiDovrel, ContacteDovrel;
    QList<SaldoTecnicAgrupat> saldos;

    bool deDovrel() const { return !CodiDovrel.isEmpty(); }
    QString part() const { return deDovrel() ? CodiDovrel : CodiReasseguradora; }
    QString tipusCia() const { return deDovrel() ? QStringLiteral("B") : QStringLiteral("R"); }
    // An intermediary with reinsurers behind it: the balances stand under
    // each reinsurer's name, its own lines first under its own.
    bool perReasseguradora() const
    {
        return deDovrel() &&
               std::any_of(saldos.cbegin(), saldos.cend(), [](const SaldoTecnicAgrupat& t) {
                   return !t.CodiReasseguradora.isEmpty();
               });
    }
};

// One finalised settlement entry with the company.
struct RemesaAgrupada {
    qint64 NumApunt = 0;
    QDate DataApunt;
    Import import;
};

// Whether the line belongs to the company's workbook: the reinsurer's
// direct lines, or every line of the intermediary.
bool segueixCompteAgrupat(const CompteAgrupat& compte, const QString& dovrel, const QString& reas)
{
    return dovrel == compte.CodiDovrel && (compte.deDovrel() || reas == compte.CodiReasseguradora);
}

CompteAgrupat obreCompteAgrupat(const QSqlQuery& q, const QString& dovrel, const QString& reas)
{
    return {.CodiCedent = TextDe(q.value("CodiCedent")),
            .CodiReasseguradora = reas,
            .ContacteReasseguradora = TextDe(q.value("ContacteReasseguradora")),
            .CodiDovrel = dovrel,
            .ContacteDovrel = TextDe(q.value("ContacteDovrel")),
            .saldos = {}};
}

// The lines of every type, branch and kind, read once and cut into the
// companies' workbooks and their technical balances.
Result<QList<CompteAgrupat>> llegeixComptesAgrupats(Connexio& c, const BorderActual& border)
{
    const Sentencia s = ConsultaLiniesBorder(c.dialecte(), border, {}, {}, {});
    QList<CompteAgrupat> comptes;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<Import> saldo =
            SaldoTecnicLinia(CostatSaldo::Reasseguradora, ValorsLiniaSaldoBorder(q));
        if (!saldo) return saldo.failure();
        // Empty for none, as the accounts select their lines (ConsultaLiniesBorder).
        const QString dovrel = TextDe(q.value("CodiDovrel")),
                      reas = TextDe(q.value("CodiReasseguradora"));
        if (comptes.isEmpty() || !segueixCompteAgrupat(comptes.last(), dovrel, reas))
            comptes << obreCompteAgrupat(q, dovrel, reas);
        QList<SaldoTecnicAgrupat>& saldos = comptes.last().saldos;
        const QString tipus = TextDe(q.value("Tipus")), ram = TextDe(q.value("CodiRam"));
        if (saldos.isEmpty() || saldos.last().CodiReasseguradora != reas ||
            saldos.last().Tipus != tipus || saldos.last().CodiRam != ram)
            saldos.append({reas,
                           tipus,
                           ram,
                           TextDe(q.value("NomRam")),
                           ValorLogic(q.value("FacultatiuObligatori")),
                           {}});
        saldos.last().saldo += *saldo;
        return {};
    });
    if (!llegides) return llegides.failure();
    return comptes;
}

// The company's balance records of the date, of every type, branch and
// reinsurer behind it: the sum of their opening balances.
Result<Import> saldoAnteriorAgrupat(Connexio& c, const BorderActual& border,
                                    const CompteAgrupat& compte)
{
    Sentencia s;
    s.afegeix("SELECT SaldoFinancerAnterior FROM SaldosFinancers WHERE CodiCedent = ?",
              {border.CodiCedent});
    AfegeixCodiBorder(s, c.dialecte(), "CodiDovrel", border.CodiDovrel);
    s.afegeix(" AND DataSaldo = ? AND CodiCia = ?", {border.DataBorder, compte.part()});
    Import suma;
    const Result<> llegits = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<Import> saldo = LlegeixImport(q.value(0));
        if (!saldo) return saldo.failure();
        suma += *saldo;
        return {};
    });
    if (!llegits) return llegits.failure();
    return suma;
}

// The finalised entries whose lines with the company the statements of the
// date stamped, on the contracts of every type and branch, as the technical
// rows and the opening balance take them; each one's lines summed as the
// money they moved with the company, a payment positive (withheld less
// paid, or the brokerage collected by current account negative).
Result<QList<RemesaAgrupada>> remesesAgrupades(Connexio& c, const BorderActual& border,
                                               const CompteAgrupat& compte)
{
    Sentencia s;
    s.afegeix("SELECT MFD.CodiBanc, MFD.NumApunt, MF.DataApunt, MFD.Import, MFD.Retencio, "
              "MFD.Corretatge, MF.TipusLiquidacio" +
                  TaulesLiniesCobrament() +
                  " WHERE MFD.CodiCia = ? AND MFD.TipusCia = ? AND MFD.DataCartaSaldoFinancer = ?"
                  " AND MF.Finalitzat <> 0 AND MF.DataApunt <= ? AND MEC.CodiCedent = ?",
              {compte.part(), compte.tipusCia(), border.DataBorder, border.DataBorder,
               border.CodiCedent});
    AfegeixCodiBorder(s, c.dialecte(), "MEC.CodiDovrel", border.CodiDovrel);
    s.afegeix(" ORDER BY MFD.CodiBanc, MFD.NumApunt");
    QList<RemesaAgrupada> llista;
    qint64 banc = 0, apunt = 0;
    const Result<> llegides = c.recorreEnFlux(s, [&](const QSqlQuery& q) -> Result<> {
        const Result<std::array<Import, 3>> imports =
            LlegeixImports({q.value(3), q.value(4), q.value(5)});
        if (!imports) return imports.failure();
        const auto [import, retencio, corretatge] = *imports;
        const qint64 b = q.value(0).toLongLong(), a = q.value(1).toLongLong();
        if (llista.isEmpty() || b != banc || a != apunt)
            llista.append({a, DataDeValor(q.value(2)), {}});
        banc = b;
        apunt = a;
        llista.last().import -=
            RegistresDeSumes(import, retencio, corretatge, q.value(6).toInt()).total;
        return {};
    });
    if (!llegides) return llegides.failure();
    return llista;
}

void escriuAdrecaAgrupat(XlsxSheet& full, int columna, const AdrecaEnviament& a)
{
    full.setValue({10, columna}, a.Nom);
    full.setValue({11, columna}, a.Adreca);
    // The dash only between a postcode and a town: a line without them is blank.
    QStringList poblacio{a.CP.trimmed(), a.Poblacio.trimmed()};
    poblacio.removeAll(QString());
    full.setValue({12, columna}, poblacio.join(" - "));
}

Result<> escriuCapcaleraAgrupat(Destinataris& destinataris, XlsxSheet& full,
                                const BorderActual& border, const CompteAgrupat& compte)
{
    const Result<AdrecaEnviament> desti =
        destinataris.de(compte.CodiReasseguradora, compte.ContacteReasseguradora,
                        compte.CodiDovrel, compte.ContacteDovrel);
    if (!desti) return desti.failure();
    const Result<AdrecaEnviament> cedent = destinataris.de(compte.CodiCedent, {}, {}, {});
    if (!cedent) return cedent.failure();
    full.setValue("B9", compte.deDovrel() ? "R.I.Dovrel (Proveedor)" : "Reasegurador");
    escriuAdrecaAgrupat(full, ColTitol, *desti);
    escriuAdrecaAgrupat(full, ColCedent, *cedent);
    full.setValue("L14", border.CodiBordero);
    return {};
}

// The technical rows from row 22; the row after the last.
Result<int> escriuSaldosTecnicsAgrupat(NomsCompanyies& noms, XlsxSheet& full,
                                       const BorderActual& border, const CompteAgrupat& compte)
{
    const bool perReas = compte.perReasseguradora();
    // Under a reinsurer's name the caption moves a column right, one blank more.
    const QString titol =
        perReas ? QStringLiteral("SALDO TECNICO  ") : QStringLiteral("SALDO TECNICO ");
    int fila = FilaSaldoAnterior + 1;
    for (qsizetype i = 0; i < compte.saldos.size(); ++i) {
        const SaldoTecnicAgrupat& t = compte.saldos[i];
        if (perReas &&
            (i == 0 || t.CodiReasseguradora != compte.saldos[i - 1].CodiReasseguradora)) {
            const Result<QString> nom =
                noms.nom(t.CodiReasseguradora.isEmpty() ? compte.CodiDovrel : t.CodiReasseguradora);
            if (!nom) return nom.failure();
            full.setValue({fila++, ColTitol}, *nom);
        }
        full.setValue({fila, perReas ? ColTitolReas : ColTitol},
                      titol + border.CodiBordero + ' ' + t.NomRam + ' ' +
                          DescripcioNegoci(t.Tipus, t.facultatiuObligatori));
        full.setValue({fila++, ColImport}, t.saldo.variant());
    }
    return fila;
}

// The remittances from row 46, or three rows below technical rows that ran
// past their block, so that none is written over; the row after the last.
int escriuRemesesAgrupades(XlsxSheet& full, int fila, const QList<RemesaAgrupada>& llista)
{
    fila = std::max(PrimeraRemesa, fila + 2);
    for (const RemesaAgrupada& r : llista) {
        full.setValue({fila, ColTitol}, QString(r.import > Import{} ? "N/REMESA " : "S/REMESA ") +
                                            r.DataApunt.toString("dd/MM/yyyy") + " (Liq. " +
                                            QString::number(r.NumApunt) + ')');
        full.setValue({fila++, ColImport}, r.import.variant());
    }
    return fila;
}

// The company's sheet filled in from the template's; whether its rows
// reached the end of a block of the template, or went past it.
Result<bool> ompleCompteAgrupat(Connexio& c, NomsCompanyies& noms, Destinataris& destinataris,
                                XlsxSheet& full, const BorderActual& border,
                                const CompteAgrupat& compte)
{
    if (Result<> capcalera = escriuCapcaleraAgrupat(destinataris, full, border, compte);
        !capcalera)
        return capcalera.failure();
    const Result<Import> anterior = saldoAnteriorAgrupat(c, border, compte);
    if (!anterior) return anterior.failure();
    const Result<QList<RemesaAgrupada>> llista = remesesAgrupades(c, border, compte);
    if (!llista) return llista.failure();
    full.setValue({FilaSaldoAnterior, ColTitol}, "SALDO ANTERIOR");
    full.setValue({FilaSaldoAnterior, ColImport}, anterior->variant());
    const Result<int> fila = escriuSaldosTecnicsAgrupat(noms, full, border, compte);
    if (!fila) return fila.failure();
    const int darrera = escriuRemesesAgrupades(full, *fila, *llista);
    return *fila > DarreraTecnica || darrera > DarreraRemesa;
}

// The company's workbook from the template, saved unless the user keeps
// the one already there.
DocumentsFets escriuCompteAgrupat(Sessio& s, NomsCompanyies& noms, Destinataris& destinataris,
                                  const QString& plantilla, const BorderActual& border,
                                  const CompteAgrupat& compte, const QString& nomPart,
                                  const Asks& pregunta)
{
    Connexio& c = s.connexio();
    const Result<QString> cedent = noms.nomFitxer(compte.CodiCedent);
    if (!cedent) return DocumentsFets::Fallida(cedent.failure());
    const QString base = CamiDocument(
        s, *cedent + '.' + nomPart + '.' + border.DataBorder.toString(QStringLiteral("yyyyMMdd")),
        NomCompteAgrupat, s.config.DocCompteFinancer, AnyDocumentsBorder(border));
    const QString cami = base + ".xlsx";
    DocumentsFets fet;
    XlsxWorkbook llibre;
    const Result<> obert = llibre.open(plantilla);
    const Result<XlsxSheet*> full = obert ? llibre.sheet(llibre.activeSheet()) : obert.failure();
    if (!full) {
        fet.falla(cami, full.failure().text());
        return fet;
    }
    const Result<bool> desborda = CalculaImport(
        [&] { return ompleCompteAgrupat(c, noms, destinataris, **full, border, compte); });
    if (!desborda) {
        fet.falla(cami, desborda.failure().message());
        return fet;
    }
    if (!PotReemplacarLlibre(pregunta, base)) {
        fet.omes(cami);
        return fet;
    }
    fet += DesaLlibre(llibre, cami);
    // Once for the workbook, whose every row was written all the same.
    if (*desborda && fet.darrer() == DocumentFet::Estat::Escrit)
        fet.avisos << Notice{Notice::Kind::Error, CanviaModel + ": " + QFileInfo(cami).fileName()};
    return fet;
}

} // namespace

DocumentsFets GeneraCompteAgrupat(Sessio& s, const BorderActual& border, const Asks& pregunta)
{
    const Result<QList<CompteAgrupat>> comptes =
        CalculaImport([&] { return llegeixComptesAgrupats(s.connexio(), border); });
    if (!comptes) return DocumentsFets::Fallida(comptes.failure());
    if (comptes->isEmpty()) return {};
    const Result<QString> plantilla = PlantillaDocument(s, NomCompteAgrupat + ".xlsx");
    if (!plantilla) return DocumentsFets::Fallida(plantilla.failure());
    DocumentsFets fets;
    NomsCompanyies noms(s.connexio());
    Destinataris destinataris(s.connexio());
    for (const CompteAgrupat& compte : *comptes) {
        const Result<QString> part = noms.nomFitxer(compte.part());
        fets += part ? escriuCompteAgrupat(s, noms, destinataris, *plantilla, border, compte, *part,
                                           pregunta)
                     : DocumentsFets::Fallida(part.failure());
    }
    return fets;
}
