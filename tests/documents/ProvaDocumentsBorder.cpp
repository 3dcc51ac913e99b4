/*
 * Stores the rows that bordereau documents are read from and opens the documents window on one
 * header. The constructor comes first, as its companies and branches are the ones the helpers'
 * default codes name. Headers go in by id, and creaLiniaProva() hangs movements from them through
 * idBorder and idMED without checking that the header is there. Settlements then refer to a
 * movement by that same idMED.
 */
#include "ProvaDocumentsBorder.h"

#include "BaseDadesProva.h"
#include "ProvaMes.h"
#include "foundation/Registres.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The header is written before the window is made, since llegeix() gets only its id. A failed read
// returns null and the window is never shown, so callers check the pointer first.
std::unique_ptr<frmImpressionsBorder>
obreImpressionsBorder(ProvaSessio& p, const BorderActual& b, const TipusDocumentsBorder& tipus)
{
    // Both statements bind this one list: idBorder stands last because it is the final column of
    // the INSERT and the WHERE of the UPDATE.
    const QVariantList valors{b.CodiCedent, b.CodiDovrel,         b.CodiBordero,
                              b.DataBorder, b.TipusBorder,        b.Tipus,
                              b.CodiRam,    b.Finalitzat ? 1 : 0, b.idBorder};
    // After creaGermansProva(), for instance, id 1 is taken, so BorderProvaActual() goes through
    // the UPDATE and no second row 1 is tried.
    if (p.compta("SELECT count(*) FROM Borders WHERE idBorder = ?", {b.idBorder}) == 0)
        p.executa("INSERT INTO Borders (CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
                  "TipusBorder, Tipus, CodiRam, Finalitzat, idBorder) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  valors);
    else
        p.executa("UPDATE Borders SET CodiCedent = ?, CodiDovrel = ?, CodiBordero = ?, "
                  "DataBorder = ?, TipusBorder = ?, Tipus = ?, CodiRam = ?, Finalitzat = ? "
                  "WHERE idBorder = ?",
                  valors);
    auto w = std::make_unique<frmImpressionsBorder>(p.sessio, nullptr, tipus);
    if (!w->llegeix(b.idBorder)) return nullptr;
    w->show();
    return w;
}

ProvaDocumentsBorder::ProvaDocumentsBorder(const QString& accessos)
    : ProvaSessio(accessos)
{
    const QString companyia = "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
                              "VALUES (?, ?, ?, ?)";
    executa(companyia, {"00001", "C", "Norte Seguros SA", "NORTE"});
    executa(companyia, {"00002", "D", "Media Brokers Ltd", "MEDIA"});
    executa(companyia, {"00003", "R", "Sur Re AG", "SURRE"});
    executa(companyia, {"00004", "R", "Otra Re SE", "OTRA RE"});
    executa("INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('12', 'Incendios', 'Fire')");
    executa("INSERT INTO Rams (CodiRam, NomRam, NomRamAngles) VALUES ('13', 'Robo', 'Theft')");
}

// Finalitzat is not among the columns, so its value is whatever the schema gives a new row.
void creaBorderProva(Connexio& c, const BorderProva& b)
{
    ExecutaSQL(c,
               "INSERT INTO Borders (idBorder, CodiCedent, CodiDovrel, CodiBordero, DataBorder, "
               "TipusBorder, Tipus, CodiRam) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {b.id, b.cedent, b.dovrel, b.codi, b.data, b.tipusBorder, b.tipus, b.ram});
}

// Rows 2 to 5 each differ from row 1 in a single criterion, so a query that drops one picks up a
// row too many. The producer is passed explicitly because BorderProva's default is a null string,
// stored as Null.
void creaGermansProva(Connexio& c)
{
    const QDate data(2006, 3, 31);
    creaBorderProva(c, {1, QString("")});
    creaBorderProva(c, {2, QString(""), data, "S"});
    creaBorderProva(c, {3, QString(""), data, "R"});
    creaBorderProva(c, {4, QString(""), data, "P", "FXL"});
    creaBorderProva(c, {5, QString(""), data, "P", "FQS", "13"});
}

// Notices are appended, so one list can gather those of several runs.
QList<DocumentFet> documentsDe(const DocumentsFets& fets, Notices& avisos)
{
    avisos += fets.avisos;
    return fets.documents;
}

BorderActual BorderProvaActual()
{
    BorderActual b;
    b.idBorder = 1;
    b.CodiCedent = "00001";
    b.CodiBordero = "2005/4";
    b.DataBorder = QDate(2006, 3, 31);
    b.TipusBorder = "P";
    b.Tipus = "FQS";
    b.CodiRam = "12";
    return b;
}

// idMED is also the movement's number and its idMEC: 7 gives movement 7, breakdown row 7 and
// reference "m7". Give each line its own.
void creaLiniaProva(Connexio& c, const LiniaProva& l)
{
    // The type is the code's last three characters, "FQS" for the default contract. A later line
    // on the same contract keeps the first header, so its `any` has no effect.
    if (EnterProva(c, "SELECT count(*) FROM CapcaComu WHERE Codi = ?", {l.contracte}) == 0)
        ExecutaSQL(c,
                   "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent, CodiAny, Assegurat) "
                   "VALUES (?, ?, '12', '00001', ?, 'Asegurado SA')",
                   {l.contracte, l.contracte.right(3), l.any});
    // Another reinsurer or intermediary on the contract adds a further placement of 25 %; the
    // total is not checked.
    if (EnterProva(c,
                      "SELECT count(*) FROM ColocacioComu WHERE Codi = ? AND "
                      "CodiReasseguradora = ? AND CodiDovrel = ?",
                      {l.contracte, l.reasseguradora, l.dovrel}) == 0)
        ExecutaSQL(c,
                   "INSERT INTO ColocacioComu (Codi, CodiReasseguradora, CodiDovrel, Percentatge, "
                   "ComisioReasseguradora) VALUES (?, ?, ?, 25, 25)",
                   {l.contracte, l.reasseguradora, l.dovrel});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomics (Codi, NumMoviment, idMEC, CodiCedent, "
               "TipusBorder, CanviSigne, EsLiquida, Referencia, Observacions, DataInicial, "
               "DataFinal, Concepte) VALUES (?, ?, ?, '00001', ?, ?, -1, ?, ?, ?, ?, 'Prima')",
               {l.contracte, l.idMED, l.idMED, l.tipusBorder, l.tipusBorder == "P" ? 0 : -1,
                QString("m%1").arg(l.idMED), "Observaciones", QDate(2006, 1, 1),
                QDate(2006, 3, 31)});
    ExecutaSQL(c,
               "INSERT INTO MovimentsEconomicsDesglos (idMED, Codi, NumMoviment, "
               "CodiReasseguradora, CodiDovrel, ImportMov) VALUES (?, ?, ?, ?, ?, 100)",
               {l.idMED, l.contracte, l.idMED, l.reasseguradora, l.dovrel});
    // The 25 is the placed 25 % of the breakdown row's 100; change these amounts together.
    ExecutaSQL(c,
               "INSERT INTO BordersMoviments (idBorder, idMED, ImportBorder, "
               "RetencioReasseguradora, ImportTotal) VALUES (?, ?, 25, 5, 100)",
               {l.idBorder, l.idMED});
}

// idMED serves as the entry's number and as its only movement, so a line listed twice would ask
// for the same entry number twice.
void pagaSinistresProva(ProvaSessio& p, const QList<LiniaProva>& linies, double part)
{
    for (const LiniaProva& l : linies)
        fesLiquidacioMes(
            p, {l.idMED, QDate(2006, 3, 15), "C", "00001", l.contracte, {l.idMED}, part});
}

// A failed QVERIFY leaves only this function: the remaining files are not made, yet the calling
// test runs on, already marked as failed.
void creaDocumentsBuits(const QTemporaryDir& docs, const QStringList& fitxers)
{
    for (const QString& fitxer : fitxers) {
        // Names may carry a subfolder, as "Saldos/x.docx"; open() would not create it.
        QVERIFY(QDir().mkpath(QFileInfo(docs.filePath(fitxer)).path()));
        QFile f(docs.filePath(fitxer));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}
