#include "LiniesBorderTest.h"

#include "ProvaBorders.h"
#include "bordereaux/LiniesBorder.h"
#include "bordereaux/ModelLinies.h"
#include "bordereaux/RecollidaLinies.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/FiltreSeleccio.h"

#include <QBrush>
#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <memory>

namespace {

const QString ContracteCQS = "MAD-01/0000009/24/01-CQS";

// Bordereau 1 with the lines of movements 1 to 3 (ceded 100, 300, 200; the
// second claims back); each received amount then stated apart from the
// expected one.
void creaLinies(ProvaBorders& p)
{
    creaContractes(p.c());
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    creaMoviment(p.c(), {.id = 1, .importMov = 100});
    creaMoviment(p.c(), {.id = 2, .canviSigne = -1, .importMov = 300, .retencioCed = 35.5});
    creaMoviment(p.c(), {.id = 3, .importMov = 200, .posat = 50, .retencioRea = 0.0003});
    QVERIFY(RecullLinies(p.sessio, {1, "P", "FQS", "INC", "00001", " "}, FiltreSeleccio()));
    ExecutaSQL(p.c(), "UPDATE BordersMoviments SET ImportBorder = ImportBorder + idMED, "
                      "RetencioCedent = 7.25, IBDiferencia = idMED, RCDiferencia = 7.25 "
                      "- RCPendent");
}

// The lines of bordereau 1 by general number, the third verified; nullptr
// when they cannot be read.
std::unique_ptr<RowSet> liniesVerificant3(ProvaBorders& p)
{
    if (!p.c().escriu("UPDATE BordersMoviments SET Verificat = -1 WHERE idMED = 3")) return nullptr;
    const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, 3);
    auto linies = std::make_unique<RowSet>(p.c(), s.sql, s.valors);
    if (!linies->obre()) return nullptr;
    return linies;
}

Import importDe(const QVariant& v)
{
    return Import::deValor(v).value_or(Import::maxim());
}

} // namespace

void LiniesBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void LiniesBorderTest::columnsAndOrders()
{
    const QList<ColumnaImport>& columnes = ColumnesImport();
    QCOMPARE(columnes.size(), NombreColumnesImport);
    QCOMPARE(OrdresLinies().size(), 34);
    QCOMPARE(OrdresLinies()[10], QString("Original Imp.Cedido"));
    QCOMPARE(OrdresLinies()[33], QString("Diferencia Imp.Rea"));
    // Each expected amount is compared with its original and each difference
    // with zero; the others are not compared.
    QCOMPARE(columnes[9].camp, QString("INPendent"));
    QCOMPARE(columnes[9].comparacio, QString("INOriginal"));
    QCOMPARE(columnes[23].comparacio, QString("0"));
    QCOMPARE(columnes[22].titol, QString("Recibido Imp.Rea"));
    QCOMPARE(columnes[22].ampleResum, 0);
    QCOMPARE(columnes[22].ampleAmpliada, 1200);
}

// Each computed column is the exact difference of its two stored amounts.
void LiniesBorderTest::computedAmounts()
{
    ProvaBorders p;
    creaLinies(p);
    const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, 0);
    QSqlQuery q = ConsultaProva(p.c(), s.sql, s.valors);
    QVERIFY(q.isActive());
    const struct {
        const char *calculat, *a, *b;
    } diferencies[] = {
        {"ImportNet", "ImportBorder", "RetencioCedent"},
        {"ImportRea", "ImportBorder", "RetencioReasseguradora"},
        {"Corretatge", "RetencioReasseguradora", "RetencioCedent"},
        {"INOriginal", "IBOriginal", "RCOriginal"},
        {"IROriginal", "IBOriginal", "RROriginal"},
        {"CoOriginal", "RROriginal", "RCOriginal"},
        {"INPendent", "IBPendent", "RCPendent"},
        {"IRPendent", "IBPendent", "RRPendent"},
        {"CoPendent", "RRPendent", "RCPendent"},
        {"INDiferencia", "IBDiferencia", "RCDiferencia"},
        {"IRDiferencia", "IBDiferencia", "RRDiferencia"},
        {"CoDiferencia", "RRDiferencia", "RCDiferencia"},
    };
    int files = 0;
    while (q.next()) {
        ++files;
        for (const auto& d : diferencies)
            QCOMPARE(importDe(q.value(d.calculat)),
                     importDe(q.value(d.a)) - importDe(q.value(d.b)));
    }
    QCOMPARE(files, 3);
}

// Facultative contracts other than facilities show the insured; the others the
// movement's remarks.
void LiniesBorderTest::variableText()
{
    ProvaBorders p;
    creaLinies(p);
    ExecutaSQL(p.c(),
               "INSERT INTO CapcaComu (Codi, Tipus, CodiRam, CodiCedent) VALUES "
               "(?, 'CQS', 'INC', '00001')",
               {ContracteCQS});
    creaMoviment(p.c(), {.id = 4, .codi = ContracteCQS});
    ExecutaSQL(p.c(), "INSERT INTO BordersMoviments (idBorder, idMED, Verificat) "
                      "VALUES (1, 4, 0)");
    ExecutaSQL(p.c(), "UPDATE CapcaComu SET Assegurat = 'Asegurado SA'");
    ExecutaSQL(p.c(), "UPDATE MovimentsEconomics SET Observacions = 'Nota'");
    const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, 3);
    QStringList textos;
    for (QSqlQuery q = ConsultaProva(p.c(), s.sql, s.valors); q.next();)
        textos << q.value("TexteVariable").toString();
    QCOMPARE(textos, QStringList({"Asegurado SA", "Asegurado SA", "Asegurado SA", "Nota"}));
}

// Every entry of the sort list runs on the engine and sorts by its column;
// out of range sorts by contract code.
void LiniesBorderTest::everyOrderSorts()
{
    ProvaBorders p;
    creaLinies(p);
    const QStringList camps = {"Codi",        "Referencia", "NumMoviment", "idMED",
                               "DataInicial", "DataFinal",  "Concepte",    "NomReasseguradora",
                               "NomDovrel",   "ImportTotal"};
    for (int ordre = -1; ordre <= OrdresLinies().size(); ++ordre) {
        const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, ordre);
        QSqlQuery q = ConsultaProva(p.c(), s.sql, s.valors);
        QVERIFY2(q.isActive(), qPrintable(QString::number(ordre)));
        if (ordre < 10) continue;
        if (ordre >= OrdresLinies().size()) break;
        const QString camp = ColumnesImport()[ordre - 10].camp;
        QList<Import> valors;
        while (q.next())
            valors << importDe(q.value(camp));
        QCOMPARE(valors.size(), 3);
        QVERIFY2(std::is_sorted(valors.begin(), valors.end()), qPrintable(camp));
    }
}

// An expected amount apart from its original and a difference not zero are
// red, in a verified line too; the totals are the sums of the painted cells,
// computed columns included, and a line taken away leaves the others'.
void LiniesBorderTest::paintAndTotals()
{
    ProvaBorders p;
    creaLinies(p);
    std::unique_ptr<RowSet> rs = liniesVerificant3(p);
    QVERIFY(rs);
    RowSet& linies = *rs;
    TotalsLinies totals;
    std::array<Import, NombreColumnesImport> sumes{};
    for (bool fila = linies.moveFirst(); fila && !linies.eof(); fila = linies.moveNext()) {
        totals.afegeix(linies, linies.posicio());
        for (int k = 0; k < NombreColumnesImport; ++k)
            sumes[std::size_t(k)] += PintaImport(linies, linies.posicio(), k).valor;
    }
    for (int k = 0; k < NombreColumnesImport; ++k)
        QCOMPARE(totals.total(k), sumes[std::size_t(k)]);

    // Line 3: 50 of its 200 posted, verified, received 150 + 3.
    QVERIFY(linies.setPosicio(2));
    const CellaImport esperat = PintaImport(linies, linies.posicio(), 1);
    QCOMPARE(esperat.valor, Import::deCentims(15000));
    QVERIFY(esperat.vermell);
    QVERIFY(esperat.verificada);
    QVERIFY(PintaImport(linies, linies.posicio(), 3).vermell);  // difference 3
    QVERIFY(!PintaImport(linies, linies.posicio(), 2).vermell); // received: no rule
    // Line 1: nothing posted, no difference stated.
    QVERIFY(linies.setPosicio(0));
    QVERIFY(!PintaImport(linies, linies.posicio(), 1).vermell);
    QVERIFY(!PintaImport(linies, linies.posicio(), 1).verificada);
    QVERIFY(PintaImport(linies, linies.posicio(), 3).vermell); // difference 1

    const Import primer = totals.total(9);
    totals.treu(linies, linies.posicio());
    QCOMPARE(totals.total(9), primer - PintaImport(linies, linies.posicio(), 9).valor);
}

// An amount beyond what the type holds is no zero: its cell is marked red, and
// its column's total is left blank while the other columns still add up.
void LiniesBorderTest::unreadableAmountIsNoPartOfItsTotal()
{
    ProvaBorders p;
    creaLinies(p);
    ExecutaSQL(p.c(), "UPDATE BordersMoviments SET ImportBorder = 999999999999999 WHERE idMED = 1");
    const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, 3);
    auto rs = std::make_unique<RowSet>(p.c(), s.sql, s.valors);
    // Where the statement rounds the amount itself (SQLite), the engine
    // refuses it and no line shows at all.
    if (!rs->obre()) {
        QVERIFY2(rs->error().contains("no es un importe"), qPrintable(rs->error()));
        return;
    }
    ModelLinies model(*rs);
    const QList<ColumnaImport>& columnes = ColumnesImport();
    const auto columna = [&columnes](const QString& camp) {
        return int(std::find_if(columnes.begin(), columnes.end(),
                                [&camp](const ColumnaImport& c) { return c.camp == camp; }) -
                   columnes.begin());
    };
    const int importBorder = columna("ImportBorder");
    const int retencio = columna("RetencioCedent");
    QVERIFY(importBorder < columnes.size() && retencio < columnes.size());
    const CellaImport cella = PintaImport(*rs, 0, importBorder);
    QVERIFY(!cella.llegible);
    QVERIFY(cella.vermell);
    QVERIFY(!model.totals().llegible(importBorder));
    QCOMPARE(model.index(4, PrimeraColumnaImport + importBorder).data().toString(), QString());
    QVERIFY(model.totals().llegible(retencio));
    QCOMPARE(model.index(4, PrimeraColumnaImport + retencio).data().toString(),
             model.totals().total(retencio).formata(ModelLinies::FormatImport));
}

// A bordereau without lines: the separator and a totals row of blanks.
void LiniesBorderTest::gridWithoutLines()
{
    ProvaBorders p;
    creaBorder(p.c(), {1, "2024/1", QDate(2024, 5, 1)});
    const Sentencia s = ConsultaLinies(p.c().dialecte(), 1, 0);
    RowSet linies(p.c(), s.sql, s.valors);
    QVERIFY2(linies.obre(), qPrintable(linies.error()));
    ModelLinies model(linies);
    QCOMPARE(model.columnCount(), 38);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(15, Qt::Horizontal).toString(), QString("Esperado Imp.Cedido"));
    for (int col = PrimeraColumnaImport; col < 38; ++col) {
        QCOMPARE(model.index(0, col).data().toString(), QString(17, '-'));
        QCOMPARE(model.index(1, col).data().toString(), QString(" "));
        QCOMPARE(model.index(1, col).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::blue));
    }
    QCOMPARE(model.index(1, 13).data().toString(), QString());
}

// Colours and texts of the lines; the totals row shows the sums of the cells.
void LiniesBorderTest::gridPaintsLines()
{
    ProvaBorders p;
    creaLinies(p);
    std::unique_ptr<RowSet> rs = liniesVerificant3(p);
    QVERIFY(rs);
    RowSet& linies = *rs;
    ModelLinies model(linies);
    QCOMPARE(model.rowCount(), 5);
    const auto fons = [&model](int fila, int col) {
        return model.index(fila, col).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    const auto text = [&model](int fila, int col) {
        return model.index(fila, col).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    // Line 1: unverified, expected as original, a difference of 1.
    QCOMPARE(model.index(0, 2).data().toString(), QString());
    QCOMPARE(fons(0, 15), QColor(255, 255, 128));
    QCOMPARE(fons(0, 16), QColor(128, 255, 128));
    QCOMPARE(text(0, 15), QColor(Qt::black));
    QCOMPARE(text(0, 17), QColor(Qt::red));
    QCOMPARE(model.index(0, 15).data().toString(), QString("100,00 €"));
    // Line 3: verified, grey everywhere, its expected amount red.
    QCOMPARE(model.index(2, 2).data().toString(), QString("V"));
    for (int col : {2, 5, 15, 16, 37})
        QCOMPARE(fons(2, col), QColor(192, 192, 192));
    QCOMPARE(text(2, 15), QColor(Qt::red));
    // Line 2 claims back: a minus sign.
    QVERIFY(model.index(1, 15).data().toString().startsWith('-'));
    for (int k = 0; k < NombreColumnesImport; ++k) {
        Import suma;
        for (int fila = 0; fila < 3; ++fila)
            suma += PintaImport(linies, fila, k).valor;
        QCOMPARE(model.totals().total(k), suma);
        QCOMPARE(model.index(4, PrimeraColumnaImport + k).data().toString(),
                 suma.formata(ModelLinies::FormatImport));
    }
}
