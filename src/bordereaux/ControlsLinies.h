#pragma once

#include <QList>
#include <QString>

class GraellaLinies;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QWidget;

// The controls the windows of a header and its lines (bordereaux,
// settlements with companies and with sub-agents) share, by their design
// names: the lines' grid and the buttons above it, "Finalizar", the status of
// the header shown and the "Ver" and "Vista" options.
struct ControlsLinies {
    GraellaLinies* graella;
    QPushButton* cmbAfegirAux0;
    QPushButton* cmbBorrarAux0;
    QPushButton* cmbSelTots0; // nullptr in a window that marks lines one by one
    QPushButton* cmbSelCap0;
    QPushButton* cmbVerificar;
    QPushButton* cmbFinalitzar;
    // lblFields_3 "NO MODIFICABLE" and lblFields_4 "MODIFICABLE".
    QLabel* estat[2];
    QRadioButton* optVer[2];   // "Todos", "Modificables"
    QRadioButton* optVista[2]; // "Resumen", "Ampliada"

    // "Modificables" and "Resumen": chosen once each pair stands in its own frame.
    void triaInicials() const;
};

// Builds them on `finestra`: the grid named `nomGraella`, the "Ver" options
// optFields_<primerVer> and the next, the marks of all lines when `marques`.
ControlsLinies ConstrueixControlsLinies(QWidget* finestra, const QString& nomGraella, int primerVer,
                                        bool marques);

// A frame of option buttons, one under the other.
QGroupBox* MarcOpcions(QWidget* pare, const QString& titol, const QList<QRadioButton*>& botons);
// The frame "Status" of the header shown.
QGroupBox* MarcEstat(QWidget* pare, const ControlsLinies& c);
// The frame "Movimientos": the line buttons, the window's order of the lines
// when it has one, "Finalizar", and the grid under them taking the room left.
QGroupBox* MarcMoviments(QWidget* pare, const ControlsLinies& c, QLayout* ordre = nullptr);
