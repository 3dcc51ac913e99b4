/*
 * Checks ComprovaAccio, which turns the texts of an action's boxes into typed values or into a
 * refusal. Each row starts from the same right entry, spoils the boxes it names and says which
 * messages and field, or which values, must come back.
 */
#include "AccioTest.h"

#include "ProvaNegociacions.h"
#include "negotiations/Accio.h"

#include <QHash>
#include <QTest>

void AccioTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void AccioTest::checks_data()
{
    // Whether it is a negotiation's, the boxes spoilt ("box=text") over a
    // right action of ContracteA, every message in order, the field of the
    // first and, passed, the code it goes under and the company's name.
    QTest::addColumn<bool>("negociacio");
    QTest::addColumn<QStringList>("caixes");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("camp");
    QTest::addColumn<QString>("codi");
    QTest::addColumn<QString>("nomCia");
    QTest::newRow("all good") << false << QStringList{} << QStringList{} << QString() << ContracteA
                              << "Reas Uno";
    QTest::newRow("no contract: the generic one")
        << false << QStringList{"codi="} << QStringList{} << QString() << Generic << "Reas Uno";
    QTest::newRow("a negotiation's, of no contract")
        << true << QStringList{"codi=" + Negociacio} << QStringList{} << QString() << Negociacio
        << "Reas Uno";
    QTest::newRow("the other companies")
        << false << QStringList{"cia=00000"} << QStringList{} << QString() << ContracteA
        << QString::fromUtf8("Otras compañías");
    // The refusals keep the order of the checks, not that of the spoilt boxes, and the field is
    // the first one's. 31/02/2024 and 25:00 have the right shape but name no day and no hour.
    QTest::newRow("every box wrong")
        << false << QStringList{"codi=MAD-99", "data=31/02/2024", "hora=25:00", "accio=9",
                                "gestor=7,5",  "cia= ",           "tema= ",     "descripcio="}
        << QStringList{"Contrato incorrecto", "Fecha incorrecta",
                       "Hora incorrecta",     QString::fromUtf8("Acción incorrecta"),
                       "Gestor incorrecto",   "Companyia incorrecta",
                       "Asunto incorrecto",   QString::fromUtf8("Descripción incorrecta")}
        << "CodiContracte" << QString() << QString();
    QTest::newRow("a time without minutes")
        << false << QStringList{"hora=10"} << QStringList{"Hora incorrecta"} << "Hora" << QString()
        << QString();
}

// Every check runs, each refusal about its field; passed, the names are
// those the look-ups found.
void AccioTest::checks()
{
    QFETCH(bool, negociacio);
    QFETCH(QStringList, caixes);
    QFETCH(QStringList, missatges);
    QFETCH(QString, camp);
    QFETCH(QString, codi);
    QFETCH(QString, nomCia);
    ProvaNegociacions p;
    // Filled by position, so a field added or moved in EntradaAccio shifts these texts. The last
    // one is the pending flag.
    EntradaAccio e{negociacio, ContracteA, "1",           "05/03/2024",        "10:30", "7",
                   "00001",    "Ana",      "Seguimiento", "Llamar al cedente", true};
    // The map holds pointers into e, so writing through it spoils e itself. A row may name only
    // these eight keys, as the const look-up gives a null pointer for another.
    const QHash<QString, QString*> perNom{{"codi", &e.codi},         {"data", &e.data},
                                          {"hora", &e.hora},         {"accio", &e.codiAccio},
                                          {"gestor", &e.codiGestor}, {"cia", &e.codiCompanyia},
                                          {"tema", &e.tema},         {"descripcio", &e.descripcio}};
    // The text is cut at the first equals sign: "hora=25:00" puts 25:00 in e.hora, and "codi="
    // empties e.codi.
    for (const QString& caixa : caixes)
        *perNom[caixa.section('=', 0, 0)] = caixa.section('=', 1);
    const Result<ValorsAccio> v = ComprovaAccio(p.sessio.connexio(), e);
    QCOMPARE(v ? QStringList() : v.failure().linies(), missatges);
    // A refusal carries no values, so the row ends here.
    if (!v) {
        QCOMPARE(v.failure().field(), camp);
        return;
    }
    QCOMPARE(v->CodiContracte, codi);
    // The date and time boxes come back joined: 05/03/2024, day first, and 10:30.
    QCOMPARE(v->DataHora, QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    QCOMPARE(v->CodiAccio, qint64(1));
    QCOMPARE(v->DescripcioAccio, "Llamada");
    QCOMPARE(v->CodiGestor, qint64(7));
    QCOMPARE(v->NomGestor, "Marta");
    QCOMPARE(v->NomCia, nomCia);
    QVERIFY(v->Pendent);
}
