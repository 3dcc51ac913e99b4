/*
 * Checks how the lines of a financial entry are countered by new settlements with the other side
 * of each share. The tests are data-driven: a row sets up a source entry with its shares and
 * lines, runs the operation and compares the records written and the messages shown. Three of the
 * tests go through the accounts window with a queued answer, while `linesReversed` calls
 * `GeneraContrapartides` directly to look at the amounts. Expected settlements are compact
 * strings, which `contrapartides` builds in the same form from the database.
 */
#include "ContrapartidaTest.h"

#include "ProvaComptes.h"
#include "accounts/Contrapartida.h"
#include "accounts/frmBancs.h"
#include "foundation/Registres.h"
#include "platform/Dialegs.h"

#include <QTest>

Q_DECLARE_METATYPE(Participacio)
Q_DECLARE_METATYPE(QList<Participacio>)

namespace {

// The source entry: number 3 of the account 1, finalised unless asked.
Apunt apuntOrigen(const QString& tipusCia, int tipusLiquidacio = 0, int finalitzat = 1)
{
    return {1, 3, tipusCia, "00001", finalitzat, {}, tipusLiquidacio};
}

// The source entry with one collected line on each share; the account's
// highest number is 10, an open entry, so the counterparts start at 11.
void creaOrigen(ProvaSessio& p, const Apunt& origen, const QList<Participacio>& participacions)
{
    creaApunt(p.c(), origen);
    creaApunt(p.c(), {1, 10, "C", "00001", 0});
    // Number 50 belongs to another account: numbering that looked across accounts would go on at
    // 51 instead of 11.
    creaApunt(p.c(), {2, 50, "C", "00001", 1});
    for (const Participacio& part : participacions) {
        creaParticipacio(p.c(), part);
        creaLiniaApunt(p.c(), origen, {part.idMED});
    }
}

// "number:kind:code:name:lines" of each settlement made, by number.
QString contrapartides(ProvaSessio& p)
{
    QStringList fetes;
    // The limit of 10 leaves out the source entry and the open entry that `creaOrigen` writes.
    // With nothing made, the list is empty and so is the string returned.
    const QString numeros =
        ids(p.c(), "SELECT NumApunt FROM MovimentsFinancers WHERE CodiBanc = 1 AND NumApunt > 10 "
                   "ORDER BY NumApunt");
    for (const QString& n : numeros.split(',', Qt::SkipEmptyParts)) {
        const QString capcalera = ids(p.c(),
                                      "SELECT TipusCia || ':' || CodiCia || ':' || NomCia FROM "
                                      "MovimentsFinancers WHERE CodiBanc = 1 AND NumApunt = ?",
                                      {n.toInt()});
        const QString linies = ids(p.c(),
                                   "SELECT idMED FROM MovimentsFinancersDetall WHERE "
                                   "CodiBanc = 1 AND NumApunt = ? ORDER BY idMED",
                                   {n.toInt()});
        // `ids` separates its values with commas, which here already part one settlement from the
        // next, so the lines are joined with blanks: "11:R:00006:ALFA:12 14".
        fetes << n + ':' + capcalera + ':' + QString(linies).replace(',', ' ');
    }
    return fetes.join(',');
}

// Builds the confirmation the window is expected to show. The count in it is that of the names,
// not of the settlements, and the two differ when companies share a name.
QString pregunta(const QStringList& noms)
{
    QString text =
        QString("Se generaran %1 liquidaciones para las siguientes compañías").arg(noms.size());
    for (const QString& nom : noms)
        text += "\r\n\t- " + nom;
    return text + "\r\n¿Seguro que quiere realizar esta operación?";
}

Participacio reasseguradora(int idMED, const QString& codi, const QString& nom)
{
    Participacio p{idMED};
    p.reasseguradora = codi;
    p.nomReasseguradora = nom;
    return p;
}

// `costatCedent` tells the side the source entry stands on, and the intermediary goes on the
// opposite one: true fills the reinsurer's, false the cedent's. Code and name are fixed, so shares
// passed through here gather under one intermediary.
Participacio ambDovrel(Participacio p, bool costatCedent)
{
    (costatCedent ? p.dovrelReasseguradora : p.dovrelCedent) = "00009";
    (costatCedent ? p.nomDovrelReasseguradora : p.nomDovrelCedent) = "BROKER";
    return p;
}

// The share paid out to the reinsurer already, with its commission: a
// cedent's collection on it leaves nothing to counter.
Participacio pagada(Participacio p)
{
    // The nine amounts are three groups of total, collected and paid: the share, the cedent's
    // commission and the reinsurer's. What is left to pay is minus the total less the paid part,
    // -100 - (-100) = 0, and likewise -20 - (-20) = 0 for the reinsurer's commission.
    p.imports = {100, 100, -100, 10, 10, -10, 20, 20, -20};
    return p;
}

Participacio cedent(int idMED, const QString& codi, const QString& nom)
{
    Participacio p{idMED};
    p.cedent = codi;
    p.nomCedent = nom;
    return p;
}

// Runs "Contrapartida" on the source entry in the accounts window, answering
// the confirmation with `resposta`.
void contrapartida(ProvaLiquidacions& p, Dialegs::Boto resposta)
{
    frmBancs w(p.sessio);
    w.show();
    prem(w, "cmbMoviments_0");
    // The answer has to be queued before the press, because the question comes up while the press
    // is being handled. Runs that ask nothing leave it unused, so it is cleared afterwards.
    p.dialegs.respostes << resposta;
    prem(w, "cmbMoviments_3");
    p.dialegs.respostes.clear();
}

} // namespace

void ContrapartidaTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Each row gives the source's kind, its shares, the names the question must list and the
// settlements in the form of `contrapartides`. A source of kind C is countered on the reinsurer's
// side, as R or, through an intermediary, as B; one of kind R or B on the cedent's side, as C or
// D.
void ContrapartidaTest::settlementsByCounterparty_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<QList<Participacio>>("participacions");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QString>("fetes");
    QTest::newRow("one intermediary over two reinsurers")
        << "C"
        << QList<Participacio>{ambDovrel(reasseguradora(11, "00003", "REASEG"), true),
                               ambDovrel(reasseguradora(12, "00006", "OTRA"), true)}
        << QStringList{"BROKER"} << "11:B:00009:BROKER:11 12";
    QTest::newRow("one intermediary over two cedents")
        << "R"
        << QList<Participacio>{ambDovrel(cedent(11, "00001", "CEDENTE"), false),
                               ambDovrel(cedent(12, "00002", "PRODUCTOR"), false)}
        << QStringList{"BROKER"} << "11:D:00009:BROKER:11 12";
    // 12 and 14 name no intermediary in two ways, one Null, one blank.
    Participacio sensNom = reasseguradora(12, "00006", "ALFA");
    sensNom.dovrelReasseguradora = "";
    sensNom.nomDovrelReasseguradora = QString();
    // ZETA comes first among the shares but gets the last number, 13. Shares 12 and 14 name the
    // same reinsurer and end in one settlement, whichever way the missing intermediary is stored.
    QTest::newRow("three reinsurers in name order")
        << "C"
        << QList<Participacio>{reasseguradora(11, "00003", "ZETA"), sensNom,
                               reasseguradora(13, "00007", "MEDIO"),
                               reasseguradora(14, "00006", "ALFA")}
        << QStringList{"ALFA", "MEDIO", "ZETA"}
        << "11:R:00006:ALFA:12 14,12:R:00007:MEDIO:13,13:R:00003:ZETA:11";
    // Shares 11 and 13 have the same cedent, yet 13 is settled apart with its intermediary. The
    // question and the numbering follow different orders: BROKER is second among the names but
    // gets the last settlement, 13.
    QTest::newRow("cedents with and without intermediary")
        << "B"
        << QList<Participacio>{cedent(11, "00001", "CEDENTE"), cedent(12, "00002", "PRODUCTOR"),
                               ambDovrel(cedent(13, "00001", "CEDENTE"), false)}
        << QStringList{"CEDENTE", "BROKER", "PRODUCTOR"}
        << "11:C:00001:CEDENTE:11,12:C:00002:PRODUCTOR:12,13:D:00009:BROKER:13";
    // A tab is an intermediary's code to the engines, as to the company
    // settlements, which gather only blanks as none: the line is the
    // intermediary's, never the company's own.
    Participacio tabulada = reasseguradora(11, "00003", "ZETA");
    tabulada.dovrelReasseguradora = "\t";
    tabulada.nomDovrelReasseguradora = "TAB";
    QTest::newRow("a tab as the reinsurer's intermediary")
        << "C" << QList<Participacio>{tabulada} << QStringList{"TAB"} << "11:B:\t:TAB:11";
    Participacio cedentTabulat = cedent(11, "00001", "CEDENTE");
    cedentTabulat.dovrelCedent = "\t";
    cedentTabulat.nomDovrelCedent = "TAB";
    QTest::newRow("a tab as the cedent's intermediary")
        << "R" << QList<Participacio>{cedentTabulat} << QStringList{"TAB"} << "11:D:\t:TAB:11";
    // 22 names, one of them borne by two reinsurers: listed once, settled twice.
    QList<Participacio> moltes;
    QStringList noms, fetes;
    for (int i = 0; i < 22; ++i) {
        const QString nom = QString("REA%1").arg(i, 2, 10, QChar('0'));
        moltes << reasseguradora(11 + i, QString::number(10000 + i), nom);
        noms << nom;
        // From REA06 on the numbers move up by one, since the second REA05 takes 17: i = 5 gives
        // 16 and i = 6 gives 11 + 6 + 1 = 18.
        fetes << QString("%1:R:%2:%3:%4").arg(11 + i + (i > 5)).arg(10000 + i).arg(nom).arg(11 + i);
    }
    moltes << reasseguradora(40, "20000", "REA05");
    // Position 6 is just after the first REA05; with the same name, code 20000 follows 10005. The
    // result is 23 settlements under 22 names.
    fetes.insert(6, "17:R:20000:REA05:40");
    QTest::newRow("22 names") << "C" << moltes << noms << fetes.join(',');
    // Only what is left to counter is named and settled.
    QTest::newRow("one reinsurer paid already")
        << "C"
        << QList<Participacio>{pagada(reasseguradora(11, "00003", "ZETA")),
                               reasseguradora(12, "00006", "ALFA")}
        << QStringList{"ALFA"} << "11:R:00006:ALFA:12";
}

// Each settlement open, with zero totals, the source's date, account and
// type, and saved without history; its lines with theirs.
void ContrapartidaTest::settlementsByCounterparty()
{
    QFETCH(QString, tipusCia);
    QFETCH(QList<Participacio>, participacions);
    QFETCH(QStringList, noms);
    QFETCH(QString, fetes);
    ProvaLiquidacions p;
    creaOrigen(p, apuntOrigen(tipusCia), participacions);
    contrapartida(p, Dialegs::Si);
    QCOMPARE(p.dialegs.texts(), (QStringList{pregunta(noms), "Proceso finalizado"}));
    QCOMPARE(p.dialegs.missatges[0].icona, Dialegs::Icona::Pregunta);
    QCOMPARE(p.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(p.dialegs.missatges[1].icona, Dialegs::Icona::Informacio);
    QCOMPARE(contrapartides(p), fetes);
    // One count tests all these fields together: a settlement with any of them wrong is missing
    // from it. The number expected comes from the colons, four in each settlement, so a string
    // with 12 of them stands for 3.
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancers WHERE CodiBanc = 1 AND "
                      "NumApunt > 10 AND Finalitzat = 0 AND ImportApunt = 0 AND "
                      "RetencioApunt = 0 AND CorretatgeApunt = 0 AND Descripcio IS NULL AND "
                      "Traspassat IS NULL AND PagamentCobrament IS NULL AND NomBanc = 'Caja' AND "
                      "TipusLiquidacio = 0 AND DataApunt = ?",
                      {QDate(2024, 5, 4)}),
             fetes.count(':') / 4);
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions WHERE "
                      "NomTaula = 'MovimentsFinancers'"),
             0);
    QVERIFY(p.compta("SELECT count(*) FROM HistoricModificacions WHERE "
                     "NomTaula = 'MovimentsFinancersDetall' AND ValorClau2 = '11'") > 0);
}

// The expected line reads kind, company and direction, then original, pending, amount and
// difference for the share, the commission and the corretatge in turn.
void ContrapartidaTest::linesReversed_data()
{
    QTest::addColumn<QString>("tipusCia");
    QTest::addColumn<int>("tipusLiquidacio");
    QTest::addColumn<QList<double>>("imports");
    QTest::addColumn<QString>("pagamentCobrament");
    QTest::addColumn<QString>("linia"); // empty: none written
    // ImportMov 100 of which 30 collected and 40 paid; cedent commission 10
    // (3 collected, 4 paid), reinsurer's 20 (5 collected, 6 paid). The source
    // line: original 100, differences 2 and 1.
    const QList<double> part{100, 30, 40, 10, 3, 4, 20, 5, 6};
    // Minus the share less the 40 paid is -100 - 40 = -140; the difference of 2 is reversed to -2
    // and taken off, giving -138. The reinsurer's commission goes the same way: -20 - 6 = -26, and
    // -26 + 1 = -25.
    QTest::newRow("cedent's collection, type 0")
        << "C" << 0 << part << "C"
        << "R:00003:P:-100:-140:-138:-2:-20:-26:-25:-1:0:0:0:0";
    QTest::newRow("cedent's collection, type 1: no corretatge, none")
        << "C" << 1 << part << "C" << QString();
    QTest::newRow("cedent's collection, type 2")
        << "C" << 2 << part << "C"
        << "R:00003:P:-100:-140:-138:-2:-20:-26:-25:-1:-10:8:8:0";
    // Here the counterpart is collected from the cedent, so the collected part counts: 100 - 30 =
    // 70 is pending and 70 + 2 = 72 is the amount. For the cedent's commission, 10 - 3 = 7 and 7 +
    // 1 = 8.
    QTest::newRow("reinsurer's payment, type 0") << "R" << 0 << part << "P"
                                                 << "C:00001:C:-100:70:72:-2:10:7:8:-1:10:-7:-7:0";
    QTest::newRow("reinsurer's collection, type 0")
        << "R" << 0 << part << "C"
        << "C:00001:P:-100:-140:-138:-2:-10:-14:-13:-1:-10:14:14:0";
    // Against type 0 the same payment changes in the corretatge alone, 28 in place of -7.
    QTest::newRow("reinsurer's payment, type 1") << "R" << 1 << part << "P"
                                                 << "C:00001:C:-100:70:72:-2:10:7:8:-1:10:28:28:0";
    QTest::newRow("reinsurer's collection, nothing collected before, type 0")
        << "R" << 0 << QList<double>{100, 0, 0, 10, 0, 0, 20, 0, 0} << "P"
        << "C:00001:C:-100:100:102:-2:10:10:11:-1:10:10:10:0";
    QTest::newRow("all zero, type 0: none")
        << "C" << 0 << QList<double>{0, 0, 0, 10, 0, 0, 0, 0, 0} << "C" << QString();
}

// The line's kind and company, direction and twelve amounts, as the logic
// writes them without the window.
void ContrapartidaTest::linesReversed()
{
    QFETCH(QString, tipusCia);
    QFETCH(int, tipusLiquidacio);
    QFETCH(QList<double>, imports);
    QFETCH(QString, pagamentCobrament);
    QFETCH(QString, linia);
    ProvaLiquidacions p;
    const Apunt origen = apuntOrigen(tipusCia, tipusLiquidacio);
    // With only entry 3 in the account the counterpart gets number 4, which the query at the end
    // looks for.
    creaApunt(p.c(), origen);
    Participacio part{11};
    part.imports = imports;
    creaParticipacio(p.c(), part);
    const bool buida = imports[0] == 0;
    creaLiniaApunt(p.c(), origen,
                   {11, pagamentCobrament, buida ? 0.0 : 100, buida ? 0.0 : 2, buida ? 0.0 : 1});
    const Result<QList<qint64>> fetes = GeneraContrapartides(p.sessio, {1, 3});
    if (!fetes) QFAIL(qPrintable(fetes.failure().message()));
    // A line that would settle nothing makes no settlement to hold it.
    QCOMPARE(*fetes, linia.isEmpty() ? QList<qint64>{} : QList<qint64>{4});
    QStringList camps{"TipusCia", "CodiCia", "PagamentCobrament"};
    for (const char* c :
         {"ImpOriginal", "ImpPendent", "Import", "ImpDiferencia", "RetOriginal", "RetPendent",
          "Retencio", "RetDiferencia", "CorOriginal", "CorPendent", "Corretatge", "CorDiferencia"})
        camps << QString("CAST(%1 AS INTEGER)").arg(c);
    // No row gives an empty string, which is what `linia` holds for the cases where nothing is
    // written.
    QCOMPARE(
        ids(p.c(), "SELECT " + camps.join(" || ':' || ") +
                       " FROM MovimentsFinancersDetall WHERE NumApunt = 4 AND Verificat = 0 AND "
                       "DataCartaSaldoFinancer IS NULL"),
        linia);
}

void ContrapartidaTest::runWithoutSettlements_data()
{
    QTest::addColumn<QString>("accessos");
    QTest::addColumn<int>("finalitzat"); // of the source
    QTest::addColumn<int>("linies");     // of the source
    QTest::addColumn<bool>("pagades");   // its shares paid out already
    QTest::addColumn<Dialegs::Boto>("resposta");
    QTest::addColumn<bool>("ocupat"); // the second settlement's number taken meanwhile
    QTest::addColumn<QStringList>("missatges");
    const QString tots(13, 'E');
    const QString dues = pregunta({"ALFA", "ZETA"});
    QTest::newRow("no lines") << tots << 1 << 0 << false << Dialegs::Si << false
                              << QStringList{MissatgeSenseContrapartida};
    QTest::newRow("nothing left to counter") << tots << 1 << 2 << true << Dialegs::Si << false
                                             << QStringList{MissatgeSenseContrapartida};
    QTest::newRow("answered No") << tots << 1 << 2 << false << Dialegs::No << false
                                 << QStringList{dues};
    // The first settlement gets 11 and the failure comes at 12, so the run has already written
    // something that must be undone.
    QTest::newRow("number taken") << tots << 1 << 2 << false << Dialegs::Si << true
                                  << QStringList{dues, "numero ocupado"};
    QTest::newRow("read only") << "EEEELEEEEEEEE" << 1 << 2 << false << Dialegs::Si << false
                               << QStringList{"No tiene permiso para modificar estos datos"};
    QTest::newRow("no entry listed")
        << tots << 0 << 2 << false << Dialegs::Si << false << QStringList{};
}

// Nothing is written, and whatever failed is shown.
void ContrapartidaTest::runWithoutSettlements()
{
    QFETCH(QString, accessos);
    QFETCH(int, finalitzat);
    QFETCH(int, linies);
    QFETCH(bool, pagades);
    QFETCH(Dialegs::Boto, resposta);
    QFETCH(bool, ocupat);
    QFETCH(QStringList, missatges);
    ProvaLiquidacions p(accessos);
    QList<Participacio> dues{reasseguradora(11, "00003", "ZETA"),
                             reasseguradora(12, "00006", "ALFA")};
    if (pagades)
        for (Participacio& part : dues)
            part = pagada(part);
    creaOrigen(p, apuntOrigen("C", 0, finalitzat), dues.mid(0, linies));
    // A trigger refuses number 12 on insertion. SQLite raises the error in the trigger itself,
    // while the other engine needs a function for it.
    if (ocupat) {
        if (p.c().motor() == Motor::SQLite) {
            p.executa("CREATE TRIGGER ocupa BEFORE INSERT ON MovimentsFinancers "
                      "WHEN NEW.NumApunt = 12 BEGIN SELECT RAISE(ABORT, 'numero ocupado'); END");
        } else {
            p.executa("CREATE FUNCTION ocupa() RETURNS trigger AS $$ BEGIN IF NEW.NumApunt = 12 "
                      "THEN RAISE EXCEPTION 'numero ocupado'; END IF; RETURN NEW; END $$ "
                      "LANGUAGE plpgsql");
            p.executa("CREATE TRIGGER ocupa BEFORE INSERT ON MovimentsFinancers FOR EACH ROW "
                      "EXECUTE FUNCTION ocupa()");
        }
    }
    contrapartida(p, resposta);
    const QStringList vistos = p.dialegs.texts();
    QCOMPARE(vistos.size(), missatges.size());
    // The sizes are equal here, as `QCOMPARE` leaves the test otherwise. The texts are searched
    // rather than compared, so an engine may put its own words around the message.
    for (int i = 0; i < vistos.size(); ++i)
        QVERIFY2(vistos[i].contains(missatges[i]), qPrintable(vistos[i]));
    if (ocupat) QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    // Between 10 and 50 there is room only for new settlements: 10 is the open entry and 50 that
    // of the other account.
    QCOMPARE(
        p.compta("SELECT count(*) FROM MovimentsFinancers WHERE NumApunt > 10 AND NumApunt < 50"),
        0);
    QCOMPARE(p.compta("SELECT count(*) FROM MovimentsFinancersDetall WHERE NumApunt <> 3"), 0);
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricModificacions"), 0);
}

// In the first row 9e14 can be stored, but -9e14 - 9e14 = -1.8e15 goes beyond the range. In the
// second the share itself is already too large.
void ContrapartidaTest::amountsThatDoNotFit_data()
{
    QTest::addColumn<QList<double>>("imports"); // of the share, as creaParticipacio takes them
    // The payment that counters a collection expects minus the share less
    // what was paid of it: beyond what an amount holds.
    QTest::newRow("a counterpart beyond the range")
        << QList<double>{9e14, 0, 9e14, 10, 0, 0, 20, 0, 0};
    QTest::newRow("a stored share that does not fit")
        << QList<double>{999999999999999, 0, 0, 10, 0, 0, 20, 0, 0};
}

// The run stops with the reason, and no settlement is made.
void ContrapartidaTest::amountsThatDoNotFit()
{
    QFETCH(QList<double>, imports);
    ProvaLiquidacions p;
    Participacio part = reasseguradora(11, "00003", "ZETA");
    part.imports = imports;
    creaOrigen(p, apuntOrigen("C"), {part});
    contrapartida(p, Dialegs::Si);
    // `value` gives an empty string when no message was shown, so the comparison fails instead of
    // reading out of bounds.
    QCOMPARE(p.dialegs.texts().value(p.dialegs.texts().size() - 1),
             "Desbordamiento: el importe está fuera de límites");
    QCOMPARE(p.dialegs.missatges.last().icona, Dialegs::Icona::Error);
    QCOMPARE(contrapartides(p), QString());
}
