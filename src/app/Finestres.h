#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class Sessio;

// The windows the main window opens, made by their design names so that the
// main window needs no class of the other parts of the program. Each part
// registers its windows before the main window is shown; a name with no
// window registered opens as a Placeholder.
//
// A window's public fields are Qt properties of the widget
// (Q_PROPERTY(QString TipusContracte MEMBER TipusContracte)): the opener sets
// them after the window is made and before it is shown, so a window reads them
// when it shows.
using FabricaFinestra = std::function<QWidget*(Sessio&, QWidget* parent)>;
using CampsFinestra = QList<QPair<const char*, QVariant>>;

namespace Finestres {

void registra(const QString& nom, FabricaFinestra fabrica);

// The window of that name with its fields set and its design name as object
// name; a Placeholder with that caption when none is registered.
QWidget* crea(const QString& nom, const QString& titol, Sessio& s, QWidget* parent,
              const CampsFinestra& camps = {});

} // namespace Finestres

// Registers the frame's own windows (users, profiles, lists, document
// folders, change history, about and button help) and makes F1 on the
// maintenance windows show the button help.
void RegistraFinestresMarc();
