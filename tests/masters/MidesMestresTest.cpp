#include "MidesMestresTest.h"

#include "ProvaMestres.h"
#include "ProvaMides.h"
#include "masters/frmCies.h"
#include "masters/frmClausules.h"
#include "masters/frmDiccionari.h"
#include "masters/frmSubAge.h"
#include "masters/frmTaulesAuxiliars.h"

#include <QApplication>
#include <QTest>

namespace {

// The six screens of the code tables are opened by their codes.
const QStringList Pantalles = {"Accions", "Gestors", "Monedes", "Moviments", "Origen", "Rams"};

std::unique_ptr<QWidget> finestra(ProvaMestres& p, const QString& nom)
{
    if (Pantalles.contains(nom)) {
        auto w = std::make_unique<frmTaulesAuxiliars>(p.sessio);
        w->CodiPantalla = nom;
        return w;
    }
    if (nom == "frmCies") return std::make_unique<frmCies>(p.sessio);
    if (nom == "frmClausules") return std::make_unique<frmClausules>(p.sessio);
    if (nom == "frmDiccionari") return std::make_unique<frmDiccionari>(p.sessio);
    return std::make_unique<frmSubAge>(p.sessio);
}

} // namespace

void MidesMestresTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void MidesMestresTest::textsFitAtTheFontInUse_data()
{
    FilesFonts(Pantalles + QStringList{"frmCies", "frmSubAge", "frmClausules", "frmDiccionari"});
}

// Each master window, the code tables' six screens among them, at the
// platform's font and at a larger desktop font: no caption or box is cut,
// none comes over another, the title shows whole and the window fits a
// screen of 1400 by 900, in its middle.
void MidesMestresTest::textsFitAtTheFontInUse()
{
    QFETCH(qreal, punts);
    QFETCH(QString, tipus);
    const FontProva font(punts);
    ProvaMestres p;
    p.executa({"INSERT INTO Monedes (CodiMoneda, NomMoneda) VALUES ('US', 'Dólar de los "
               "Estados Unidos')"});
    const std::unique_ptr<QWidget> w = finestra(p, tipus);
    w->show();
    QApplication::processEvents();
    const QStringList retallats =
        TextosRetallats(*w) + TitolRetallat(*w) + NoCapEnPantalla(*w) + NoCentrada(*w);
    QVERIFY2(retallats.isEmpty(), qPrintable(retallats.join("; ")));
}
