/*
 * Tests the editor of a negotiation's placement offers, each identified by a reinsurer code and an
 * intermediary code. EditorOferta plays the part of the negotiation window: it opens the offers as
 * a RowSet, hands the editor a pointer to it and sets the mode before showing it. Tests type into
 * the boxes, save, and compare the stored rows as text joined by bars. A successful save in mode 1
 * turns the editor to mode 2, while a refused one leaves both mode and table alone.
 */
#include "frmNegociacioColocTest.h"

#include "ProvaNegociacions.h"
#include "negotiations/frmNegociacioColoc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The negotiation window's side: its offers, and the editor on them.
struct EditorOferta {
    EditorOferta(ProvaNegociacions& p, int mode)
        : files(p.sessio.connexio(),
                "SELECT * FROM NegociacionsColocacio WHERE Codi = ? ORDER BY CodiCia, CodiDovrel",
                {Negociacio})
        , w(p.sessio)
    {
        if (!files.obre()) QFAIL(qPrintable(files.error()));
        // Puts the RowSet on its first offer, the one modes 2 and 3 show; the tests in those modes
        // store just one.
        files.moveFirst();
        w.TipusTreball = mode;
        w.tDades = &files;
        w.CodiContracte = Negociacio;
        w.show();
    }

    // Declared before the editor, which keeps a pointer to it: members are destroyed in reverse
    // order, so the editor goes first and its pointer does not dangle.
    RowSet files;
    frmNegociacioColoc w;
};

// Index 0 is no reply and 1 is "Sí". Setting the index emits currentIndexChanged but not
// activated, and that must be enough to show the shares.
void triaResposta(QWidget& w, int index)
{
    w.findChild<QComboBox*>("comboFields_0")->setCurrentIndex(index);
}

// The negotiation's offers: codes, names, layer, reply, shares, origin.
QStringList ofertesDesades(ProvaNegociacions& p)
{
    QSqlQuery q = ConsultaProva(
        p.c(),
        "SELECT CodiCia, CodiDovrel, NomCia, NomDovrel, Tram, Resposta, PercentatgeEscrit,"
        " PercentatgeSignat, VeDePortafoli, ReferenciaCia FROM NegociacionsColocacio"
        " WHERE Codi = ? ORDER BY CodiCia, CodiDovrel",
        {Negociacio});
    QStringList out;
    while (q.next()) {
        QStringList v;
        // The limit must match the ten columns selected above. NULL and empty text both come out
        // as nothing between two bars.
        for (int i = 0; i < 10; ++i)
            v << q.value(i).toString();
        out << v.join('|');
    }
    return out;
}

} // namespace

void frmNegociacioColocTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// A new offer takes its pair of codes, trimmed, and the companies' names;
// saved, the codes lock and a second save changes the same offer.
void frmNegociacioColocTest::addsThenModifiesTheOffer()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    EditorOferta e(p, 1);
    QCOMPARE(textDe(e.w, "txtFields_9"), QString("1"));
    // The shares stay hidden until the reply is "Sí". isVisibleTo asks about the widget within its
    // window, whether or not the window itself is on screen.
    QVERIFY(!e.w.findChild<QWidget*>("framePercent")->isVisibleTo(&e.w));
    escriuA(e.w, "txtFields_0", "00011 ");
    escriuA(e.w, "txtFields_4", "00021");
    escriuA(e.w, "txtFields_9", "2");
    triaResposta(e.w, 1);
    QVERIFY(e.w.findChild<QWidget*>("framePercent")->isVisibleTo(&e.w));
    escriuA(e.w, "txtFields_3", "100");
    escriuA(e.w, "txtFields_7", "50,5");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // From here the two codes are the stored offer's key, so the box is read-only and its look-up
    // is off.
    QCOMPARE(e.w.TipusTreball, 2);
    QCOMPARE(textDe(e.w, "lblFields_0"), QString("Alfa Re"));
    QVERIFY(e.w.findChild<QLineEdit*>("txtFields_0")->isReadOnly());
    QVERIFY(!activat(e.w, "cmbNavega_0"));
    escriuA(e.w, "txtFields_2", "R-1");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // The blank after "00011" is gone and the typed "50,5" is stored as 50.5.
    QCOMPARE(ofertesDesades(p),
             QStringList{QString::fromUtf8("00011|00021|Alfa Re|Broker Uno|2|Sí|100|50.5|0|R-1")});
    // The add's and the change's.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula ="
                      " 'NegociacionsColocacio' AND NomCampModificat = 'ReferenciaCia'"),
             2);
}

// An empty "missatges" means that the offer must be saved; "enfocada" is then unused. checks() has
// already stored the pair 00011/00021 on layer 1, which the rows about pairs rely on.
void frmNegociacioColocTest::checks_data()
{
    QTest::addColumn<QString>("cia");
    QTest::addColumn<QString>("dovrel");
    QTest::addColumn<QString>("tram");
    QTest::addColumn<QString>("escrit");
    QTest::addColumn<QStringList>("missatges");
    QTest::addColumn<QString>("enfocada"); // the box of the first
    const QString tramo = "Tramo incorrecto";
    // The box takes two characters: "1,5" cannot be typed whole.
    QTest::newRow("layer ,5") << "00012"
                              << ""
                              << ",5"
                              << "0" << QStringList{tramo} << "txtFields_9";
    QTest::newRow("layer -1") << "00012"
                              << ""
                              << "-1"
                              << "0" << QStringList{tramo} << "txtFields_9";
    QTest::newRow("layer empty") << "00012"
                                 << ""
                                 << ""
                                 << "0" << QStringList{tramo} << "txtFields_9";
    // Both limits are accepted: 0 is the lowest layer and 100 the highest share, as the next row
    // shows with 100,01.
    QTest::newRow("layer 0, share 100") << "00012"
                                        << ""
                                        << "0"
                                        << "100" << QStringList() << QString();
    QTest::newRow("share over 100")
        << "00012"
        << ""
        << "1"
        << "100,01" << QStringList{"Porcentaje escrito incorrecto"} << "txtFields_3";
    // The layer is no part of the key: on layer 3 the pair still collides with the one stored on
    // layer 1.
    QTest::newRow("same pair, other layer")
        << "00011"
        << "00021"
        << "3"
        << "0"
        << QStringList{QString::fromUtf8("Esta combinación de Reasegurador/R.I.Dovrel (Proveedor) "
                                         "ya està asignada a esta negociación")}
        << "txtFields_0";
    QTest::newRow("same reinsurer, other intermediary") << "00011"
                                                        << "00022"
                                                        << "1"
                                                        << "0" << QStringList() << QString();
    QTest::newRow("only an intermediary") << ""
                                          << "00022"
                                          << "1"
                                          << "0" << QStringList() << QString();
    // 00011 is a valid reinsurer, as other rows show, but it is not accepted as an intermediary.
    QTest::newRow("wrong intermediary")
        << "00012"
        << "00011"
        << "1"
        << "0" << QStringList{"Código de R.I.Dovrel (Proveedor) incorrecto"} << "txtFields_4";
    // Four faults give four messages in a fixed order, the layer's last. Both codes exist, but
    // each stands in the other's box.
    QTest::newRow("wrong kinds, every fault")
        << "00021"
        << "00011"
        << "x"
        << "-1"
        << QStringList{"Código de reaseguradora incorrecto",
                       "Código de R.I.Dovrel (Proveedor) incorrecto",
                       "Porcentaje escrito incorrecto", tramo}
        << "txtFields_0";
    // Blanks count as no code, so the single message asks for a company and does not call the code
    // incorrect.
    QTest::newRow("no company") << "  "
                                << ""
                                << "1"
                                << "0"
                                << QStringList{QString::fromUtf8(
                                       "Es obligatorio indicar una compañía o un dovrel")}
                                << "txtFields_0";
}

// Each fault is told, in order, and nothing is written while any is; the
// focus goes back to the box of the first, wherever it stood. The reply
// "Sí" shows the shares.
void frmNegociacioColocTest::checks()
{
    QFETCH(QString, cia);
    QFETCH(QString, dovrel);
    QFETCH(QString, tram);
    QFETCH(QString, escrit);
    QFETCH(QStringList, missatges);
    QFETCH(QString, enfocada);
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00011", "00021", 1, "Alfa Re"});
    EditorOferta e(p, 1);
    // The focus can be checked only while the window is active.
    QVERIFY(mostraActiva(e.w));
    // Shows the share boxes first, as a hidden box could not take the focus that the share row
    // expects.
    triaResposta(e.w, 1);
    // The list alternates box and text. The last argument, txtFields_8, is not a box in which any
    // row expects the focus.
    const QString enfocat = enfocatEnDesar(
        e.w,
        {"txtFields_0", cia, "txtFields_4", dovrel, "txtFields_9", tram, "txtFields_3", escrit},
        "txtFields_8");
    QCOMPARE(p.dialegs.texts(), missatges);
    if (!missatges.isEmpty()) QCOMPARE(enfocat, enfocada);
    // One offer was stored beforehand, so a save makes two and a refusal leaves one.
    QCOMPARE(p.compta("SELECT COUNT(*) FROM NegociacionsColocacio"), missatges.isEmpty() ? 2 : 1);
    QCOMPARE(e.w.TipusTreball, missatges.isEmpty() ? 2 : 1);
    if (!missatges.isEmpty()) return;
    QCOMPARE(p.valor("SELECT VeDePortafoli FROM NegociacionsColocacio WHERE CodiCia = ? AND"
                     " CodiDovrel = ?",
                     {cia, dovrel})
                 .toInt(),
             0);
}

// A reinsurer picked from its list and then erased from its box is no
// party of the offer: its name, still in the label, is not stored.
void frmNegociacioColocTest::erasedCodeLeavesNoName()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    EditorOferta e(p, 1);
    // The callback picks the first company of the list, Alfa Re, when the look-up opens, so it
    // must be in place before the press.
    alObrirModal([](QWidget* llista) { dobleClicFila(*llista, "grdLlista", 0); });
    prem(e.w, "cmbNavega_0");
    QCOMPARE(textDe(e.w, "lblFields_0"), QString("Alfa Re"));
    escriuA(e.w, "txtFields_0", "");
    escriuA(e.w, "txtFields_4", "00021");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(ofertesDesades(p), QStringList{"|00021||Broker Uno|1||0|0|0|"});
    QCOMPARE(textDe(e.w, "lblFields_0"), QString());
}

// A stored reply the list does not hold shows as none; shares as "#0.0000";
// the pair of companies locked, their contacts still open to a look-up.
void frmNegociacioColocTest::showsAStoredOffer()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00011", "00021", 4, "Alfa Re", "X", 12.5, 0});
    EditorOferta e(p, 2);
    // The stored "X" is not in the list, so index 0 shows and the shares stay hidden although one
    // is 12.5.
    QCOMPARE(e.w.findChild<QComboBox*>("comboFields_0")->currentIndex(), 0);
    QVERIFY(!e.w.findChild<QWidget*>("framePercent")->isVisibleTo(&e.w));
    QCOMPARE(textDe(e.w, "txtFields_3"), QString("12,5000"));
    QCOMPARE(textDe(e.w, "txtFields_7"), QString("0,0000"));
    QCOMPARE(textDe(e.w, "txtFields_9"), QString("4"));
    QVERIFY(e.w.findChild<QLineEdit*>("txtFields_4")->isReadOnly());
    QVERIFY(!activat(e.w, "cmbNavega_1"));
    QVERIFY(activat(e.w, "cmbNavega_3"));
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    // Saved untouched, the offer comes back with an empty reply in place of "X" and with the
    // intermediary's name filled in; its shares are unchanged.
    QCOMPARE(ofertesDesades(p), QStringList{"00011|00021|Alfa Re|Broker Uno|4||12.5|0|0|"});
}

void frmNegociacioColocTest::consultModeLocksEverything()
{
    ProvaNegociacions p;
    CreaCompanyiesOfertes(p);
    InsereixOferta(p, {"00011", "00021", 1, "Alfa Re"});
    EditorOferta e(p, 3);
    QVERIFY(!activat(e.w, "cmbGravar"));
    for (const char* caixa : {"txtFields_1", "txtFields_3", "txtFields_9"})
        QVERIFY(e.w.findChild<QLineEdit*>(caixa)->isReadOnly());
    QVERIFY(e.w.findChild<QPlainTextEdit*>("txtFields_8")->isReadOnly());
    for (const char* boto : {"cmbNavega_2", "cmbNavega_3", "comboFields_0"})
        QVERIFY(!activat(e.w, boto));
    // Calls the save directly, past the disabled button: the method must itself do nothing in mode
    // 3. The intermediary's name is still empty below, where a save would have filled it.
    e.w.onGravar();
    QCOMPARE(ofertesDesades(p), QStringList{"00011|00021|Alfa Re||1||0|0|0|"});
}
