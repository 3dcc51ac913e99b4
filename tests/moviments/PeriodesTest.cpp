/*
 * Feeds date spans and payment frequencies to DivideixPerPeriodes and checks the months counted,
 * the number of movements and whether the span divides evenly. Where a span gives several
 * movements, each period is then asked from PeriodeMoviment with the same Divisio and dates. A
 * separate test covers the texts and amounts of the parts.
 */
#include "PeriodesTest.h"

#include "moviments/Periodes.h"

#include <QTest>

void PeriodesTest::divides_data()
{
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QDate>("inici");
    QTest::addColumn<QDate>("fi");
    QTest::addColumn<int>("mesos");
    QTest::addColumn<int>("moviments");
    QTest::addColumn<bool>("multiple");
    const QDate gener(2024, 1, 1), desembre(2024, 12, 31);
    QTest::newRow("quarters") << "Trimestral" << gener << desembre << 12 << 4 << true;
    QTest::newRow("once") << "Único" << gener << desembre << 12 << 1 << true;
    QTest::newRow("not a frequency") << "Cada dia" << gener << desembre << 12 << 1 << true;
    QTest::newRow("a year yearly") << "Anual" << gener << desembre << 12 << 1 << true;
    QTest::newRow("a period longer than the span")
        << "Anual" << gener << QDate(2024, 6, 30) << 6 << 1 << true;
    // 15 months are not a multiple of 6, so a single movement is left and `multiple` is false. An
    // unknown frequency, or one longer than the span, also gives one movement but keeps `multiple`
    // true.
    QTest::newRow("fifteen months by halves")
        << "Semestral" << gener << QDate(2025, 3, 31) << 15 << 1 << false;
    QTest::newRow("five years monthly")
        << "Mensual" << gener << QDate(2028, 12, 31) << 60 << 60 << true;
    QTest::newRow("an end before the start") << "Mensual" << desembre << gener << -11 << 1 << true;
    QTest::newRow("mid-month to mid-month")
        << "Bimensual" << QDate(2024, 1, 15) << QDate(2024, 7, 14) << 6 << 3 << true;
    QTest::newRow("four-monthly") << "Cuatrimestral" << gener << desembre << 12 << 3 << true;
}

void PeriodesTest::divides()
{
    QFETCH(QString, forma);
    QFETCH(QDate, inici);
    QFETCH(QDate, fi);
    QFETCH(int, mesos);
    QFETCH(int, moviments);
    QFETCH(bool, multiple);
    const Divisio d = DivideixPerPeriodes(forma, inici, fi);
    QCOMPARE(d.mesos, mesos);
    QCOMPARE(d.moviments, moviments);
    QCOMPARE(d.multiple, multiple);
    if (d.moviments < 2) return;
    // The periods cover the dates exactly, one after the other.
    QDate seguent = inici;
    for (int j = 1; j <= d.moviments; ++j) {
        const Periode p = PeriodeMoviment(d, j, inici, fi);
        QCOMPARE(p.inici, seguent);
        QVERIFY(p.fi >= p.inici);
        seguent = p.fi.addDays(1);
    }
    // After the last period the next free day must be the one after `fi`; together with the loop
    // this rules out gaps, overlaps and a last period cut short.
    QCOMPARE(seguent, fi.addDays(1));
}

void PeriodesTest::describesEachPart()
{
    QCOMPARE(ConcepteMoviment("Prima", 1, 4), "Prima (1/4)");
    const QString llarg(48, 'x');
    // The text is held to 50 characters: 48 leave room for " (" only, and with 49 the single blank
    // that would still fit is dropped.
    QCOMPARE(ConcepteMoviment(llarg, 3, 4), llarg + " (");
    QCOMPARE(ConcepteMoviment(QString(49, 'y'), 1, 2), QString(49, 'y'));
    const Import total = *Import::llegeix("-1000");
    Import suma;
    for (int j = 1; j <= 3; ++j)
        suma += PartImport(total, j, 3);
    // -1000 in three parts gives -333,34, -333,33 and -333,33: the odd cent falls to the first
    // part, so the sum stays exact.
    QCOMPARE(suma, total);
    QCOMPARE(PartImport(total, 1, 3).text(), "-333,34");
    QCOMPARE(PartImport(total, 2, 3).text(), "-333,33");
    QCOMPARE(MissatgeNoMultiple({6, 15, 1, false}, "Semestral"),
             "15 (diferencia entre las fechas del movimento) no es múltiplo de 6 (forma de pago: "
             "Semestral)");
    QCOMPARE(PreguntaDivisio({3, 12, 4, true}),
             "¿Quiere generar automàticamente los 4 movimientos de cada 3 meses?");
}
