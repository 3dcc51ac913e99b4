/*
 * Tests the selection state that dialogs and windows share through the session, and the dialog
 * base that edits it. FiltreSeleccio is prepared by an opener, shown and changed by a
 * DialegFiltre, and read afterwards together with its ResultatFiltre. Because one object serves
 * them all, the tests look as much at what stays untouched as at what is set. A small dialog of
 * one field stands for the real ones, and ComprovaRangEstats is tested separately with scripted
 * dialogs.
 */
#include "FiltreSeleccioTest.h"

#include "ProvaFinestres.h"
#include "ScriptedDialegs.h"
#include "ServeisProva.h"
#include "bordereaux/DialegFiltre.h"
#include "foundation/EstatLiquidacio.h"
#include "foundation/EstatLiquidacioDialegs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A selection dialog of one field: the contract, which must not be "X".
class DialegProva : public DialegFiltre {
public:
    explicit DialegProva(Sessio& s)
        : DialegFiltre(s)
    {
        // The starting text is read once, at construction, so the filter must be filled before the
        // dialog is created.
        contracte_ = new QLineEdit(filtre().FiltreCodiContracte, this);
        // The test finds the box by this object name; renaming it would make findChild return
        // null.
        contracte_->setObjectName("txtFields_0");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(contracte_);
        layout->addWidget(creaBotons());
    }

protected:
    // Returning false keeps the dialog open with its message given, so the user can correct the
    // field or leave.
    bool comprova() override
    {
        if (contracte_->text() != "X") return true;
        sessio().dialegs.error("Contrato inexistente");
        return false;
    }
    // Called once comprova has passed; until then the typed text lives only in the box and the
    // shared filter keeps its old value.
    void escriu() override { filtre().FiltreCodiContracte = contracte_->text(); }

private:
    QLineEdit* contracte_;
};

} // namespace

// Each window's load sets its own members only; the rest carries over from
// whatever dialog or window wrote it last.
void FiltreSeleccioTest::presetsKeepTheRest()
{
    FiltreSeleccio f;
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Cancellat);
    QVERIFY(f.FiltreDataInicial.isEmpty() && f.FiltreTipusContracte.isEmpty() &&
            f.FiltreEstatDesde.isEmpty() && !f.FiltreImportZero && f.FiltreNumApunt == 0);
    // Every member is given a value different from what the presets write, so that a cleared field
    // and a kept one can be told apart.
    f.FiltreCodiContracte = "MAD-01/0000001/24/01-FQS";
    f.FiltreCodiRam = "INC";
    f.FiltreImportZero = true;
    f.FiltreTipusCia = "R";
    f.ResultatFiltre = FiltreSeleccio::Acceptat;
    // This preset sets the dates, the final one from its argument, and empties the contract. It
    // leaves ResultatFiltre as it was, so an earlier Acceptat is still there afterwards.
    f.preparaBorders(QDate(2024, 6, 1));
    QCOMPARE(f.FiltreDataInicial, "01/01/2000");
    QCOMPARE(f.FiltreDataFinal, "01/06/2024");
    QCOMPARE(f.FiltreCodiContracte, "");
    QCOMPARE(f.FiltreCodiRam, "INC");
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Acceptat);
    QVERIFY(f.FiltreImportZero);
    f.FiltreCodiContracte = "BCN-02/0000002/24/01-CQS";
    f.FiltreDataBorder = "31/05/2024";
    // This one clears more, including the branch and the bordereau date, and resets ResultatFiltre
    // to Preparat. The company type and the zero-amount flag survive both presets.
    f.preparaLiquidacions(QDate(2024, 6, 2));
    QCOMPARE(f.ResultatFiltre, FiltreSeleccio::Preparat);
    QCOMPARE(f.FiltreDataFinal, "02/06/2024");
    QCOMPARE(f.FiltreTipusContracte, "Todos");
    QVERIFY(f.FiltreCodiRam.isEmpty() && f.FiltreCodiContracte.isEmpty() &&
            f.FiltreDataBorder.isEmpty());
    QCOMPARE(f.FiltreTipusCia, "R");
    QVERIFY(f.FiltreImportZero);
}

void FiltreSeleccioTest::statusRanges_data()
{
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("fins");
    QTest::addColumn<QString>("noms");
    // The numbers are list positions starting at 0: 0 is Anulat, 1 Emes, 3 VencutNoReclamat and 6
    // Liquidat. Both ends count, so 3 to 3 is a valid range of one status.
    QTest::newRow("full range") << 0 << 6 << "Anulat-Liquidat";
    QTest::newRow("the same status") << 3 << 3 << "VencutNoReclamat-VencutNoReclamat";
    QTest::newRow("issued to settled") << 1 << 6 << "Emes-Liquidat";
    // An empty name marks a range that must be refused.
    QTest::newRow("reversed") << 4 << 2 << QString();
    QTest::newRow("reversed by one") << 6 << 5 << QString();
}

// A frame's two lists turned into status names; a range that runs backwards
// is refused with its message.
void FiltreSeleccioTest::statusRanges()
{
    QFETCH(int, desde);
    QFETCH(int, fins);
    QFETCH(QString, noms);
    // The label list must hold one entry per status, since a position in it is what selects the
    // status name.
    QCOMPARE(EtiquetesEstats().size(), NombreEstats);
    ScriptedDialegs d;
    const std::optional<RangEstats> rang = ComprovaRangEstats(desde, fins, d);
    QCOMPARE(rang ? rang->desde + '-' + rang->fins : QString(), noms);
    QCOMPARE(d.texts(), noms.isEmpty() ? QStringList{MissatgeRangEstats} : QStringList());
    if (noms.isEmpty()) QCOMPARE(d.missatges.first().icona, Dialegs::Icona::Error);
}

void FiltreSeleccioTest::dialogProtocol_data()
{
    QTest::addColumn<QString>("tecleja");
    QTest::addColumn<QString>("surt");
    QTest::addColumn<bool>("continua");
    QTest::addColumn<QString>("contracte");
    QTest::newRow("accepted") << "B"
                              << "cmbSeguent" << true << "B";
    QTest::newRow("exit button") << "B"
                                 << "cmbSortir" << false << "A";
    QTest::newRow("close box") << "B"
                               << "close" << false << "A";
    // Two steps are needed: "X" is refused and the dialog stays open, so only the close that
    // follows ends it, and the contract is still "A".
    QTest::newRow("refused, then closed") << "X"
                                          << "cmbSeguent,close" << false << "A";
}

// Only "Siguiente Paso" with every check passed writes the state; any other
// way out cancels, even over the 1 an opener preset.
void FiltreSeleccioTest::dialogProtocol()
{
    QFETCH(QString, tecleja);
    QFETCH(QString, surt);
    QFETCH(bool, continua);
    QFETCH(QString, contracte);
    ServeisProva s;
    // Starting from "A" while the box receives other text shows whether the dialog wrote to the
    // filter.
    s.sessio.filtre.FiltreCodiContracte = "A";
    s.sessio.filtre.ResultatFiltre = FiltreSeleccio::Preparat;
    DialegProva dialeg(s.sessio);
    // mostra() does not return until the dialog ends, so the steps are queued beforehand and run
    // from its event loop. The captured references stay valid because the wait happens inside this
    // function.
    QTimer::singleShot(0, qApp, [&] {
        QLineEdit* caixa = dialeg.findChild<QLineEdit*>("txtFields_0");
        caixa->setText(tecleja);
        for (const QString& pas : surt.split(',')) {
            if (pas == "close")
                dialeg.close();
            else
                prem(dialeg, pas);
        }
    });
    QCOMPARE(dialeg.mostra(), continua);
    QCOMPARE(s.sessio.filtre.ResultatFiltre,
             continua ? FiltreSeleccio::Acceptat : FiltreSeleccio::Cancellat);
    QCOMPARE(s.sessio.filtre.FiltreCodiContracte, contracte);
    QCOMPARE(s.dialegs.texts(),
             tecleja == "X" ? QStringList{"Contrato inexistente"} : QStringList());
}
