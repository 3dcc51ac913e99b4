#pragma once

#include <QAnyStringView>
#include <QString>

class QPushButton;
class QWidget;

// Window helpers shared by every maintenance window. Controls are found by
// their names; a window that lacks one is simply not affected for it.

// Mode numbers, as `TipusTreball` has them.
enum Mode { ModeAfegir = 1, ModeModificar = 2, ModeConsulta = 3 };

// Toolbar and detail buttons by mode and the user's letter at the window's area.
void ActivaBotonsMode(QWidget* form, int mode, const QString& lletra);
// A button's tool tip, followed by its key as the desktop writes it when it
// has one: "Grabar  Registro (Ctrl+S)".
void PosaConsell(QWidget* boto, const QString& consell);
// Locks the data controls when browsing, unlocks them when editing.
void BloquejaControls(QWidget* form, int mode);
// The list-definition windows: buttons shown and controls unlocked only for "E".
void AplicaPermisEdicio(QWidget* form, const QString& lletra);
// Clears the changed marks of every bound control of the window.
void DescartaCanvis(QWidget* form);
// Centres the window on its screen; one not shown yet, when it shows, at the
// size it shows at.
void CentraFormulari(QWidget* form);
// A child window of the main window maximised now and each time it becomes
// the active one; nothing for a window shown on its own.
void MaximitzaEnActivar(QWidget* form);

// The exit button `Salida` of a window that works and then waits to be
// closed: a picture with the tool tip "Salir", hidden until the work ends.
QPushButton* BotoSalida(QWidget* form);

// Locks or unlocks one data control as BloquejaControls does.
void BloquejaControl(QWidget* control, bool bloquejat);
// The design name of member `i` of a control array: "txtFields_3".
QString NomControl(QAnyStringView nom, int i);
// The members of a control array "nom_0", "nom_1", ... up to the first gap.
QList<QWidget*> MembresArray(QWidget* form, const QString& nom);

// Lets the windows repaint during long work, without taking the user's input.
void Repinta();

// The busy pointer while it lives (none without a window system).
class PunterOcupat {
public:
    PunterOcupat();
    ~PunterOcupat();
    PunterOcupat(const PunterOcupat&) = delete;
    PunterOcupat& operator=(const PunterOcupat&) = delete;
};
