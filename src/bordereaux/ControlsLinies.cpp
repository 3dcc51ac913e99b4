/*
 * Creates the controls that windows of a header and its lines share, and the frames that hold
 * them. ConstrueixControlsLinies makes them as children of the window, without placing them; the
 * Marc functions then arrange them in frames that the window sets in its own layout. Only after
 * that may triaInicials choose the first options. The two mark-all buttons can be null, so code
 * that uses them has to test for it.
 */
#include "bordereaux/ControlsLinies.h"

#include "app/ControlsEditor.h"
#include "bordereaux/GraellaLinies.h"
#include "foundation/Pantalla.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Hidden explicitly, so showing the window does not bring the label up: neither status is seen
// until one is shown by name.
QLabel* etiquetaEstat(QWidget* pare, int index, const QString& text, const char* color)
{
    auto* l = Anomena(new QLabel(text, pare), NomControl("lblFields", index));
    l->setStyleSheet(QString("font-weight: bold; color: %1;").arg(color));
    l->hide();
    return l;
}

QRadioButton* opcio(QWidget* pare, const QString& nom, int index, const QString& text)
{
    return Anomena(new QRadioButton(text, pare), NomControl(nom, index));
}

} // namespace

ControlsLinies ConstrueixControlsLinies(QWidget* f, const QString& nomGraella, int primerVer,
                                        bool marques)
{
    ControlsLinies c;
    c.graella = Anomena(new GraellaLinies(f), nomGraella);
    c.cmbAfegirAux0 = Boto(f, "cmbAfegirAux_0", "+", "Añadir  Registro");
    c.cmbBorrarAux0 = Boto(f, "cmbBorrarAux_0", "-", "Borrar Registro");
    c.cmbSelTots0 = marques ? Boto(f, "cmbSelTots_0", "X", "Marcar todos los registros") : nullptr;
    c.cmbSelCap0 = marques ? Boto(f, "cmbSelCap_0", "_", "Desmarcar todos los registros") : nullptr;
    c.cmbVerificar = Boto(f, "cmbVerificar", "V");
    c.cmbFinalitzar = Boto(f, "cmbFinalitzar", "Finalizar");
    c.estat[0] = etiquetaEstat(f, 3, "NO MODIFICABLE", "red");
    c.estat[1] = etiquetaEstat(f, 4, "MODIFICABLE", "green");
    c.optVer[0] = opcio(f, "optFields", primerVer, "Todos");
    c.optVer[1] = opcio(f, "optFields", primerVer + 1, "Modificables");
    c.optVista[0] = opcio(f, "optVista", 0, "Resumen");
    c.optVista[1] = opcio(f, "optVista", 1, "Ampliada");
    return c;
}

// Radio buttons under one parent exclude each other. Were the four still direct children of the
// window, choosing "Resumen" would clear the "Modificables" chosen just before; hence the frames
// come first.
void ControlsLinies::triaInicials() const
{
    optVer[1]->setChecked(true);
    optVista[0]->setChecked(true);
}

QGroupBox* MarcOpcions(QWidget* pare, const QString& titol, const QList<QRadioButton*>& botons)
{
    auto* l = new QVBoxLayout;
    for (QRadioButton* b : botons)
        l->addWidget(b);
    return Marc(pare, titol, l);
}

// One of the two shows at a time.
QGroupBox* MarcEstat(QWidget* pare, const ControlsLinies& c)
{
    auto* l = new QVBoxLayout;
    l->addWidget(c.estat[0]);
    l->addWidget(c.estat[1]);
    return Marc(pare, "Status", l);
}

QGroupBox* MarcMoviments(QWidget* pare, const ControlsLinies& c, QLayout* ordre)
{
    auto* botons = new QHBoxLayout;
    // The mark-all pair is null when built without `marques`, and is passed over.
    for (QPushButton* b :
         {c.cmbAfegirAux0, c.cmbBorrarAux0, c.cmbSelTots0, c.cmbSelCap0, c.cmbVerificar})
        if (b) botons->addWidget(b);
    // Pushes the order of the lines and "Finalizar" to the right, away from the line buttons.
    botons->addStretch();
    // The row takes ownership of the layout received.
    if (ordre) botons->addLayout(ordre);
    botons->addWidget(c.cmbFinalitzar);
    auto* l = new QVBoxLayout;
    l->addLayout(botons);
    l->addWidget(c.graella, 1);
    return Marc(pare, "Movimientos", l);
}
