/*
 * Creates the controls of the placement line editor, sets their limits and looks, and arranges
 * them in frames inside the dialog it is given. Two constant tables describe what depends on the
 * contract type: Disposicions leads from a type to a frame, and Marcs says which boxes that frame
 * holds. The constructor makes the controls first, because the layout code then picks them from
 * the lists by index. It leaves every type frame hidden and without a caption, to be completed
 * from the entry disposicioDe returns.
 */
#include "FormulariColocacio.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Mides.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The position in this table is the frame number used by Disposicions and by the marcs list, so
// the three must keep the same order. The numbers are indexes into txtFields: minimum, maximum,
// the profit beside the minimum and the profit beside the maximum. In the CQS entry these are 16,
// 17, 18 and 19. Each box from 10 to 27 appears once, as a widget can stand in only one place.
const FormulariColocacio::Marc FormulariColocacio::Marcs[6] = {
    {{10, 11, -1, -1}, true},  // FQS, FAY
    {{22, 23, -1, -1}, false}, // FXL
    {{16, 17, 18, 19}, false}, // CQS
    {{24, 25, 26, 27}, false}, // CSP
    {{20, 21, -1, -1}, false}, // CXL
    {{12, 13, 14, 15}, false}, // CSL
};

// FQS and FAY share frame 0, which is why the frame's caption is kept here with the type and not
// in Marcs.
const FormulariColocacio::Disposicio FormulariColocacio::Disposicions[7] = {
    {"FQS", "Colocación Facultativo Proporcional", 0, "Comisiones (FQS)"},
    {"FAY", "Colocación Facility", 0, "Comisiones (FAY)"},
    {"FXL", "Colocación Facultativo No Proporcional", 1, "Corretajes (FXL)"},
    {"CQS", "Colocación Contrato Proporcional Cuota Parte", 2, "Corretajes (CQS)"},
    {"CSP", "Colocación Contrato Proporcional Surplus", 3, "Corretajes (CSP)"},
    {"CXL", "Colocación Contrato No Proporcional Excess of Loss", 4, "Corretajes (CXL)"},
    {"CSL", "Colocación Contrato No Proporcional Stop Loss", 5, "Corretajes (CSL)"},
};

const char* const FormulariColocacio::TitolPerDefecte =
    "Colocación Contrato No Proporcional Excess of Loss";

// The match is exact, case included, so "fqs" or an empty code gives nullptr. The pointer refers
// to the static table and needs no release.
const FormulariColocacio::Disposicio* FormulariColocacio::disposicioDe(const QString& tipus)
{
    for (const Disposicio& t : Disposicions)
        if (tipus == QLatin1String(t.tipus)) return &t;
    return nullptr;
}

namespace {

// The most characters a box takes; 0 for no limit.
int longitud(int index)
{
    // The boxes limited to 7 characters are the ones laid out with a "%" beside them; "100,000"
    // just fits.
    switch (index) {
    case 0:
    case 3:
        return 5;
    case 1:
    case 4:
        return 100;
    case 2:
    case 5:
        return 20;
    case 6:
    case 7:
    case 9:
    case 28:
    case 29:
        return 7;
    default:
        return 0;
    }
}

// A caption and a control on the next line of a frame's grid, with the
// buttons beside it.
void fila(QGridLayout* g, const QString& titol, QWidget* control,
          const QList<QWidget*>& costat = {})
{
    // An empty QGridLayout already reports one row, so the first line lands in row 1 and row 0
    // stays empty without taking room. The widgets in costat go from column 2 onwards.
    const int r = g->rowCount();
    g->addWidget(new QLabel(titol), r, 0);
    g->addWidget(control, r, 1);
    for (int i = 0; i < costat.size(); ++i)
        g->addWidget(costat[i], r, 2 + i);
}

// Points the caller's g at the new frame's grid, so the calls to fila that follow fill this frame
// until marc is called again.
QGroupBox* marc(QWidget* pare, const QString& titol, QGridLayout*& g)
{
    auto* m = new QGroupBox(titol, pare);
    g = new QGridLayout(m);
    return m;
}

} // namespace

FormulariColocacio::FormulariColocacio(QDialog* f)
{
    for (int i = 0; i < 30; ++i) {
        if (i == 8) {
            // The null entry keeps each index equal to the number in the box's design name; code
            // that walks the list must skip it.
            txtFields << nullptr;
            continue;
        }
        auto* box = ControlAnomenat<QLineEdit>(f, "txtFields_" + QString::number(i));
        if (longitud(i) > 0) box->setMaxLength(longitud(i));
        txtFields << box;
    }
    txtObservacions = ControlAnomenat<CampMemo>(f, "txtFields_8");
    txtObservacions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int i = 0; i < 7; ++i)
        lblFields << ControlAnomenat<QLabel>(f, "lblFields_" + QString::number(i));
    // Labels 2 and 3 still get a place in the company rows, but hidden widgets take no room there.
    lblFields[2]->hide();
    lblFields[3]->hide();
    // A company's name has the room of a short name from the opening, and
    // takes what its row has free: one shown or picked once the window is open
    // neither widens it nor stands past its frame.
    for (int part = 0; part < 2; ++part) {
        lblFields[part]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        AmpladaMinima(lblFields[part], 3500);
    }
    lblFields[6]->setText("Subagentes");
    lblFields[6]->setStyleSheet("color: green; font-weight: bold;");
    lblFields[6]->hide();
    QFont negreta = txtFields[7]->font();
    negreta.setBold(true);
    txtFields[7]->setFont(negreta);
    txtFields[7]->setStyleSheet("color: blue;");
    chkFields0 = ControlAnomenat<QCheckBox>(f, "chkFields_0");
    for (int i = 0; i < 4; ++i)
        cmbNavega << BotoPetit(f, "cmbNavega_" + QString::number(i), "...");
    for (int i = 0; i < 2; ++i)
        cmbTaula << BotoPetit(f, "cmbTaula_" + QString::number(i), "+");
    for (int part = 0; part < 2; ++part) {
        // For part 0 this pairs box 0 with cmbNavega 0 and cmbTaula 0, and box 1 with cmbNavega 2.
        // For part 1 it pairs box 3 with buttons 1 and 1, and box 4 with cmbNavega 3.
        AparellaCercadors(txtFields[3 * part], {cmbNavega[part], cmbTaula[part]});
        AparellaCercadors(txtFields[3 * part + 1], {cmbNavega[2 + part]});
    }
    cmbSubAgents = BotoPetit(f, "cmbSubAgents", "S");
    cmbSubAgents->setToolTip("SubAgentes");
    cmbGravar = BotoEditor(f, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    cmbSortir = BotoEditor(f, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);

    auto* layout = new QVBoxLayout(f);
    QGridLayout* g = nullptr;
    const char* parts[] = {"Datos de la reaseguradora", "Datos del RI Dovrel (Proveedor)"};
    for (int part = 0; part < 2; ++part) {
        const int base = 3 * part;
        layout->addWidget(marc(f, QString::fromUtf8(parts[part]), g));
        // The buttons take columns 2 and 3 and the name column 4, the one given the stretch below;
        // a change in this list moves that column.
        fila(g, "Compañía:", txtFields[base],
             {cmbNavega[part], cmbTaula[part], lblFields[part], lblFields[2 + part]});
        // The name's row leaves the boxes below it their own width.
        g->setColumnStretch(4, 1);
        g->setColumnMinimumWidth(1, txtFields[base]->sizeHint().width());
        fila(g, "Contacto:", txtFields[base + 1], {cmbNavega[2 + part]});
        fila(g, "Referencia:", txtFields[base + 2]);
    }
    // g still points at the intermediary's grid from the last turn of the loop, so the brokerage
    // goes into that frame.
    fila(g, "Corretaje:", txtFields[6], {new QLabel("%")});
    // This grid has no frame of its own. Its captions are made without a parent and get the dialog
    // as theirs when addLayout joins the grid to the main layout.
    auto* share = new QGridLayout;
    fila(share, "Colocación:", txtFields[7], {new QLabel("%")});
    fila(share, "Prima:", lblFields[5]);
    fila(share, "Suma assegurada:", lblFields[4]);
    fila(share, "Subjectivities:", txtObservacions);
    layout->addLayout(share);
    layout->addWidget(marc(f, "Datos del Reasegurador/RI Dovrel (Proveedor)", g));
    fila(g, "Comisión:", txtFields[9], {new QLabel("%"), cmbSubAgents, lblFields[6]});
    layout->addWidget(marc(f, "Datos de la cedente/RI Dovrel (Productor)", g));
    fila(g, "Comisión:", txtFields[29], {new QLabel("%")});
    fila(g, "Corret. Dovrel:", txtFields[28], {new QLabel("%")});
    for (const Marc& m : Marcs) {
        QGroupBox* caixa = marc(f, {}, g);
        if (m.facultatiu) {
            fila(g, "Gestión:", txtFields[m.caixes[0]]);
            fila(g, "Eng.Fees?:", chkFields0);
            fila(g, "Engineering Fees:", txtFields[m.caixes[1]]);
        } else {
            // The profit amounts beside the rates.
            for (int k : {m.caixes[2], m.caixes[3]})
                if (k >= 0) AmpladaMinima(txtFields[k], 0, MostraImport);
            // A -1 leaves the commission box alone on its line, as for FXL and CXL. For CSL this
            // line holds box 12 and, after the caption, box 14.
            fila(g, "Mínimo:", txtFields[m.caixes[0]],
                 m.caixes[2] < 0
                     ? QList<QWidget*>{}
                     : QList<QWidget*>{new QLabel("Beneficio:"), txtFields[m.caixes[2]]});
            fila(g, "Máximo:", txtFields[m.caixes[1]],
                 m.caixes[3] < 0
                     ? QList<QWidget*>{}
                     : QList<QWidget*>{new QLabel("Beneficio:"), txtFields[m.caixes[3]]});
        }
        caixa->hide();
        layout->addWidget(caixa);
        // Appended in the order of Marcs, so a frame number from Disposicions is also its index
        // here.
        marcs << caixa;
    }
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(cmbGravar);
    botons->addWidget(cmbSortir);
    layout->addLayout(botons);
    // Comes last, when every control has its place in the layout.
    TabulacioSegonsDisposicio(f);
}
