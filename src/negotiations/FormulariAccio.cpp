/*
 * Builds the controls of the action editor and lays them out; it reads no data and connects no
 * signals. The constructor first creates the controls by name and sets their limits, then places
 * them in a grid of four columns: caption, box, look-up button and the name found for the code.
 * The shared editor layout then receives the grid with the save and exit buttons.
 */
#include "FormulariAccio.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Pantalla.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The longest text each box takes, as its column.
constexpr int LongitudsAccio[6] = {26, 5, 5, 5, 100, 100};

} // namespace

FormulariAccio::FormulariAccio(QDialog* f)
{
    for (int i = 0; i < 6; ++i) {
        txtFields[i] = ControlAnomenat<QLineEdit>(f, NomControl("txtFields", i));
        // The limits go by box number: 26 characters for the contract in box 0, 100 for the
        // subject in box 5. The description, made apart below, gets no limit here.
        txtFields[i]->setMaxLength(LongitudsAccio[i]);
    }
    txtDescripcio = ControlAnomenat<CampMemo>(f, "txtFields_6");
    txtDescripcio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int i = 0; i < 3; ++i)
        lblFields[i] = ControlAnomenat<QLabel>(f, NomControl("lblFields", i));
    for (int i = 0; i < 5; ++i)
        cmbNavega[i] = BotoPetit(f, NomControl("cmbNavega", i), "...");
    mtxtData = ControlAnomenat<CampData>(f, "mtxtFields_0");
    mtxtHora = ControlAnomenat<QLineEdit>(f, "mtxtFields_1");
    // The mask takes digits only and shows "_" for those not typed. The colon belongs to the text,
    // so an untouched box reads ":" and not an empty string.
    mtxtHora->setInputMask("00:00;_");
    chkPendent = ControlAnomenat<QCheckBox>(f, "chkFields_0");
    chkPendent->setText("Pendiente:");
    // Right to left puts the caption before the tick box, in line with the other captions.
    chkPendent->setLayoutDirection(Qt::RightToLeft);
    cmbGravar = BotoEditor(f, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    cmbSortir = BotoEditor(f, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    lblContracte = ControlAnomenat<QLabel>(f, "lblLabels_0");
    lblContracte->setText("Contrato:");

    auto* g = new QGridLayout;
    // The button and the name are optional; a row without them leaves columns 2 and 3 empty.
    const auto fila = [g](int r, QWidget* etiqueta, QWidget* control, QWidget* boto = nullptr,
                          QWidget* nom = nullptr) {
        g->addWidget(etiqueta, r, 0);
        g->addWidget(control, r, 1);
        if (boto) g->addWidget(boto, r, 2);
        if (nom) g->addWidget(nom, r, 3);
    };
    fila(0, lblContracte, txtFields[0], cmbNavega[0]);
    // Names run one behind their boxes: box 1 shows its name in label 0, box 3 in label 2.
    fila(1, new QLabel("Acción:", f), txtFields[1], cmbNavega[1], lblFields[0]);
    auto* moment = new QHBoxLayout;
    moment->addWidget(mtxtData);
    moment->addWidget(new QLabel("Hora:", f));
    moment->addWidget(mtxtHora);
    moment->addStretch();
    g->addWidget(new QLabel("Fecha:", f), 2, 0);
    g->addLayout(moment, 2, 1, 1, 3);
    fila(3, new QLabel("Gestor:", f), txtFields[2], cmbNavega[2], lblFields[1]);
    fila(4, new QLabel("Companyia:", f), txtFields[3], cmbNavega[3], lblFields[2]);
    fila(5, new QLabel("Contacto:", f), txtFields[4], cmbNavega[4]);
    g->addWidget(new QLabel("Asunto:", f), 6, 0);
    g->addWidget(txtFields[5], 6, 1, 1, 3);
    g->addWidget(new QLabel("Descripción:", f), 7, 0, Qt::AlignTop);
    g->addWidget(txtDescripcio, 7, 1, 1, 3);
    g->addWidget(chkPendent, 8, 0, 1, 2, Qt::AlignLeft);
    // The spare width goes to the names' column, so the code boxes don't stretch.
    g->setColumnStretch(3, 1);

    DisposaEditor(f, g, cmbGravar, cmbSortir);
}
