/*
 * Puts the check of one placement offer through a table of cases. checks_data names the boxes to
 * spoil in an offer that otherwise passes; checks spoils them, calls ComprovaOferta on a database
 * that already holds one offer, and compares either the messages and the field of the first or the
 * values returned. Each row builds its own fixture, so no case sees another's data.
 */
#include "OfertaColocacioTest.h"

#include "ProvaNegociacions.h"
#include "negotiations/OfertaColocacio.h"

#include <QHash>
#include <QTest>

void OfertaColocacioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void OfertaColocacioTest::checks_data()
{
    // Whether the offer is new, the boxes spoilt ("box=text") over a right
    // offer of Beta Re and Broker Dos, every message in order, the field of
    // the first and, passed, the names found and the reply kept.
    QTest::addColumn<bool>("nova");
    QTest::addColumn<QStringList>("caixes");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("camp");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("resposta");
    const QString duplicada = QString::fromUtf8(
        "Esta combinación de Reasegurador/R.I.Dovrel (Proveedor) ya està asignada a esta "
        "negociación");
    const QString si = QString::fromUtf8("Sí");
    QTest::newRow("all good") << true << QStringList{} << QStringList{} << QString()
                              << QStringList{"Beta Re", "Broker Dos"} << si;
    QTest::newRow("only an intermediary: no reinsurer's name")
        << true << QStringList{"cia="} << QStringList{} << QString()
        << QStringList{"", "Broker Dos"} << si;
    QTest::newRow("neither, new") << true << QStringList{"cia= ", "dovrel="}
                                  << QStringList{QString::fromUtf8(
                                         "Es obligatorio indicar una compañía o un dovrel")}
                                  << "CodiCia" << QStringList{} << QString();
    // The same blank pair that is refused for a new offer passes for a changed one, and both names
    // come back empty.
    QTest::newRow("neither, changed") << false << QStringList{"cia= ", "dovrel="} << QStringList{}
                                      << QString() << QStringList{"", ""} << si;
    QTest::newRow("kinds swapped") << true << QStringList{"cia=00021", "dovrel=00011"}
                                   << QStringList{"Código de reaseguradora incorrecto",
                                                  "Código de R.I.Dovrel (Proveedor) incorrecto"}
                                   << "CodiCia" << QStringList{} << QString();
    // 100,01 lies just above 100, -1 below zero and 1,5 is not whole, so three messages come
    // together and the field is that of the first.
    QTest::newRow("shares and layer")
        << true << QStringList{"escrit=100,01", "signat=-1", "tram=1,5"}
        << QStringList{"Porcentaje escrito incorrecto", "Porcentaje firmado incorrecto",
                       "Tramo incorrecto"}
        << "PercentatgeEscrit" << QStringList{} << QString();
    QTest::newRow("a layer of three digits")
        << true << QStringList{"tram=100"} << QStringList{"Tramo incorrecto"} << "Tram"
        << QStringList{} << QString();
    QTest::newRow("a pair the negotiation has")
        << true << QStringList{"cia=00011", "dovrel=00021"} << QStringList{duplicada} << "CodiCia"
        << QStringList{} << QString();
    QTest::newRow("a pair the negotiation has, changed")
        << false << QStringList{"cia=00011", "dovrel=00021"} << QStringList{} << QString()
        << QStringList{"Alfa Re", "Broker Uno"} << si;
    QTest::newRow("a reply none of the list")
        << true << QStringList{QString::fromUtf8("resposta=Quizá")} << QStringList{} << QString()
        << QStringList{"Beta Re", "Broker Dos"} << QString();
}

// Every check runs, each refusal about its field; passed, the names stored
// are those the codes' companies have, never a label's.
void OfertaColocacioTest::checks()
{
    QFETCH(bool, nova);
    QFETCH(QStringList, caixes);
    QFETCH(QStringList, missatges);
    QFETCH(QString, camp);
    QFETCH(QStringList, noms);
    QFETCH(QString, resposta);
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    // Takes the pair 00011 and 00021, so the rows that type that pair meet a duplicate.
    InsereixOferta(p, {"00011", "00021", 1, "Alfa Re"});
    EntradaOferta e{"00012", "Ana",  "R-1",  "00022", "", "", "2", QString::fromUtf8("Sí"),
                    "100",   "50,5", "Notas"};
    // A key used in a row's "box=text" must be listed here: operator[] on a const QHash gives a
    // null pointer for an unknown key, and the loop below writes through it.
    const QHash<QString, QString*> perNom{{"cia", &e.codiCia},   {"dovrel", &e.codiDovrel},
                                          {"tram", &e.tram},     {"resposta", &e.resposta},
                                          {"escrit", &e.escrit}, {"signat", &e.signat}};
    // Text before the first '=' is the key and all after it the new content, so "cia=" empties the
    // box and "cia= " leaves one blank in it.
    for (const QString& caixa : caixes)
        *perNom[caixa.section('=', 0, 0)] = caixa.section('=', 1);
    const Result<ValorsOferta> v = ComprovaOferta(p.sessio.connexio(), Negociacio, e, nova);
    // A pass counts as an empty list, so a row fails here both when an expected refusal does not
    // come and when an unexpected one does.
    QCOMPARE(v ? QStringList() : v.failure().linies(), missatges);
    if (!v) {
        QCOMPARE(v.failure().field(), camp);
        return;
    }
    QCOMPARE((QStringList{v->NomCia, v->NomDovrel}), noms);
    QCOMPARE(v->Resposta, resposta);
    // The passing rows leave these boxes alone, so the values are fixed; "50,5" typed with a
    // decimal comma must come back as 50.5.
    QCOMPARE(v->Tram, 2);
    QCOMPARE(v->PercentatgeEscrit, 100.0);
    QCOMPARE(v->PercentatgeSignat, 50.5);
    QCOMPARE(v->ReferenciaCia, "R-1");
}
