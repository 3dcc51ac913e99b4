#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class Sessio;

// The windows the main window opens, made by their design names so that the
// main window needs no class of the other parts of the program. Each part
// registers its windows before the main window is shown; a name with no
// window registered opens as a Placeholder.
//
// A window's public fields are typed members that it also declares as Qt
// properties (Q_PROPERTY(QString TipusContracte MEMBER TipusContracte)), so
// that an opener without the window's class can set them by name: they are
// set after the window is made and before it is shown, so a window reads them
// when it shows. A field the window does not declare, or a value its type does
// not take, is a programming error: the program stops there and says which.
// A window that knows the class it opens sets the members themselves, and a
// picker hands its choice back as a member or a return value.
using FabricaFinestra = std::function<QWidget*(Sessio&, QWidget* parent)>;
using CampsFinestra = QList<QPair<const char*, QVariant>>;

namespace Finestres {

void registra(const QString& nom, FabricaFinestra fabrica);

// The window of that name with its fields set and its design name as object
// name; a Placeholder with that caption when none is registered.
QWidget* crea(const QString& nom, const QString& titol, Sessio& s, QWidget* parent,
              const CampsFinestra& camps = {});

// Sets the fields on a window already made, as crea does; a Placeholder
// takes any field.
void posaCamps(QWidget& finestra, const QString& nom, const CampsFinestra& camps);

// The same window run modally over `parent`, gone once it is closed; a
// window that is no dialog is left open, application-modal, and the call
// returns at once.
void executa(const QString& nom, const QString& titol, Sessio& s, QWidget* parent,
             const CampsFinestra& camps = {});

// The fields that `finestra` does not declare, or whose value its field does
// not take; empty when it takes them all.
QStringList CampsRefusats(const QObject& finestra, const CampsFinestra& camps);

} // namespace Finestres

// Registers the frame's own windows (users, profiles, lists, document
// folders, change history, about and button help) and makes F1 on the
// maintenance windows show the button help.
void RegistraFinestresMarc();
