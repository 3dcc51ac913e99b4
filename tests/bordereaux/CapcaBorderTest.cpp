/*
 * Tests a bordereau header from typed text to stored row: the code format, the defaults of a new
 * one, the checks, the save and the deletion. Typed fields travel as an EntradaBorder,
 * ComprovaBorder turns them into a ValorsBorder or a list of messages, and DesaBorder writes that
 * through a RowSet. The cases start from one good entry and spoil chosen fields. Each database
 * test builds its own ProvaBorders, whose scripted dialogs supply the answers and record the
 * messages.
 */
#include "CapcaBorderTest.h"

#include "ProvaBorders.h"
#include "bordereaux/CapcaBorder.h"
#include "bordereaux/frmBorder.h"
#include "db/RowSet.h"

#include <QTest>

namespace {

// A header that passes every check; each case spoils some of its fields.
EntradaBorder bona()
{
    // The values are positional and must follow the member order of EntradaBorder: cedent,
    // producer, date, code, the two types, branch, reference and payment clause.
    return {"00001", "00002", "15/01/2006", "2006/4", "P", "FQS", "INC", "Ref.", "30"};
}

// Kept in the order in which the checks report, because the case with six faults compares the
// whole list. Other cases pick single messages by index, so reordering it changes what they
// expect.
const QStringList SisMissatges{"Código de compañía cedente incorrecto",
                               "Código de compañía dovrel incorrecto",
                               "Fecha de bordereau incorrecta",
                               "Bordereau incorrecto",
                               "Código de ramo incorrecto",
                               "Cláusula de pago incorrecta"};

// Sorted by idBorder so that first, next and last are predictable for the deletion test. A failed
// open is only logged and the row set is still returned; the caller's next step then has to show
// the failure.
std::unique_ptr<RowSet> capcaleres(Connexio& c)
{
    auto rs = std::make_unique<RowSet>(c, "Select * From Borders Order By idBorder");
    if (!rs->obre()) qWarning() << rs->error();
    return rs;
}

// Adds a header through the save, as the window does; false when refused.
bool desaNou(ProvaBorders& p, RowSet& rs, const EntradaBorder& e)
{
    // addNew comes first because DesaBorder writes to the row set's current record: after addNew
    // that is a new row, without it an existing one is modified.
    if (!rs.addNew()) return false;
    const Result<ValorsBorder> v = ComprovaBorder(p.sessio.connexio(), e);
    return v && DesaBorder(p.sessio, rs, *v);
}

} // namespace

void CapcaBorderTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void CapcaBorderTest::codes_data()
{
    QTest::addColumn<QString>("codi");
    QTest::addColumn<bool>("correcte");
    // The format is lenient in places: "XXXX/1" passes, so the part before the slash need not be
    // digits, and "2006/1a" and "2006/ 7" pass although the month is not cleanly written.
    for (const char* bo : {"2006/4", "2006/12", "2006/1a", "2006/ 7", "XXXX/1"})
        QTest::newRow(bo) << bo << true;
    // The month must lie between 1 and 12, so 13, 0 and -1 fail, as do a missing one and "x".
    // "06/4" and " 2006/4" fail with the slash off the fifth position.
    for (const char* dolent :
         {"2006-4", "2006/13", "2006/0", "2006/", "2006/x", "06/4", "2006/-1", " 2006/4", ""})
        QTest::newRow(dolent) << dolent << false;
}

void CapcaBorderTest::codes()
{
    QFETCH(QString, codi);
    QFETCH(bool, correcte);
    QCOMPARE(CodiBorderoCorrecte(codi), correcte);
}

void CapcaBorderTest::newBordereau()
{
    // Only the year of the date reaches the entry. The proposed code "2006/" has no month and is
    // refused by CodiBorderoCorrecte as it stands, so it must be completed before a save.
    const EntradaBorder e = NouBorder(QDate(2006, 5, 31));
    QCOMPARE(e.TipusBorder, "P");
    QCOMPARE(e.Tipus, "FQS");
    QCOMPARE(e.ClausulaPagament, "0");
    QCOMPARE(e.CodiBordero, "2006/");
    QVERIFY(e.Referencia.isEmpty() && e.CodiCedent.isEmpty() && e.CodiDovrel.isEmpty() &&
            e.CodiRam.isEmpty() && e.DataBorder.isEmpty());
}

void CapcaBorderTest::checks_data()
{
    // camps and valors run in parallel: valors[i] replaces the field named camps[i] in the good
    // entry. Empty lists leave that entry untouched.
    QTest::addColumn<QStringList>("camps");
    QTest::addColumn<QStringList>("valors");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("all good") << QStringList{} << QStringList{} << QStringList{};
    // All the faults are reported together; the check does not stop at the first.
    QTest::newRow("six faults, six messages in order")
        << QStringList{"cedent", "dovrel", "data", "codi", "ram", "clausula"}
        << QStringList{"00003", "09999", "", "06/4", "XXX", ""} << SisMissatges;
    // Both codes exist, 00001 as cedent and 00002 as producer, so this case and the next show that
    // a known company in the wrong role is refused too.
    QTest::newRow("a producer as cedent")
        << QStringList{"cedent"} << QStringList{"00002"} << QStringList{SisMissatges[0]};
    QTest::newRow("a cedent as producer")
        << QStringList{"dovrel"} << QStringList{"00001"} << QStringList{SisMissatges[1]};
    // The producer is optional: a blank code gives no message, while an unknown one such as 09999
    // does.
    QTest::newRow("no producer") << QStringList{"dovrel"} << QStringList{" "} << QStringList{};
    QTest::newRow("31 February") << QStringList{"data"} << QStringList{"31/02/2006"}
                                 << QStringList{SisMissatges[2]};
    // The clause is a whole number from 0 up, and surrounding blanks are tolerated.
    for (const char* bona : {"0", "30", " 30 "})
        QTest::addRow("clause '%s'", bona)
            << QStringList{"clausula"} << QStringList{bona} << QStringList{};
    for (const char* dolenta : {"-1", "2,5", "", "tres"})
        QTest::addRow("clause '%s'", dolenta)
            << QStringList{"clausula"} << QStringList{dolenta} << QStringList{SisMissatges[5]};
}

void CapcaBorderTest::checks()
{
    QFETCH(QStringList, camps);
    QFETCH(QStringList, valors);
    QFETCH(QStringList, errors);
    ProvaBorders p;
    EntradaBorder e = bona();
    // The pointers lead into the local e, so writing through the map changes the entry checked
    // below. A name in the data that is missing here would yield a null pointer and crash the
    // test.
    const QHash<QString, QString*> perNom{
        {"cedent", &e.CodiCedent}, {"dovrel", &e.CodiDovrel}, {"data", &e.DataBorder},
        {"codi", &e.CodiBordero},  {"ram", &e.CodiRam},       {"clausula", &e.ClausulaPagament}};
    for (int i = 0; i < camps.size(); ++i)
        *perNom[camps[i]] = valors[i];
    const Result<ValorsBorder> v = ComprovaBorder(p.sessio.connexio(), e);
    // Success is mapped to an empty list, so one comparison serves both accepted and refused
    // entries.
    QCOMPARE(v ? QStringList() : v.failure().linies(), errors);
}

void CapcaBorderTest::namesFound()
{
    ProvaBorders p;
    Result<ValorsBorder> v = ComprovaBorder(p.sessio.connexio(), bona());
    QVERIFY(v);
    QCOMPARE(v->NomCedent, "CEDENTE");
    QCOMPARE(v->NomDovrel, "PRODUCTOR");
    QCOMPARE(v->DataBorder, QDate(2006, 1, 15));
    QCOMPARE(v->ClausulaPagament, 30);
    // With the producer cleared the result is still valid, but senseProductor is set and the name
    // becomes a single blank instead of an empty string.
    EntradaBorder sense = bona();
    sense.CodiDovrel.clear();
    v = ComprovaBorder(p.sessio.connexio(), sense);
    QVERIFY(v && v->senseProductor);
    QCOMPARE(v->NomDovrel, " ");
}

void CapcaBorderTest::saved_data()
{
    QTest::addColumn<QString>("comptador");
    QTest::addColumn<int>("existent");
    QTest::addColumn<int>("numero");
    // An empty comptador means that no counter row is inserted, and an existent of 0 that no
    // bordereau is created beforehand. Numbering then starts at 1.
    QTest::newRow("no counter row") << QString() << 0 << 1;
    // The counter holds the last number given: 41 leads to 42, which a bordereau already has, so
    // 43 is used.
    QTest::newRow("41, with 42 taken") << "41" << 42 << 43;
}

// A new bordereau takes its number from the counter, skipping one in use,
// and is stored open with every field typed and its history.
void CapcaBorderTest::saved()
{
    QFETCH(QString, comptador);
    QFETCH(int, existent);
    QFETCH(int, numero);
    ProvaBorders p;
    if (!comptador.isEmpty())
        ExecutaSQL(p.c(), "INSERT INTO Configuracio (Parametre, Valor) VALUES ('idBorder', ?)",
                   {comptador});
    if (existent) creaBorder(p.c(), {existent, "2006/1", QDate(2006, 1, 1)});
    auto rs = capcaleres(p.sessio.connexio());
    QVERIFY(desaNou(p, *rs, bona()));
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The counter must end on the number really used, not just one higher than before; where there
    // was no row, one now exists with 1.
    QCOMPARE(p.valor("SELECT Valor FROM Configuracio WHERE Parametre = 'idBorder'").toString(),
             QString::number(numero));
    QSqlQuery q = ConsultaProva(
        p.c(),
        "SELECT CodiCedent, NomCedent, CodiDovrel, NomDovrel, CodiBordero, DataBorder, "
        "TipusBorder, "
        "Tipus, CodiRam, Referencia, ClausulaPagament, Modificable, Finalitzat, DataReclamacio, "
        "Traspassat FROM Borders WHERE idBorder = ?",
        {numero});
    QVERIFY(q.next());
    // Follows the column order of the SELECT, ending with Modificable 1 and Finalitzat 0. These 13
    // values cover indexes 0 to 12; the two remaining columns, 13 and 14, must be null and are
    // tested separately.
    const QStringList esperat{"00001", "CEDENTE", "00002", "PRODUCTOR", "2006/4", "2006-01-15", "P",
                              "FQS",   "INC",     "Ref.",  "30",        "1",      "0"};
    // Column 5 is the date; it is compared through toDate so that the text form an engine gives it
    // does not matter.
    for (int i = 0; i < esperat.size(); ++i)
        QCOMPARE(i == 5 ? q.value(i).toDate().toString(Qt::ISODate) : q.value(i).toString(),
                 esperat[i]);
    QVERIFY(q.value(13).isNull() && q.value(14).isNull());
    QVERIFY(p.compta("SELECT count(*) FROM HistoricModificacions WHERE NomTaula = 'Borders'") > 0);
}

// Without producer a new bordereau keeps an empty code and a modified one a
// blank, and both are one without producer to the queries.
void CapcaBorderTest::producerStored()
{
    ProvaBorders p;
    auto rs = capcaleres(p.sessio.connexio());
    EntradaBorder e = bona();
    e.CodiDovrel.clear();
    QVERIFY(desaNou(p, *rs, e));
    // The new row has number 1 because this database has no counter row yet.
    const QString sql = "SELECT CodiDovrel, NomDovrel FROM Borders WHERE idBorder = 1";
    {
        // Let go at once: on SQLite an open read keeps seeing the rows as they were.
        QSqlQuery q = ConsultaProva(p.c(), sql);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), "");
        QCOMPARE(q.value(1).toString(), " ");
    }
    // No addNew here, so the row just saved is modified, and the stored code turns from empty to a
    // blank. The Result can be dereferenced unchecked because desaNou has already had the same
    // entry accepted.
    QVERIFY(DesaBorder(p.sessio, *rs, *ComprovaBorder(p.sessio.connexio(), e)));
    QCOMPARE(p.valor("SELECT CodiDovrel FROM Borders WHERE idBorder = 1").toString(), " ");
    const QString senseProductor =
        "SELECT count(*) FROM Borders WHERE " + p.c().dialecte().SenseCodi("CodiDovrel");
    QCOMPARE(p.compta(senseProductor), 1);
}

void CapcaBorderTest::deleted_data()
{
    QTest::addColumn<int>("modificable");
    QTest::addColumn<int>("finalitzat");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<bool>("esborrat");
    const QString pregunta = "¿Seguro que quiere eliminar este registro?";
    const QString no = "Ya no se puede modificar este bordereaux";
    // Deletion needs Modificable 1 and Finalitzat 0, and then a yes to the question. In the
    // refused cases below, the notice replaces the question, so the queued yes is not asked for.
    QTest::newRow("open, agreed") << 1 << 0 << int(Dialegs::Si) << QStringList{pregunta} << true;
    QTest::newRow("open, declined") << 1 << 0 << int(Dialegs::No) << QStringList{pregunta} << false;
    QTest::newRow("finalised") << 0 << 1 << int(Dialegs::Si) << QStringList{no} << false;
    QTest::newRow("transferred") << 0 << 0 << int(Dialegs::Si) << QStringList{no} << false;
    QTest::newRow("finalised, still flagged modifiable")
        << 1 << 1 << int(Dialegs::Si) << QStringList{no} << false;
}

// A bordereau still open goes with its lines and its history; the row set
// then stands on the next one.
void CapcaBorderTest::deleted()
{
    QFETCH(int, modificable);
    QFETCH(int, finalitzat);
    QFETCH(int, resposta);
    QFETCH(QStringList, missatges);
    QFETCH(bool, esborrat);
    ProvaBorders p;
    creaBorder(p.c(), {1, "2006/1", QDate(2006, 1, 31), modificable, finalitzat});
    creaBorder(p.c(), {2, "2006/2", QDate(2006, 2, 28)});
    creaLinia(p.c(), 1, 10);
    creaLinia(p.c(), 1, 11);
    creaLinia(p.c(), 2, 12);
    auto rs = capcaleres(p.sessio.connexio());
    QVERIFY(rs->moveFirst());
    // The answer must be queued before the call, since EsborraBorder asks its question while it
    // runs.
    p.dialegs.respostes.enqueue(Dialegs::Boto(resposta));
    QCOMPARE(EsborraBorder(p.sessio, *rs), esborrat);
    QCOMPARE(p.dialegs.texts(), missatges);
    QCOMPARE(ids(p.c(), "SELECT idBorder FROM Borders ORDER BY idBorder"), esborrat ? "2" : "1,2");
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE idBorder = 1"),
             esborrat ? 0 : 2);
    QCOMPARE(p.compta("SELECT count(*) FROM BordersMoviments WHERE idBorder = 2"), 1);
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = 'Borders'"),
             esborrat ? 1 : 0);
    // After the deletion the row set has moved on to 2; when refused or declined it stays on 1.
    QCOMPARE(rs->valor("idBorder").toInt(), esborrat ? 2 : 1);
    if (!esborrat) return;
    // The last one gone, the row set stands on the one before.
    p.dialegs.respostes.enqueue(Dialegs::Si);
    creaBorder(p.c(), {3, "2006/3", QDate(2006, 3, 31)});
    // Number 3 was inserted behind the row set's back, so a requery is needed before moveLast can
    // reach it. Deleting 3 leaves no next row, and the position falls back to 2.
    QVERIFY(rs->requery() && rs->moveLast());
    QVERIFY(EsborraBorder(p.sessio, *rs));
    QCOMPARE(rs->valor("idBorder").toInt(), 2);
}
