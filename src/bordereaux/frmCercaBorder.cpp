#include "bordereaux/frmCercaBorder.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int LongitudCodiBordero = 7;

// A code is the year, "/" and the period number; the number is not read here.
bool codiBorderoValid(const QString& codi)
{
    return codi.size() >= 6 && codi.at(4) == '/';
}

} // namespace

frmCercaBorder::frmCercaBorder(Sessio& sessio, QWidget* parent)
    : DialegCerca(sessio, parent)
{
    setObjectName("frmCercaBorder");
    setWindowTitle("Consulta de Bordereaux");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(marcDates());
    layout->addWidget(marcTria("Año/Trimestre", codi_, {10, 11, 0, LongitudCodiBordero}));
    layout->addWidget(marcTipus(false));
    layout->addWidget(marcCompanyia());
    layout->addWidget(marcContracte());
    layout->addWidget(creaBotons());

    // A search opens on the cedents until a dialog has chosen another kind.
    if (filtre().FiltreTipusCia.isEmpty()) filtre().FiltreTipusCia = "C";
    carregaComuns();
    // The last code searched is offered in its box, but every code is searched
    // until the user asks for one.
    codi_.caixa->setText(filtre().FiltreCodiBordero);
    codi_.recordat = codi_.caixa->text();
    acaba();
}

bool frmCercaBorder::comprova()
{
    if (!comprovaDates()) return false;
    if (codi_.triat() && !codiBorderoValid(codi_.caixa->text()))
        return falla("Año/Trimestre incorrectos");
    return comprovaContracte() && comprovaCompanyia();
}

void frmCercaBorder::escriu()
{
    escriuComuns();
    filtre().FiltreCodiBordero = codi_.valor();
}
