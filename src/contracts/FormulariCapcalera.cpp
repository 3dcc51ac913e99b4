/*
 * Builds the controls of the contract window's header and places them around the tabs.
 * ConstrueixControlsCapcalera creates one ControlsCapcalera and a PecesFormulari that works on it;
 * each helper here makes its frame through that shared object, and the controls end up in the
 * struct under their design indexes. The rest of the program finds a control by that index, so an
 * index is fixed while its place in the layout is free. Filters go on top, the header on the left
 * with the tabs beside it, and the toolbar at the bottom.
 */
#include "contracts/ControlsCapcalera.h"
#include "contracts/PecesFormulari.h"
#include "contracts/TipusContracte.h"
#include "db/Controls.h"
#include "foundation/FiltreSeleccio.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* llista(ControlsCapcalera& c, int i, const QStringList& items)
{
    // Made without a parent; it gets one when the layout that holds it is set on a widget.
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("comboFields_%1").arg(i));
    combo->addItems(items);
    return c.comboFields[i] = combo;
}

// The type and year filters and the tab selector, along the top.
QHBoxLayout* filtres(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    auto* row = new QHBoxLayout;
    QGroupBox* anys = p.marc("frameFiltreAny", "Filtro de años");
    // The year list starts empty, as its items are not known here; the type list below starts with
    // the entry for all types, followed by the contract types.
    PecesFormulari::files(anys)->addWidget(llista(c, 1, {}));
    QGroupBox* tipus = p.marc("frameFiltreTipus", "Tipo de contrato");
    PecesFormulari::files(tipus)->addLayout(PecesFormulari::fila(
        {"Filtro:", llista(c, 0, QStringList{TotsElsTipus} + TipusContractes)}));
    QGroupBox* dades = p.marc("frameFiltreDades", "Datos a visualizar");
    auto* opcions = new QHBoxLayout;
    // Each number is the button's index in optFields, not its place on the screen: the buttons
    // appear in the order of this list, so index 4, "Datos Generales", comes last.
    const std::pair<int, const char*> pestanyes[] = {
        {2, "Ninguno"},     {3, "Colocación"}, {5, "Primas y Capitales"},
        {6, "Movimientos"}, {7, "Cláusulas"},  {8, "Histórico"},
        {9, "Diccionario"}, {10, "Ficheros"},  {4, "Datos Generales"},
    };
    for (const auto& [i, text] : pestanyes)
        opcions->addWidget(p.opcio(i, QString::fromUtf8(text)));
    // Has to follow the loop that creates the buttons; the window so starts with "Ninguno" chosen.
    c.optFields[2]->setChecked(true);
    opcions->addStretch();
    PecesFormulari::files(dades)->addLayout(opcions);
    row->addWidget(anys);
    row->addWidget(tipus);
    // Only this frame stretches, so it takes the width that the two filter frames leave.
    row->addWidget(dades, 1);
    return row;
}

QGroupBox* codificacio(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameCodi", "Codificación");
    QLineEdit* codi = p.caixa(3, 26);
    codi->setStyleSheet("background-color: #FFFFC0; font-weight: bold; font-size: 24pt;");
    codi->setMinimumHeight(Pixels(585));
    PecesFormulari::files(g)->addWidget(codi);
    // Origen and Ramo are built alike, each from a box, the navega and taula buttons of one index
    // and an ocult field: box 1, buttons 0 and field 4 for Origen; box 2, buttons 1 and field 5
    // for Ramo.
    PecesFormulari::files(g)->addLayout(PecesFormulari::fila({
        "Origen:",
        p.caixa(1, 3, 555),
        p.navega(0),
        p.taula(0),
        p.ocult(4),
        "Ramo:",
        p.caixa(2, 3, 555),
        p.navega(1),
        p.taula(1),
        p.ocult(5),
        "Riesgo:",
        p.visor(6, 900, MostraCodi(6)),
        "Año:",
        p.caixa(4, 4, 615),
        p.ocult(11),
        p.ocult(16),
        "Tramo:",
        p.caixa(0, 2, 375),
    }));
    return g;
}

// The cedent's or the producer's frame: company, contact and reference.
QGroupBox* part(PecesFormulari& p, const char* nom, const char* titol, const int caixes[3],
                const int etiquetes[3], int boto, int contacte, const char* comisio)
{
    QGroupBox* g = p.marc(nom, QString::fromUtf8(titol));
    // Its rows apart from the caption, so that the frame can collapse to it.
    QWidget* dades = p.marcSenseVora(qPrintable(QString::fromLatin1(nom) + "Dades"));
    PecesFormulari::files(g)->addWidget(dades);
    QVBoxLayout* files = PecesFormulari::files(dades);
    // The two arrays are read by position. In caixes: company, contact, reference. In etiquetes:
    // the visor beside the company box, the ocult field of the same row, and the percentage.
    files->addLayout(
        PecesFormulari::fila({"Compañía:", p.caixa(caixes[0], 5, 735), p.visor(etiquetes[0], 3500),
                              p.navega(boto), p.taula(boto), p.ocult(etiquetes[1])}));
    // The contact has its own navega index, separate from the company's, and no taula button.
    files->addLayout(
        PecesFormulari::fila({"Contacto:", p.caixa(caixes[1], 100, 4500), p.navega(contacte)}));
    // The caption before the percentage comes from the caller, since the same frame shows a
    // commission for one part and a brokerage for the other.
    files->addLayout(PecesFormulari::fila({"Referencia:", p.caixa(caixes[2], 20, 2000), comisio,
                                           p.visor(etiquetes[2], 900, MostraTaxa), "%"}));
    return g;
}

QGroupBox* cobertura(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameCobertura", "Datos cobertura");
    QVBoxLayout* files = PecesFormulari::files(g);
    // Boxes 0 and 1 are dates, 2 and 3 are the hours that belong to them, so box i + 2 is the hour
    // of date i.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* box = i < 2 ? new CampData : new QLineEdit;
        // In the mask a 0 is a digit that may be left out, and the character after the semicolon
        // is shown for a blank. An hour can therefore be empty or incomplete, and its text then
        // still holds the colon.
        if (i >= 2) box->setInputMask("00:00;_");
        box->setObjectName(QStringLiteral("mtxtFields_%1").arg(i));
        // Dates, then hours.
        AmpladaFixa(box, i < 2 ? 1200 : 700, i < 2 ? MostraData : MostraCodi(5));
        c.mtxtFields[i] = box;
    }
    // Shown as start date, start hour, end date, end hour, hence the order 0, 2, 1, 3.
    files->addLayout(PecesFormulari::fila(
        {"Vigencia:", c.mtxtFields[0], c.mtxtFields[2], "a", c.mtxtFields[1], c.mtxtFields[3]}));
    QLabel* vencut = p.visor(23);
    vencut->setText("PPW VENCIDO");
    vencut->setFrameShape(QFrame::NoFrame);
    vencut->setStyleSheet("color: red; font-weight: bold;");
    // Hidden until FiguresCapcalera::ComprovaPPWVencit finds an overdue premium; the text itself
    // never changes there, only its visibility.
    vencut->setVisible(false);
    files->addLayout(
        PecesFormulari::fila({"Moneda:", p.caixa(12, 2, 375), p.navega(5), p.taula(5), p.ocult(7),
                              "Cláusula de pago (en días):", p.caixa(16, 5, 615), vencut}));
    // The insured, 17, is placed above the policyholder, 14; the list's order counts here, not the
    // index.
    for (const auto& [i, text] : {std::pair{17, "Asegurado:"}, std::pair{14, "Tomador:"}}) {
        QPlainTextEdit* box = p.memo(i);
        box->setStyleSheet("background-color: #C0FFC0; color: blue; font-weight: bold;");
        box->setFixedHeight(Pixels(585));
        files->addLayout(PecesFormulari::fila({text, box}));
    }
    auto* observacions = new QHBoxLayout;
    observacions->addWidget(new QLabel("Observaciones:"), 0, Qt::AlignTop);
    observacions->addWidget(p.memo(15), 1);
    // The remarks are the only row with a stretch, so they take the height left over in this
    // frame.
    files->addLayout(observacions, 1);
    return g;
}

QGroupBox* nostresDades(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameNostresDades", "Nuestros datos");
    QLabel* subagents = p.visor(24);
    subagents->setText("Subagentes");
    subagents->setFrameShape(QFrame::NoFrame);
    subagents->setStyleSheet("color: green; font-weight: bold;");
    // Starts hidden, so the word does not show before it is known whether the contract has
    // sub-agents.
    subagents->setVisible(false);
    c.cmbSubAgents = p.boto("cmbSubAgents", "S", "SubAgentes");
    PecesFormulari::files(g)->addLayout(PecesFormulari::fila(
        {"Gestor:", p.caixa(11, 5, 735), p.visor(15, 3000), p.navega(6), p.taula(6)}));
    // Visors 14 and 8 are the brokerage rate and amount that FiguresCapcalera fills in from the
    // placement summary; they are shown here, not typed.
    PecesFormulari::files(g)->addLayout(
        PecesFormulari::fila({"Corretaje:", p.visor(14, 900, MostraTaxa), "%", "Importe",
                              p.visor(8, 1500, MostraImport), subagents, c.cmbSubAgents}));
    return g;
}

// The header, down the left side.
QWidget* capcalera(PecesFormulari& p)
{
    auto* columna = new QWidget;
    auto* l = new QVBoxLayout(columna);
    // As wide as the design, or as its rows need at the font in use.
    l->addStrut(Pixels(7455));
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(codificacio(p));
    // Read by part: 5, 6 and 7 are the company, contact and reference boxes; 2 is the company's
    // visor, 9 its ocult field and 13 the commission that FiguresCapcalera writes. The 3 and 2 at
    // the end of the call are the company's and the contact's button indexes.
    const int cedent[3] = {5, 6, 7}, etCedent[3] = {2, 9, 13};
    l->addWidget(part(p, "frameCedente", "Datos de la cedente (Productor)", cedent, etCedent, 3, 2,
                      "Comisión:"));
    // The same roles as above, with visor 12 as the percentage. The indexes must not overlap those
    // of the cedent, or two controls would claim the same entry.
    const int dovrel[3] = {8, 9, 10}, etDovrel[3] = {3, 10, 12};
    l->addWidget(part(p, "frameDovrel", "Datos del R.I. Dovrel (Productor)", dovrel, etDovrel, 4, 7,
                      "Corretaje:"));
    // The one frame of the column with a stretch: it grows with the window while the others keep
    // their height.
    l->addWidget(cobertura(p), 1);
    l->addWidget(nostresDades(p));
    return columna;
}

// The buttons that the contract window adds to the standard toolbar.
void botonsBarra(PecesFormulari& p, QWidget* barra)
{
    ControlsCapcalera& c = p.controls();
    c.cmbNegociacio = p.boto("cmbNegociacio", "Pasar a Negociación", {});
    c.cmbAccions = p.boto("cmbAccions", "Acciones", "Acciones");
    c.cmbImportarExcel = p.boto("cmbImportarExcel", "Excel", "Importar movimientos desde Excel");
    // The toolbar must already have its layout, as the buttons are added at the end of it without
    // a check.
    for (QWidget* w : {c.cmbNegociacio, c.cmbAccions, c.cmbImportarExcel})
        barra->layout()->addWidget(w);
}

} // namespace

ControlsCapcalera ConstrueixControlsCapcalera(QDialog* finestra, QWidget* barraEines)
{
    ControlsCapcalera c;
    // Works on c itself, so c must outlive p and has its entries filled as the frames are built.
    PecesFormulari p(c);
    auto* arrel = new QVBoxLayout(finestra);
    arrel->addLayout(filtres(p));
    auto* cos = new QHBoxLayout;
    cos->addWidget(capcalera(p));
    auto* pestanyes = new QVBoxLayout;
    ConstrueixPestanyes(p, pestanyes);
    // The tabs get the spare width, while the header column keeps the width its content asks for.
    cos->addLayout(pestanyes, 1);
    arrel->addLayout(cos, 1);
    botonsBarra(p, barraEines);
    arrel->addWidget(barraEines);
    // Filled completely by now, so the caller receives every control created above. The struct
    // holds plain pointers; the widgets belong to the window through its layouts.
    return c;
}

QLineEdit* ControlsCapcalera::caixa(int i) const
{
    // The cast is not checked at run time, so i must be the index of a box built as a QLineEdit,
    // such as the code box, 3.
    return static_cast<QLineEdit*>(txtFields[i]);
}
