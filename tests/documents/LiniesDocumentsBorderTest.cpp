#include "LiniesDocumentsBorderTest.h"

#include "ProvaDocumentsBorder.h"
#include "db/Connexio.h"
#include "documents/LiniesDocumentsBorder.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The statement's rows, each the named columns joined by "/", in order.
QStringList filesLinies(Connexio& c, const Sentencia& s, const QStringList& columnes)
{
    QStringList files;
    for (QSqlQuery q = ConsultaProva(c, s.sql, s.valors); q.next();) {
        QStringList valors;
        for (const QString& columna : columnes)
            valors << q.value(columna).toString();
        files << valors.join('/');
    }
    return files;
}

QStringList referencies(Connexio& c, const Sentencia& s)
{
    QStringList r = filesLinies(c, s, {"Referencia"});
    r.sort();
    return r;
}

} // namespace

void LiniesDocumentsBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Every column the documents read, in its place, for claims with `lPendents`.
void LiniesDocumentsBorderTest::columnsUnderTheirNames()
{
    ProvaDocumentsBorder p;
    creaBorderProva(p.c(), {1, QString(), QDate(2006, 3, 31), "S"});
    creaLiniaProva(p.c(), {1, 10});
    const QStringList esperades = {
        "CodiCedent", "Tipus", "CodiRam", "DataEfecte", "DataVenciment", "SumaAssegurada", "Codi",
        "CodiAny", "FacultatiuObligatori", "CodiReasseguradora", "ContacteReasseguradora",
        "CodiDovrel", "Percentatge", "ComisioReasseguradora", "ComisioDovrel", "ContacteDovrel",
        "NomRam", "NomRamAngles", "ConcepteCostos", "Concepte", "DataInicial", "DataFinal",
        "Referencia", "TipusBorder", "CanviSigne", "Observacions", "ReferenciaSinistre",
        "DataSinistre", "ImportBorder", "RetencioCedent", "RetencioReasseguradora", "ImportTotal",
        "TipusLiquidacio", "TexteVariable", "lPendents"};
    const Sentencia s = ConsultaLiniesBorder(p.c().dialecte(), BorderProvaActual(), "S", "", "");
    QSqlQuery q = ConsultaProva(p.c(), s.sql, s.valors);
    QVERIFY(q.next());
    QStringList noms;
    for (int i = 0; i < q.record().count(); ++i)
        noms << q.record().fieldName(i);
    QCOMPARE(noms.join(',').toLower(), esperades.join(',').toLower());
    QCOMPARE(q.value("NomRamAngles").toString(), "Fire");
    QCOMPARE(q.value("Percentatge").toDouble(), 25.0);
}

void LiniesDocumentsBorderTest::sistersByTheArguments_data()
{
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QString>("tipusBorder");
    QTest::addColumn<QString>("tipus");
    QTest::addColumn<QString>("ram");
    QTest::addColumn<QStringList>("linies");
    // m1 the bordereau's, m2 a sister saved with ' ', m3 one with a Null
    // producer, m4 a claims sister, m5 of type FXL, m6 of branch 13; m7 the
    // producer's, m8 of another date, m9 of another cedent.
    QTest::newRow("every kind, type and branch")
        << "" << "" << "" << "" << QStringList{"m1", "m2", "m3", "m4", "m5", "m6"};
    QTest::newRow("premiums") << "" << "P" << "" << ""
                              << QStringList{"m1", "m2", "m3", "m5", "m6"};
    QTest::newRow("the type") << "" << "" << "FQS" << ""
                              << QStringList{"m1", "m2", "m3", "m4", "m6"};
    QTest::newRow("the branch") << "" << "" << "" << "12"
                                << QStringList{"m1", "m2", "m3", "m4", "m5"};
    QTest::newRow("all three") << "" << "P" << "FQS" << "12" << QStringList{"m1", "m2", "m3"};
    QTest::newRow("the producer's") << "00002" << "" << "" << "" << QStringList{"m7"};
}

// Without producer the sisters are those saved with none ('', ' ' or Null),
// never a producer's; type, branch and kind narrow them when asked.
void LiniesDocumentsBorderTest::sistersByTheArguments()
{
    QFETCH(QString, dovrel);
    QFETCH(QString, tipusBorder);
    QFETCH(QString, tipus);
    QFETCH(QString, ram);
    QFETCH(QStringList, linies);
    ProvaDocumentsBorder p;
    const QDate data(2006, 3, 31);
    const QList<BorderProva> borders = {
        {1, QString("")},
        {2, QString(" ")},
        {3, QVariant()},
        {4, QString(""), data, "S"},
        {5, QString(""), data, "P", "FXL"},
        {6, QString(""), data, "P", "FQS", "13"},
        {7, QString("00002")},
        {8, QString(""), data.addDays(-1)},
        {9, QString(""), data, "P", "FQS", "12", "00004"},
    };
    for (const BorderProva& b : borders) {
        creaBorderProva(p.c(), b);
        creaLiniaProva(p.c(), {b.id, b.id});
    }
    BorderActual actual = BorderProvaActual();
    actual.CodiDovrel = dovrel.isEmpty() ? QString(" ") : dovrel;
    const Sentencia s = ConsultaLiniesBorder(p.c().dialecte(), actual, tipusBorder, tipus, ram);
    QCOMPARE(referencies(p.c(), s), linies);
}

// Lines without intermediary, then without reinsurer, come first; within a
// reinsurer the settled claims before the pending, each by year. Paid in
// full by a finalised settlement, a claim is settled; paid in part, or not
// at all, it is pending.
void LiniesDocumentsBorderTest::claimsOrderedByPartiesThenSettledFirst()
{
    ProvaDocumentsBorder p;
    creaBorderProva(p.c(), {1, QString(""), QDate(2006, 3, 31), "S"});
    const QString c04 = "MAD-12/0000001/04/01-FQS", c05 = "MAD-12/0000002/05/01-FQS";
    const QList<LiniaProva> linies = {
        {1, 1, c05, "00003", "00002", 2005, "S"},
        {1, 2, c05, "00004", " ", 2005, "S"},
        {1, 3, c05, "00003", " ", 2005, "S"},
        {1, 4, c04, "00003", " ", 2004, "S"},
        {1, 5, c05, "00003", " ", 2005, "S"},
        {1, 6, c05, "", " ", 2005, "S"},
    };
    for (const LiniaProva& l : linies)
        creaLiniaProva(p.c(), l);
    pagaSinistresProva(p, {linies[0], linies[4]});
    pagaSinistresProva(p, {linies[2]}, 0.4);
    const Sentencia s = ConsultaLiniesBorder(p.c().dialecte(), BorderProvaActual(), "S", "x", "x");
    QCOMPARE(filesLinies(p.c(), s, {"Referencia", "lPendents"}),
             QStringList({"m6/1", "m5/0", "m4/1", "m3/1", "m2/1", "m1/0"}));
}

// The insured for facultative contracts but facilities, else the observations.
void LiniesDocumentsBorderTest::texteVariableByContractType()
{
    ProvaDocumentsBorder p;
    creaBorderProva(p.c(), {1, QString("")});
    const QStringList tipus = {"FQS", "FXL", "FAY", "CQS"};
    for (int i = 0; i < tipus.size(); ++i)
        creaLiniaProva(p.c(), {1, i + 1, QString("MAD-12/000000%1/05/01-").arg(i) + tipus[i]});
    const Sentencia s = ConsultaLiniesBorder(p.c().dialecte(), BorderProvaActual(), "P", "", "");
    QCOMPARE(filesLinies(p.c(), s, {"Referencia", "TexteVariable"}),
             QStringList({"m1/Asegurado SA", "m2/Asegurado SA", "m3/Observaciones",
                          "m4/Observaciones"}));
}
