/*
 * Creates the controls of the negotiation window and composes its two columns over a bottom bar.
 * The controls are made first and the layouts afterwards, because the helpers for lines and frames
 * only place widgets that already exist. Box, button and label numbers are independent series, so
 * a line of the window may join three different indexes. Some controls start hidden yet still have
 * a place in a layout. No records are read and no signals are connected here.
 */
#include "FormulariNegociacio.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A line of a frame: its caption, then its controls.
void liniaNegociacio(QGridLayout* g, int fila, const char* titol, QList<QWidget*> controls)
{
    // The caption takes the parent that the first control has at this moment, so the list must not
    // be empty.
    QWidget* pare = controls.first()->parentWidget();
    g->addWidget(new QLabel(QString::fromUtf8(titol), pare), fila, 0);
    // Column 0 is the caption's, hence the shift: the first control falls in column 1, the third
    // in column 3.
    for (int i = 0; i < controls.size(); ++i)
        g->addWidget(controls[i], fila, i + 1);
}

// A frame's buttons in a row at its top right, over its grid.
QGroupBox* marcGraella(QWidget* f, const char* nom, const char* titol, QList<QWidget*> botons,
                       QWidget* graella)
{
    auto* fila = new QHBoxLayout;
    // The stretch comes before the buttons and so pushes them to the right edge.
    fila->addStretch();
    for (QWidget* b : botons)
        fila->addWidget(b);
    auto* v = new QVBoxLayout;
    v->addLayout(fila);
    v->addWidget(graella, 1);
    QGroupBox* marc = Marc(f, QString::fromUtf8(titol), v);
    marc->setObjectName(nom);
    return marc;
}

QGroupBox* marcAnomenat(QWidget* f, const char* nom, const char* titol, QLayout* contingut)
{
    QGroupBox* marc = Marc(f, QString::fromUtf8(titol), contingut);
    marc->setObjectName(nom);
    return marc;
}

} // namespace

FormulariNegociacio::FormulariNegociacio(QWidget* f)
{
    // A 0 means that no limit is set: it stands for box 3, which is not made in the loop, and for
    // box 8, which keeps the default length.
    constexpr int longituds[12] = {8, 3, 3, 0, 20, 5, 100, 5, 0, 20, 5, 100};
    for (int i = 0; i < 12; ++i) {
        // Box 3 is the notes, a control of several lines kept in `txtObservacions` under the name
        // txtFields_3. `txtFields[3]` stays null, so a loop over the whole array must skip it.
        if (i == 3) continue;
        txtFields[i] = ControlAnomenat<QLineEdit>(f, NomControl("txtFields", i));
        if (longituds[i]) txtFields[i]->setMaxLength(longituds[i]);
    }
    txtFields[0]->setAlignment(Qt::AlignRight);
    // Box 8 is hidden but still created, so code can hold a value in it.
    txtFields[8]->hide();
    txtObservacions = ControlAnomenat<CampMemo>(f, "txtFields_3");
    AlcadaLinies(txtObservacions, 3);
    for (int i = 0; i < 11; ++i)
        lblFields[i] = ControlAnomenat<QLabel>(f, NomControl("lblFields", i));
    // Hidden labels keep their place in the grids below and take no room while they stay hidden.
    for (int i : {0, 3, 4, 5})
        lblFields[i]->hide();
    lblFields[1]->setStyleSheet("font-weight: bold; color: blue; background: #c0ffc0");
    // Label 6 is green, 8 and 9 are red; the three share the line of the offer date.
    for (int i : {6, 8, 9})
        lblFields[i]->setStyleSheet(i == 6 ? "font-weight: bold; color: green"
                                           : "font-weight: bold; color: red");
    for (int i = 0; i < 8; ++i)
        cmbNavega[i] = BotoPetit(f, NomControl("cmbNavega", i), "...");
    mtxtData = ControlAnomenat<CampData>(f, "mtxtFields_0");
    for (int i = 0; i < 2; ++i)
        comboFields[i] = ControlAnomenat<QComboBox>(f, NomControl("comboFields", i));
    // The list is filled in this fixed order, so an entry's index depends on its place here.
    comboFields[0]->addItems({"FQS", "FXL", "CQS", "CSP", "CXL", "CSL", "FAY"});
    // Only the entry for all layers is added here, so at first the filter has nothing else to
    // choose.
    comboFields[1]->addItem("Todos");
    grdColocacio = ControlAnomenat<QTableView>(f, "grdColocacio");
    grdFitxers = ControlAnomenat<QTableView>(f, "grdFitxers");
    grdAccions = ControlAnomenat<QTableView>(f, "grdAccions");
    // Only 0, 1 and 8 have buttons. The other six places of both arrays stay null from their
    // declaration, so they must not be used without a test.
    for (int i : {0, 1, 8}) {
        cmbAfegirAux[i] = BotoEditor(f, "", "Añadir  Registro", QStyle::SP_FileIcon);
        // The name carries the index, as in cmbAfegirAux_8, so it is set once the button exists.
        cmbAfegirAux[i]->setObjectName(NomControl("cmbAfegirAux", i));
        cmbBorrarAux[i] = BotoEditor(f, "", "Borrar Registro", QStyle::SP_TrashIcon);
        cmbBorrarAux[i]->setObjectName(NomControl("cmbBorrarAux", i));
    }
    const char* outlook[2][2] = {{"OA", "Asignar una carpeta de Outlook al contrato"},
                                 {"OI", "Ir a la carpeta de Outlook asignada al contrato"}};
    // The first column is the button's text and the second its tooltip; the same pairing serves
    // the four buttons that follow.
    for (int i = 0; i < 2; ++i) {
        cmbOutlook[i] = BotoPetit(f, NomControl("cmbOutlook", i), outlook[i][0]);
        cmbOutlook[i]->setToolTip(QString::fromUtf8(outlook[i][1]));
    }
    const char* espFit[4][2] = {
        {"", "Abrir el elemento seleccionado con su editor"},
        {"D", "Duplicar el elemento seleccionado"},
        {"M", "Mover los elementos seleccionados"},
        {"@", "Crear un mensaje nuevo de Outlook en el que se adjuntarán todos los archivos "
              "marcados"}};
    for (int i = 0; i < 4; ++i) {
        cmbEspFit[i] = BotoPetit(f, NomControl("cmbEspFit", i), QString::fromUtf8(espFit[i][0]));
        cmbEspFit[i]->setToolTip(QString::fromUtf8(espFit[i][1]));
    }
    // Button 0 gets the icon for opening a folder, while the other three are told apart by their
    // letter or sign.
    cmbEspFit[0]->setIcon(f->style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmbPortafoli = Anomena(new QToolButton(f), "cmbPortafoli");
    cmbPortafoli->setText("Pasar a Portafolio");
    cmbTreurePortafoli = Anomena(new QToolButton(f), "cmbTreurePortafoli");
    cmbTreurePortafoli->setText("Eliminar de Portafolio");
    cmbBorrar = BotoEditor(f, "cmbBorrar", "Borrar Registro", QStyle::SP_TrashIcon);
    cmbGravar = BotoEditor(f, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    cmbSortir = BotoEditor(f, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);

    auto* principals = new QGridLayout;
    // The risk has no text box: its name shows in label 1 and is chosen with button 4.
    liniaNegociacio(principals, 0, "Riesgo:", {lblFields[1], cmbNavega[4]});
    liniaNegociacio(principals, 1, "Fecha Oferta:", {mtxtData, lblFields[8], lblFields[9]});
    // The date line already fills columns 0 to 3 with its caption, the date and labels 8 and 9, so
    // label 6 goes in column 4.
    principals->addWidget(lblFields[6], 1, 4);
    // Both controls of this row are hidden above, so the frame shows two lines while they stay so.
    principals->addWidget(txtFields[8], 2, 0);
    principals->addWidget(lblFields[0], 2, 1);
    auto* cedent = new QGridLayout;
    // The cedent's company joins box 5, button 2 and label 2, while the producer's below joins box
    // 10, button 6 and label 10. Check the three numbers apart when changing a line.
    liniaNegociacio(cedent, 0, "Compañía:", {txtFields[5], cmbNavega[2], lblFields[2]});
    liniaNegociacio(cedent, 1, "Contacto:", {txtFields[6], cmbNavega[3]});
    liniaNegociacio(cedent, 2, "Referencia:", {txtFields[4]});
    auto* dovrel = new QGridLayout;
    liniaNegociacio(dovrel, 0, "Compañía:", {txtFields[10], cmbNavega[6], lblFields[10]});
    liniaNegociacio(dovrel, 1, "Contacto:", {txtFields[11], cmbNavega[7]});
    liniaNegociacio(dovrel, 2, "Referencia:", {txtFields[9]});
    auto* altres = new QGridLayout;
    liniaNegociacio(altres, 0, "Origen:", {txtFields[1], cmbNavega[0], lblFields[4]});
    liniaNegociacio(altres, 1, "Ramo:", {txtFields[2], cmbNavega[1], lblFields[5]});
    liniaNegociacio(altres, 2, "Tipo:", {comboFields[0], lblFields[3]});
    liniaNegociacio(altres, 3, "Orden:", {txtFields[0], new QLabel("%", f)});
    liniaNegociacio(altres, 4, "Gestor:", {txtFields[7], cmbNavega[5], lblFields[7]});
    altres->addWidget(new QLabel("Observaciones:", f), 5, 0);
    // The notes span columns 1 to 3, under the box, button and name of the lines above.
    altres->addWidget(txtObservacions, 5, 1, 1, 3);
    auto* filtre = new QHBoxLayout;
    filtre->addWidget(new QLabel("Filtro de tramo:", f));
    filtre->addWidget(comboFields[1]);
    filtre->addStretch();
    filtre->addWidget(cmbAfegirAux[0]);
    filtre->addWidget(cmbBorrarAux[0]);
    auto* colocacio = new QVBoxLayout;
    colocacio->addLayout(filtre);
    // Within the frame the grid takes the spare height and the filter line keeps its own.
    colocacio->addWidget(grdColocacio, 1);
    frameColocacio = marcAnomenat(f, "frameColocacio", "Colocación", colocacio);

    auto* esquerra = new QVBoxLayout;
    esquerra->addWidget(marcAnomenat(f, "frameCobertura", "Datos Principales", principals));
    // The two parties side by side, as wide together as the offers' columns
    // below: the offers keep the height.
    auto* parts = new QHBoxLayout;
    parts->addWidget(marcAnomenat(f, "Frame1", "Datos de la cedente", cedent));
    parts->addWidget(marcAnomenat(f, "Frame2", "Datos del R.I.Dovrel (Productor)", dovrel));
    esquerra->addLayout(parts);
    esquerra->addWidget(marcAnomenat(f, "frameCodi", "Otros datos", altres));
    // The offers alone have a stretch in the left column, so a taller window gives its extra
    // height to them and not to the data frames.
    esquerra->addWidget(frameColocacio, 1);
    // The buttons follow this list from left to right: the two for Outlook, then 3, 2, 1, 0 of
    // `cmbEspFit`, with delete and add at the right end.
    frameFitxers = marcGraella(f, "frameFitxers", "Ficheros",
                               {cmbOutlook[0], cmbOutlook[1], cmbEspFit[3], cmbEspFit[2],
                                cmbEspFit[1], cmbEspFit[0], cmbBorrarAux[8], cmbAfegirAux[8]},
                               grdFitxers);
    frameAccions =
        marcGraella(f, "frameAccions", "Acciones", {cmbBorrarAux[1], cmbAfegirAux[1]}, grdAccions);
    // The files and the actions share the height above the toolbar.
    auto* dreta = new QVBoxLayout;
    dreta->addWidget(frameFitxers, 1);
    dreta->addWidget(frameAccions, 1);
    auto* columnes = new QHBoxLayout;
    // With stretch 0 against 1, a wider window widens the files and the actions, while the left
    // column stays near its preferred width.
    columnes->addLayout(esquerra, 0);
    columnes->addLayout(dreta, 1);

    // A bar of plain buttons, so that the two portfolio buttons show and
    // hide as buttons do.
    AnuncTB = Anomena(new QWidget(f), "AnuncTB");
    auto* barra = new QHBoxLayout(AnuncTB);
    barra->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b : {cmbPortafoli, cmbTreurePortafoli, cmbBorrar, cmbGravar})
        barra->addWidget(b);
    // The stretch parts the buttons that act on the record, at the left, from the exit button at
    // the right edge.
    barra->addStretch();
    barra->addWidget(cmbSortir);
    // This layout is installed on the window itself, so the window must not have another one: Qt
    // keeps the first and refuses a second.
    auto* tot = new QVBoxLayout(f);
    tot->addLayout(columnes, 1);
    tot->addWidget(AnuncTB);
}
