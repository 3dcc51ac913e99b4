#include "CompteAgrupatTest.h"

#include "LibreOfficeProva.h"
#include "ProvaExtractes.h"
#include "ProvaMes.h"
#include "documents/CompteFinancerReas.h"
#include "documents/CompteAgrupat.h"
#include "documents/frmImpressionsBorder.h"
#include "platform/office/XlsxWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

namespace {

const QString ContracteAgrupat = "MAD-12/0000001/05/01-FQS";
const QString NegociAgrupat = " Incendios Reaseguro Facultativo Proporcional";
const QString CanviaModelAgrupat = "Es necesario cambiar el modelo";

using Estat = DocumentFet::Estat;

QString fitxerAgrupat(const ProvaExtracte& p, const QString& part)
{
    return p.fitxer("Comptes", "CompteFinancerAgrupat_NORTE." + part + ".20060331.xlsx");
}

// A line of bordereau 1 on the breakdown row `idMED`: 25,00 less a
// commission of 5,00, that is -20 for a premium and 20 for a claim or a
// reserve.
void liniaAgrupada(ProvaSessio& p, int idMED, const QString& reas, const QString& dovrel,
                   const QString& tipusBorder = "P", const QString& contracte = ContracteAgrupat)
{
    creaLiniaProva(p.c(), {1, idMED, contracte, reas, dovrel, 2005, tipusBorder});
}

// A contract of its own branch, "Ramo <ram>" (the branch made when missing).
QString contracteDelRamAgrupat(ProvaSessio& p, const QString& ram)
{
    if (p.compta("SELECT count(*) FROM Rams WHERE CodiRam = ?", {ram}) == 0)
        p.executa("INSERT INTO Rams (CodiRam, NomRam) VALUES (?, ?)", {ram, "Ramo " + ram});
    const QString codi = "MAD-" + ram + "/0000001/05/01-FQS";
    p.executa("INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent, CodiAny) "
              "VALUES (?, 'FQS', ?, '00001', 2005)",
              {codi, ram});
    return codi;
}

// A settlement entry of the company stamped with the bordereau's date,
// its lines' (idMED, import, retencio).
void remesaAgrupada(ProvaSessio& p, int numero, const QString& tipusCia, const QString& codiCia,
                    const QList<std::tuple<int, double, double>>& linies, bool finalitzat = true,
                    const QVariant& carta = DataExtracte)
{
    p.executa("INSERT INTO MovimentsFinancers (CodiBanc, NumApunt, DataApunt, Finalitzat, "
              "TipusCia, CodiCia) VALUES (1, ?, ?, ?, ?, ?)",
              {numero, QDate(2006, 3, 15), finalitzat ? 1 : 0, tipusCia, codiCia});
    for (const auto& [idMED, import, retencio] : linies)
        p.executa("INSERT INTO MovimentsFinancersDetall (CodiBanc, NumApunt, idMED, TipusCia, "
                  "CodiCia, PagamentCobrament, Import, Retencio, DataCartaSaldoFinancer) "
                  "VALUES (1, ?, ?, ?, ?, 'C', ?, ?, ?)",
                  {numero, idMED, tipusCia, codiCia, import, retencio, carta});
}

void registreSaldoAgrupat(ProvaSessio& p, const QString& codiCia, const QString& codiCia2,
                          const QString& ram, double anterior, const QDate& data = DataExtracte)
{
    p.executa("INSERT INTO SaldosFinancers (CodiCedent, CodiDovrel, Tipus, CodiRam, CodiCia, "
              "CodiCia2, DataSaldo, SaldoTecnic, SaldoFinancerAnterior, TotalCobraments, "
              "SaldoFinancerFinal) VALUES ('00001', '', 'FQS', ?, ?, ?, ?, 0, ?, 0, 0)",
              {ram, codiCia, codiCia2, data, anterior});
}

QList<DocumentFet> generaAgrupat(ProvaSessio& p, Notices& avisos,
                                 QList<Question>* preguntes = nullptr, bool resposta = true)
{
    return documentsDe(GeneraCompteAgrupat(p.sessio, BorderProvaActual(),
                                           [&](const Question& q) {
                                               if (preguntes) *preguntes << q;
                                               return resposta;
                                           }),
                       avisos);
}

// The cell as text; numbers as the shortest text that reads them.
QString cellaAgrupada(const XlsxSheet& full, int fila, int columna)
{
    const QVariant v = full.value({fila, columna});
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
}

// "B|C|R" of each row from `de` to `fins` of the saved workbook.
QStringList filesAgrupat(const QString& cami, int de, int fins)
{
    XlsxWorkbook llibre;
    if (const Result<> obert = llibre.open(cami); !obert)
        return {"no workbook: " + obert.failure().text()};
    const XlsxSheet& full = *llibre.sheet(0).value();
    QStringList out;
    for (int fila = de; fila <= fins; ++fila)
        out << cellaAgrupada(full, fila, 2) + '|' + cellaAgrupada(full, fila, 3) + '|' +
                   cellaAgrupada(full, fila, 18);
    return out;
}

QStringList cellesAgrupat(const QString& cami, const QStringList& refs)
{
    XlsxWorkbook llibre;
    if (const Result<> obert = llibre.open(cami); !obert)
        return {"no workbook: " + obert.failure().text()};
    QStringList out;
    for (const QString& ref : refs)
        out << llibre.sheet(0).value()->value(ref).toString();
    return out;
}

// The intermediary MEDIA with lines of its own and of two reinsurers behind
// it, SURRE also placed directly; balance records and a remittance of each.
void ofertaMedia(ProvaExtracte& p)
{
    p.executa("UPDATE Companyies SET Adreca = 'Gran Via 1', CP = '28013', Poblacio = 'Madrid' "
              "WHERE CodiCompanyia = '00002'");
    p.executa("UPDATE Companyies SET Adreca = 'Colon 5', CP = '46004', Poblacio = 'Valencia' "
              "WHERE CodiCompanyia = '00001'");
    creaBorderProva(p.c(), {1, QString("")});
    liniaAgrupada(p, 1, "", "00002");
    liniaAgrupada(p, 2, "00003", "00002");
    liniaAgrupada(p, 3, "00004", "00002", "S");
    liniaAgrupada(p, 4, "00003", " ");
    // The intermediary's records of the date, of any branch and reinsurer.
    registreSaldoAgrupat(p, "00002", "", "12", 10);
    registreSaldoAgrupat(p, "00002", "00003", "13", 5.5);
    registreSaldoAgrupat(p, "00002", "", "12", 99, QDate(2005, 12, 31));
    registreSaldoAgrupat(p, "00003", "", "12", 7);
    remesaAgrupada(p, 1, "B", "00002", {{2, 100, 10}});
    remesaAgrupada(p, 2, "R", "00003", {{4, -50, 10}});
}

} // namespace

void CompteAgrupatTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// SURRE placed directly, then MEDIA over its own lines and its reinsurers'
// in one workbook: each company's addresses, opening balance, technical
// rows and remittances, of its own kind.
void CompteAgrupatTest::oneWorkbookPerCompany()
{
    ProvaExtracte p;
    ofertaMedia(p);
    Notices avisos;
    const QList<DocumentFet> fets = generaAgrupat(p, avisos);
    QCOMPARE(fets.size(), 2);
    QCOMPARE(fets[0].fitxer, fitxerAgrupat(p, "SURRE"));
    QCOMPARE(fets[1].fitxer, fitxerAgrupat(p, "MEDIA"));
    QVERIFY(fets[0].estat == Estat::Escrit && fets[1].estat == Estat::Escrit);
    QVERIFY(avisos.isEmpty());

    const QString media = fitxerAgrupat(p, "MEDIA");
    QCOMPARE(
        cellesAgrupat(media, {"B9", "B10", "B11", "B12", "L10", "L11", "L12", "L14"}),
        QStringList({"R.I.Dovrel (Proveedor)", "Media Brokers Ltd", "Gran Via 1", "28013 - Madrid",
                     "Norte Seguros SA", "Colon 5", "46004 - Valencia", "2005/4"}));
    const QString tecnic = "|SALDO TECNICO  2005/4" + NegociAgrupat + '|';
    QCOMPARE(filesAgrupat(media, 21, 28),
             QStringList({"SALDO ANTERIOR||15.5", "Media Brokers Ltd||", tecnic + "-20",
                          "Sur Re AG||", tecnic + "-20", "Otra Re SE||", tecnic + "20", "||"}));
    QCOMPARE(filesAgrupat(media, 46, 47), QStringList({"S/REMESA 15/03/2006 (Liq. 1)||-90", "||"}));

    const QString surre = fitxerAgrupat(p, "SURRE");
    QCOMPARE(cellesAgrupat(surre, {"B9", "B10"}), QStringList({"Reasegurador", "Sur Re AG"}));
    QCOMPARE(
        filesAgrupat(surre, 21, 23),
        QStringList({"SALDO ANTERIOR||7", "SALDO TECNICO 2005/4" + NegociAgrupat + "||-20", "||"}));
    QCOMPARE(filesAgrupat(surre, 46, 47), QStringList({"N/REMESA 15/03/2006 (Liq. 2)||60", "||"}));
}

void CompteAgrupatTest::townLineOfWhatThereIs_data()
{
    QTest::addColumn<QVariant>("cp");
    QTest::addColumn<QVariant>("poblacio");
    QTest::addColumn<QString>("linia");
    QTest::newRow("both") << QVariant("28013") << QVariant("Madrid") << "28013 - Madrid";
    QTest::newRow("town alone") << QVariant("") << QVariant("Madrid") << "Madrid";
    QTest::newRow("postcode alone") << QVariant("28013") << QVariant(QMetaType::fromType<QString>()) << "28013";
    QTest::newRow("neither") << QVariant(QMetaType::fromType<QString>()) << QVariant("") << "";
}

// The postcode and the town joined by a dash where both are there: a blank
// line is left empty.
void CompteAgrupatTest::townLineOfWhatThereIs()
{
    QFETCH(QVariant, cp);
    QFETCH(QVariant, poblacio);
    QFETCH(QString, linia);
    ProvaExtracte p;
    ofertaMedia(p);
    p.executa("UPDATE Companyies SET CP = ?, Poblacio = ? WHERE CodiCompanyia = '00002'",
              {cp, poblacio});
    Notices avisos;
    QCOMPARE(generaAgrupat(p, avisos).size(), 2);
    QCOMPARE(cellesAgrupat(fitxerAgrupat(p, "MEDIA"), {"B12"}), QStringList{linia});
}

// LibreOffice opens the intermediary's workbook and works out its balance.
void CompteAgrupatTest::readByLibreOffice()
{
    DOVREL_REQUIRE_LIBREOFFICE();
    ProvaExtracte p;
    ofertaMedia(p);
    Notices avisos;
    QCOMPARE(generaAgrupat(p, avisos).size(), 2);
    QString error;
    const QString csv =
        ConverteixAmbLibreOffice(fitxerAgrupat(p, "MEDIA"), "csv", p.docs.path(), &error);
    QVERIFY2(!csv.isEmpty(), qPrintable(error));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList filesCsv = QString::fromUtf8(f.readAll()).split('\n');
    // 15,50 - 20 - 20 + 20 - 90
    QCOMPARE(filesCsv.value(16), ",Saldo a la fecha" + QString(16, ',') + "\"-94,5\"");
    QVERIFY2(filesCsv.value(22).contains("SALDO TECNICO  2005/4 Incendios"),
             qPrintable(filesCsv.value(22)));
}

// Lines of two branches: a row each, premiums counting the commission less
// the amount, claims and reserves the other way round. Remittances of every
// type and branch, as the technical rows, finalised and stamped with the
// date, one row per entry: lines summing to exactly 0 read "S/REMESA ".
void CompteAgrupatTest::branchesSignsAndRemittances()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    const QString robo = contracteDelRamAgrupat(p, "13");
    liniaAgrupada(p, 1, "00003", " ");
    liniaAgrupada(p, 2, "00003", " ", "S");
    liniaAgrupada(p, 3, "00003", " ");
    liniaAgrupada(p, 4, "00003", " ", "R", robo);
    remesaAgrupada(p, 1, "R", "00003", {{1, 0, 0.10}, {2, 0, 0.20}, {3, 0.30, 0}});
    remesaAgrupada(p, 2, "R", "00003", {{1, -50, 10}});
    remesaAgrupada(p, 3, "R", "00003", {{1, -50, 10}}, false);            // not finalised
    remesaAgrupada(p, 4, "R", "00003", {{1, -50, 10}}, true, QVariant()); // not stamped
    remesaAgrupada(p, 5, "R", "00003", {{4, -50, 10}});                   // of the other branch
    remesaAgrupada(p, 6, "B", "00003", {{1, -50, 10}});                   // of another kind
    Notices avisos;
    QCOMPARE(generaAgrupat(p, avisos).size(), 1);
    const QString surre = fitxerAgrupat(p, "SURRE");
    QCOMPARE(
        filesAgrupat(surre, 22, 24),
        QStringList({"SALDO TECNICO 2005/4" + NegociAgrupat + "||-20",
                     "SALDO TECNICO 2005/4 Robo Reaseguro Facultativo Proporcional||20", "||"}));
    QCOMPARE(filesAgrupat(surre, 46, 49),
             QStringList({"S/REMESA 15/03/2006 (Liq. 1)||0", "N/REMESA 15/03/2006 (Liq. 2)||60",
                          "N/REMESA 15/03/2006 (Liq. 5)||60", "||"}));
}

// A reinsurer with premiums of two contract types on one date, each
// gathered, finalised, paid and stated as the office does: its one grouped
// account counts the payments of both types, as its technical rows count
// both, and comes to nothing owed.
void CompteAgrupatTest::twoTypesOfOneDateInOneAccount()
{
    ProvaExtracte p;
    const QDate pagament(2006, 3, 15);
    int id = 0;
    for (const QString tipus : {"FQS", "FXL"}) {
        const ContracteMes k{"MAD-12/000001" + QString::number(++id) + "/06/01-" + tipus, "12",
                             {{"00003", 100}}};
        creaContracteMes(p.c(), k);
        creaMovimentMes(p.c(), k, {id, 1000, "P", false, QDate(2006, 3, 1)});
        fesBorderMes(p, {id, "P", tipus, "12", DataExtracte, "2005/4"});
        fesLiquidacioMes(p, {id, pagament, "R", "00003", k.codi, {id}});
    }
    for (qint64 border : {1, 2}) {
        const Result<BorderActual> actual = LlegeixBorderActual(p.c(), border);
        QVERIFY(actual);
        QVERIFY(GeneraCuentasFinancierasReas(p.sessio, *actual).fallits().isEmpty());
    }
    Notices avisos;
    QCOMPARE(generaAgrupat(p, avisos).size(), 1);
    const QString surre = fitxerAgrupat(p, "SURRE");
    QCOMPARE(filesAgrupat(surre, 21, 24),
             QStringList({"SALDO ANTERIOR||0", "SALDO TECNICO 2005/4" + NegociAgrupat + "||-750",
                          "SALDO TECNICO 2005/4 Incendios Reaseguro Facultativo No "
                          "Proporcional||-750",
                          "||"}));
    QCOMPARE(filesAgrupat(surre, 46, 48),
             QStringList({"N/REMESA 15/03/2006 (Liq. 1)||750", "N/REMESA 15/03/2006 (Liq. 2)||750",
                          "||"}));
}

// Twenty-three technical rows and thirteen remittances: every row kept, the
// remittances three rows below the last technical one, and the message
// once, naming the workbook; the other company's workbook, which fits, is
// not named.
void CompteAgrupatTest::rowsPastTheBlocks()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaAgrupada(p, 1, "00003", " ");
    for (int r = 2; r <= 23; ++r)
        liniaAgrupada(p, r, "00003", " ", "P", contracteDelRamAgrupat(p, QString::number(18 + r)));
    liniaAgrupada(p, 24, "00004", " ");
    for (int n = 1; n <= 13; ++n)
        remesaAgrupada(p, n, "R", "00003", {{1, -50, 10}});
    Notices avisos;
    QCOMPARE(generaAgrupat(p, avisos).size(), 2);
    const Notice canvia{Notice::Kind::Error, CanviaModelAgrupat + ": " +
                                                 QFileInfo(fitxerAgrupat(p, "SURRE")).fileName()};
    QCOMPARE(avisos, Notices{canvia});
    const QStringList rows = filesAgrupat(fitxerAgrupat(p, "SURRE"), 22, 60);
    for (int i = 0; i < 23; ++i)
        QVERIFY2(rows[i].startsWith("SALDO TECNICO ") && rows[i].endsWith("||-20"),
                 qPrintable(rows[i]));
    QCOMPARE(rows.mid(23, 2), QStringList({"||", "||"}));
    for (int n = 1; n <= 13; ++n)
        QCOMPARE(rows[24 + n], QString("N/REMESA 15/03/2006 (Liq. %1)||60").arg(n));
    QCOMPARE(rows[38], "||");
}

// No statements recorded for the date: the opening balance 0 and no
// remittance. No lines at all: no workbook.
void CompteAgrupatTest::withoutStatementsOrLines()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    Notices avisos;
    QVERIFY(generaAgrupat(p, avisos).isEmpty());
    QVERIFY(!QDir(p.fitxer("Comptes", "")).exists());
    liniaAgrupada(p, 1, "00003", " ");
    remesaAgrupada(p, 1, "R", "00003", {{1, -50, 10}}, true, QVariant());
    QCOMPARE(generaAgrupat(p, avisos).size(), 1);
    const QString surre = fitxerAgrupat(p, "SURRE");
    QCOMPARE(filesAgrupat(surre, 21, 21), QStringList{"SALDO ANTERIOR||0"});
    QCOMPARE(filesAgrupat(surre, 46, 46), QStringList{"||"});
    QVERIFY(avisos.isEmpty());
}

// From the window: an existing workbook is asked about, No the default; No
// keeps it, and an old .xls of the name counts as well.
void CompteAgrupatTest::existingWorkbookKeptOnNo()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaAgrupada(p, 1, "00003", " ");
    liniaAgrupada(p, 2, "00004", " ");
    const QString surre = fitxerAgrupat(p, "SURRE");
    creaDocumentsBuits(p.docs, {"Comptes/CompteFinancerAgrupat_NORTE.SURRE.20060331.xlsx",
                                "Comptes/CompteFinancerAgrupat_NORTE.OTRA-RE.20060331.xls"});
    BorderActual b = BorderProvaActual();
    b.Finalitzat = true;
    const auto w = obreImpressionsBorder(p, b);
    prem(*w, "optFields_5");
    p.dialegs.respostes << Dialegs::No << Dialegs::Si;
    prem(*w, "cmbImprimir_2");
    QCOMPARE(p.dialegs.texts(),
             QStringList({"El fichero CompteFinancerAgrupat_NORTE.SURRE.20060331.xlsx ya "
                          "existe. ¿Quiere reemplazarlo?",
                          "El fichero CompteFinancerAgrupat_NORTE.OTRA-RE.20060331.xls ya "
                          "existe. ¿Quiere reemplazarlo?",
                          "Proceso finalizado"}));
    QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(QFileInfo(surre).size(), 0);
    QCOMPARE(filesAgrupat(fitxerAgrupat(p, "OTRA-RE"), 21, 21), QStringList{"SALDO ANTERIOR||0"});
}

// Two reinsurers of one short name: a workbook each, both named after their
// codes as well, and no question whether to replace the first.
void CompteAgrupatTest::companiesOfOneShortName()
{
    ProvaExtracte p;
    p.executa("INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom, NomBreu) "
              "VALUES ('00006', 'R', 'Sur Re Madrid', 'SURRE')");
    creaBorderProva(p.c(), {1, QString("")});
    liniaAgrupada(p, 1, "00003", " ");
    liniaAgrupada(p, 2, "00006", " ", "S");
    Notices avisos;
    QList<Question> preguntes;
    const QList<DocumentFet> fets = generaAgrupat(p, avisos, &preguntes);
    QVERIFY(preguntes.isEmpty() && avisos.isEmpty());
    QCOMPARE(fets.size(), 2);
    QCOMPARE(fets[0].fitxer, fitxerAgrupat(p, "SURRE(00003)"));
    QCOMPARE(fets[1].fitxer, fitxerAgrupat(p, "SURRE(00006)"));
    QVERIFY(fets[0].estat == Estat::Escrit && fets[1].estat == Estat::Escrit);
    QCOMPARE(cellesAgrupat(fets[0].fitxer, {"B10"}), QStringList{"Sur Re AG"});
    QCOMPARE(cellesAgrupat(fets[1].fitxer, {"B10"}), QStringList{"Sur Re Madrid"});
    QCOMPARE(filesAgrupat(fets[1].fitxer, 22, 22),
             QStringList{"SALDO TECNICO 2005/4" + NegociAgrupat + "||20"});
}

// Without its template nothing is written, and the reason names the path.
void CompteAgrupatTest::missingTemplate()
{
    ProvaExtracte p;
    creaBorderProva(p.c(), {1, QString("")});
    liniaAgrupada(p, 1, "00003", " ");
    QTemporaryDir programa;
    p.sessio.CamiPrograma = programa.path();
    Notices avisos;
    const QList<DocumentFet> fets = generaAgrupat(p, avisos);
    QCOMPARE(fets.size(), 1);
    QVERIFY(fets[0].estat == Estat::Fallit);
    QVERIFY2(fets[0].motiu.startsWith("Documento inexistente: " + programa.path()),
             qPrintable(fets[0].motiu));
    QVERIFY(!QDir(p.fitxer("Comptes", "")).exists());
}
