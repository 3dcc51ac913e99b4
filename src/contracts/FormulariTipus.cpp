/*
 * Builds the frames that change with the contract type, for two tabs: capitals and general data.
 * The two functions at the end create the frames of all the types in one go and stack them in the
 * layout they receive, so the controls exist whatever the contract is. Types laid out alike share
 * a builder, which takes the control numbers in an array ordered by role. A number identifies one
 * control among those of its kind in the whole form, so it must not be given to two frames.
 */
#include "contracts/PecesFormulari.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Adds one row at the bottom of the layout. A Peca may be a caption or a widget, so a row is
// written in the order it reads, and the braces guarantee that its controls are created from left
// to right.
void afegeix(QVBoxLayout* files, std::initializer_list<Peca> peces)
{
    files->addLayout(PecesFormulari::fila(peces));
}

QLabel* negreta(const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setStyleSheet("font-weight: bold;");
    return l;
}

QGroupBox* sumaAssegurada(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameSumaAssegurada", "Suma Asegurada");
    QLineEdit* import = p.caixa(99, 0, 1800, MostraImport);
    import->setStyleSheet("font-weight: bold;");
    QVBoxLayout* files = PecesFormulari::files(g);
    afegeix(files, {negreta("A 100%:"), import});
    // The caption travels inside the button row, so it stands as the heading of the limits grid
    // below.
    files->addLayout(p.botonsAux(4, {negreta("LÍMITE(S)")}));
    c.grdLimits = p.graella("grdLimits");
    files->addWidget(c.grdLimits, 1);
    return g;
}

QGroupBox* capitalsFQS(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameCapitalsFQS", "Capitales (FQS)");
    QVBoxLayout* f = PecesFormulari::files(g);
    QLineEdit* total = p.caixa(21, 0, 1800, MostraImport);
    total->setStyleSheet("font-weight: bold;");
    afegeix(f, {"TOTAL:", total});
    afegeix(
        f, {"Fijo:", p.caixa(22, 0, 1500, MostraImport), "Tasa:", p.caixa(24, 0, 900, MostraTaxa)});
    // The choice of unit and the hidden label 17 go with the rate in this row, box 25; the fixed
    // rate above has no such choice.
    afegeix(f, {"Eventual:", p.caixa(23, 0, 1500, MostraImport),
                "Tasa:", p.caixa(25, 0, 900, MostraTaxa), p.opcio(101, "%"),
                p.opcio(102, QStringLiteral("‰")), p.ocult(17)});
    // Percent is the starting unit. The button is reached through optFields, so this must come
    // after the row in which p.opcio(101) creates it.
    c.optFields[101]->setChecked(true);
    afegeix(f, {"P.Benef.:", p.caixa(39, 0, 1500, MostraImport),
                "Tasa:", p.caixa(38, 0, 900, MostraTaxa),
                "Período (meses):", p.caixa(40, 0, 500, MostraCodi(3))});
    f->addLayout(p.botonsAux(2, {new QLabel("Desglose de capitales:"), p.check(0)}));
    c.grdCapitals = p.graella("grdCapitals");
    f->addWidget(c.grdCapitals, 1);
    return g;
}

QGroupBox* capitalsCQS(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameCapitalsCQS", "Capitales");
    afegeix(PecesFormulari::files(g), {"Suma asegurada:", p.caixa(36, 0, 1800, MostraImport)});
    afegeix(PecesFormulari::files(g),
            {"Porcentaje pleno cedente:", p.caixa(37, 0, 900, MostraTaxa), "%"});
    return g;
}

QGroupBox* capitalsCSP(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameCapitalsCSP", "Capitales");
    QVBoxLayout* f = PecesFormulari::files(g);
    afegeix(f, {"Suma asegurada:", p.caixa(70, 0, 1800, MostraImport)});
    afegeix(f, {"Tabla de plenos:", p.check(9)});
    afegeix(f, {"Capacidad excedente:", p.caixa(71, 0, 900, MostraTaxa), "%"});
    // Box 102 is not the option 102 of capitalsFQS: text boxes and radio buttons are numbered
    // apart.
    afegeix(f, {"Lineas Cedente:", p.caixa(102, 0, 500, MostraCodi(3))});
    afegeix(f, {"Lineas Reaseguradoras:", p.caixa(103, 0, 500, MostraCodi(3))});
    return g;
}

// The excess-of-loss kind, with the hidden label that holds it.
void tipusXL(PecesFormulari& p, QVBoxLayout* f, int primera, int etiqueta)
{
    // Uses three consecutive option numbers starting at primera: 106 gives WXL/R 106, CatXL 107
    // and WXL/E 108. A caller must keep all three free.
    afegeix(f, {"Tipo de contrato:", p.opcio(primera, "WXL/R"), p.opcio(primera + 1, "CatXL"),
                p.opcio(primera + 2, "WXL/E"), p.ocult(etiqueta)});
    p.controls().optFields[primera]->setChecked(true);
}

QGroupBox* capitalsFXL(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameCapitalsFXL", "Capitales");
    tipusXL(p, PecesFormulari::files(g), 106, 19);
    // Reads as limit xs priority, the order in which SumaAssegurada also writes them, so the
    // numbers run backwards: 35, then 34.
    afegeix(PecesFormulari::files(g), {"Límites:", p.caixa(35, 0, 1800, MostraImport), "xs",
                                       p.caixa(34, 0, 1800, MostraImport)});
    return g;
}

// The excess-of-loss and stop-loss frames: limits, premium bases and rates.
// Boxes by role: cover limit, lower limit, initial base, final base, minimum
// rate, maximum rate, numerator, denominator; then the variable-rate check.
QGroupBox* capitalsNoProporcional(PecesFormulari& p, const char* nom, const char* marcVariable,
                                  const int caixes[8], int check)
{
    QGroupBox* g = p.marc(nom, "Capitales");
    QVBoxLayout* f = PecesFormulari::files(g);
    afegeix(f, {"Límites:", p.caixa(caixes[0], 0, 1800, MostraImport), "xs",
                p.caixa(caixes[1], 0, 1800, MostraImport)});
    afegeix(f, {"Base de prima inicial:", p.caixa(caixes[2], 0, 1800, MostraImport)});
    afegeix(f, {"Base de prima final:", p.caixa(caixes[3], 0, 1800, MostraImport)});
    afegeix(f, {"Tasa variable:", p.check(check)});
    afegeix(f, {"Tasa mínima/fija:", p.caixa(caixes[4], 0, 900, MostraTaxa), "%"});
    // The three fields of a variable rate sit in one borderless widget, so a single setVisible
    // shows or hides them together. The minimum rate stays outside because its box also serves as
    // the fixed rate. The widget is not hidden here, whatever the state of the check.
    QWidget* variable = p.marcSenseVora(marcVariable);
    QVBoxLayout* v = PecesFormulari::files(variable);
    afegeix(v, {"Tasa máxima:", p.caixa(caixes[5], 0, 900, MostraTaxa), "%"});
    afegeix(v, {"Numerador coeficiente:", p.caixa(caixes[6], 0, 900, MostraTaxa)});
    afegeix(v, {"Denominador coeficiente:", p.caixa(caixes[7], 0, 900, MostraTaxa)});
    f->addWidget(variable);
    return g;
}

QGroupBox* capitalsCXL(PecesFormulari& p)
{
    const int caixes[8] = {26, 27, 28, 29, 30, 31, 32, 33};
    QGroupBox* g = capitalsNoProporcional(p, "frameCapitalsCXL", "frameTasaVariableCXL", caixes, 1);
    // capitalsNoProporcional has no row for the kind, and tipusXL can only append. The row is
    // therefore built in a layout of its own and inserted at position 0, above the limits; handing
    // the frame's layout to tipusXL would put it last.
    auto* tipus = new QVBoxLayout;
    tipusXL(p, tipus, 103, 18);
    PecesFormulari::files(g)->insertLayout(0, tipus);
    return g;
}

QGroupBox* capitalsCSL(PecesFormulari& p)
{
    // The numbers descend while the roles keep their order: 79 is the cover limit, 78 the lower
    // limit and 72 the denominator. In CXL the same roles go up from 26 to 33. Sorting this array
    // would tie the captions to other boxes with no error to show it.
    const int caixes[8] = {79, 78, 77, 76, 75, 74, 73, 72};
    return capitalsNoProporcional(p, "frameCapitalsCSL", "frameTasaVariableCSL", caixes, 10);
}

QGroupBox* generalsFQS(PecesFormulari& p, const char* nom, int expedient, int situacio)
{
    QGroupBox* g = p.marc(nom, "FQS");
    afegeix(PecesFormulari::files(g), {"Expediente técnico:", p.caixa(expedient, 10, 1500)});
    QPlainTextEdit* box = p.memo(situacio, 1665);
    // The fixed width keeps the text box from stretching with the frame.
    box->setFixedWidth(Pixels(5595));
    afegeix(PecesFormulari::files(g), {"Situación:", box});
    return g;
}

// The claims limits and reinstatements of the non-proportional frames, by
// role: payment limit, aggregate limit, reinstatement kind, its premium
// percentage; then the reinstatement brokerage check.
void reconstitucions(PecesFormulari& p, QVBoxLayout* f, const int caixes[4], int check)
{
    afegeix(f, {"Lím. pago siniestros:", p.caixa(caixes[0], 0, 1800, MostraImport)});
    afegeix(f, {"Aggregate limit:", p.caixa(caixes[1], 0, 1800, MostraImport)});
    // The kind comes before its percentage, which breaks the run of numbers in the callers'
    // arrays: FXL passes 63, 64, 66, 65, so the kind is box 66 and the percentage box 65.
    afegeix(f, {"Tipo reconstitución:", p.caixa(caixes[2], 20, 2000)});
    afegeix(f, {"% Prima reconst.:", p.caixa(caixes[3], 0, 900, MostraTaxa), "%"});
    afegeix(f, {"Corret. reconstitución:", p.check(check)});
}

QGroupBox* generalsFXL(PecesFormulari& p)
{
    // Starts from the FQS frame, with boxes 61 and 62, and appends the claims rows to it. The
    // title has to be replaced because generalsFQS writes "FQS" whatever object name it is given.
    QGroupBox* g = generalsFQS(p, "frameDadesGeneralsFXL", 61, 62);
    g->setTitle("FXL");
    const int caixes[4] = {63, 64, 66, 65};
    reconstitucions(p, PecesFormulari::files(g), caixes, 7);
    return g;
}

// Modality and territorial scope, first in the treaty frames.
void modalitat(PecesFormulari& p, QVBoxLayout* f, int modalitat, int ambit)
{
    // Inside this function modalitat is the number of a box and hides the function's own name.
    afegeix(f, {"Modalidad:", p.caixa(modalitat, 50, 4000)});
    QPlainTextEdit* box = p.memo(ambit);
    box->setFixedWidth(Pixels(5595));
    afegeix(f, {"Ámbito territorial:", box});
}

// The proportional treaty frames (CQS, CSP), controls by role: modality,
// scope, reinsurance premiums, portfolio entry text, portfolio withdrawal
// text, premium deposit, deposit interest, cash-claims amount, profit share;
// checks: selection rebate, entry, withdrawal, cash claims, loss share.
QGroupBox* generalsProporcional(PecesFormulari& p, const char* nom, const char* titol,
                                const int caixes[9], const int checks[5])
{
    QGroupBox* g = p.marc(nom, titol);
    QVBoxLayout* f = PecesFormulari::files(g);
    modalitat(p, f, caixes[0], caixes[1]);
    afegeix(f, {"Primas reaseguro:", p.caixa(caixes[2], 20, 2000)});
    afegeix(f, {"Rebaja selección:", p.check(checks[0])});
    afegeix(f, {"Entrada cartera:", p.check(checks[1])});
    // The text goes across the full width with no caption of its own, so its check must stay in
    // the row right above; the withdrawal pair below works alike. In CQS the pairs are check 3
    // with box 55 and check 4 with box 56; in CSP, check 14 with box 85 and check 13 with box 84.
    f->addWidget(p.memo(caixes[3]));
    afegeix(f, {"Salida cartera:", p.check(checks[2])});
    f->addWidget(p.memo(caixes[4]));
    afegeix(f, {"Depósito prima:", p.caixa(caixes[5], 50, 4000)});
    afegeix(f, {"Interés depósito:", p.caixa(caixes[6], 0, 900, MostraTaxa), "%"});
    afegeix(f, {"Siniestros al contado:", p.check(checks[3])});
    afegeix(f, {"Importe sin. contado:", p.caixa(caixes[7], 0, 1800, MostraImport)});
    afegeix(f, {"Participación benef.:", p.caixa(caixes[8], 0, 900, MostraTaxa), "%"});
    afegeix(f, {"Particip. pérdidas:", p.check(checks[4])});
    return g;
}

QGroupBox* generalsCXL(PecesFormulari& p)
{
    QGroupBox* g = p.marc("frameDadesGeneralsCXL", "CXL");
    modalitat(p, PecesFormulari::files(g), 45, 46);
    const int caixes[4] = {47, 48, 50, 49};
    reconstitucions(p, PecesFormulari::files(g), caixes, 8);
    return g;
}

QGroupBox* generalsCSL(PecesFormulari& p)
{
    ControlsCapcalera& c = p.controls();
    QGroupBox* g = p.marc("frameDadesGeneralsCSL", "CSL");
    QVBoxLayout* f = PecesFormulari::files(g);
    modalitat(p, f, 94, 93);
    // By role: payment limit 92, aggregate limit 91, kind 89, percentage 90. The last two leave
    // the descending run because the kind is asked for first.
    const int caixes[4] = {92, 91, 89, 90};
    reconstitucions(p, f, caixes, 16);
    afegeix(f, {"Tipo de franquicia:", p.opcio(109, "Fija"), p.opcio(110, "Porcentaje de la prima"),
                p.ocult(20)});
    // The fixed deductible is the starting choice and the two frames below agree with it: the
    // amount stays visible and the percentage is hidden. Checking the other option here would mean
    // hiding the other frame as well.
    c.optFields[109]->setChecked(true);
    QWidget* fixa = p.marcSenseVora("frameFranquiciaCSLFixa");
    afegeix(PecesFormulari::files(fixa), {"Importe:", p.caixa(100, 0, 1800, MostraImport)});
    QWidget* variable = p.marcSenseVora("frameFranquiciaCSLVariable");
    afegeix(PecesFormulari::files(variable), {"Porcentaje:", p.caixa(101, 0, 900, MostraTaxa)});
    variable->setVisible(false);
    f->addWidget(fixa);
    f->addWidget(variable);
    // Label 21 only displays a figure and is unrelated to box 21, the total in capitalsFQS.
    afegeix(f, {"Acumulado siniestros:", p.visor(21, 1800, MostraImport)});
    return g;
}

} // namespace

void ConstrueixCapitalsTipus(PecesFormulari& p, QVBoxLayout* pestanya)
{
    // The frames are created and stacked in the order of this list. Their equal stretch shares the
    // spare height among those that are visible.
    for (QGroupBox* g : {sumaAssegurada(p), capitalsFQS(p), capitalsCQS(p), capitalsCSP(p),
                         capitalsFXL(p), capitalsCXL(p), capitalsCSL(p)})
        pestanya->addWidget(g, 1);
}

void ConstrueixDadesGeneralsTipus(PecesFormulari& p, QVBoxLayout* pestanya)
{
    // Both sets follow the role order of generalsProporcional, CQS upwards and CSP downwards: the
    // modality is box 52 in one and 88 in the other, the profit share 60 and 80.
    const int cqs[9] = {52, 53, 54, 55, 56, 57, 58, 59, 60};
    const int cqsChecks[5] = {2, 3, 4, 5, 6};
    const int csp[9] = {88, 87, 86, 85, 84, 83, 82, 81, 80};
    const int cspChecks[5] = {15, 14, 13, 12, 11};
    // Built ahead of the list because it takes one more row at the bottom, check 17, which CSP
    // does not have. Its place in the column is still the one the list gives it, after FXL.
    QGroupBox* cqsMarc = generalsProporcional(p, "frameDadesGeneralsCQS", "CQS", cqs, cqsChecks);
    PecesFormulari::files(cqsMarc)->addLayout(
        PecesFormulari::fila({"Facultativo obligatorio:", p.check(17)}));
    for (QGroupBox* g : {generalsFQS(p, "frameDadesGeneralsFQS", 42, 43), generalsFXL(p), cqsMarc,
                         generalsProporcional(p, "frameDadesGeneralsCSP", "CSP", csp, cspChecks),
                         generalsCXL(p), generalsCSL(p)})
        pestanya->addWidget(g);
}
