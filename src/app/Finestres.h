#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;
class Sessio;

// The windows the main window's menus and toolbar open, made by their design
// names so that the main window needs no class of the other parts of the
// program. Each part registers its windows before the main window is shown; a
// name with no window registered opens as a Placeholder.
//
// The fields the menus give a window are typed members that it also declares
// as Qt properties (Q_PROPERTY(QString TipusContracte MEMBER TipusContracte)),
// so that the main window can set them by name: they are set after the window is
// made and before it is shown, so a window reads them when it shows. A field
// the window does not declare, or a value its type does not take, is a
// programming error: the program stops there and says which.
//
// A window that another part of the program opens is opened by its opening
// instead (see Finestres::obre), which the compiler checks; a window of the
// opener's own part is made with its class, and a picker hands its choice back
// as a member or a return value.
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

// The fields that `finestra` does not declare, or whose value its field does
// not take; empty when it takes them all.
QStringList CampsRefusats(const QObject& finestra, const CampsFinestra& camps);

// Openings. A window that another part of the program opens declares, in its
// owner's logic header, the struct it is opened with: its design name `Nom`
// and the typed values it reads (OberturaMoviment holds the movement editor's
// mode, the contract, its placed share and the row set of its movements). The
// owner registers how the window opens for that struct, and the opener makes
// one from its row sets and calls obre(): one call, checked by the compiler.
// A test registers a stand-in for the struct the same way.
template <class Obertura>
using Obridor = std::function<void(Sessio&, QWidget* parent, const Obertura& obertura)>;

template <class Obertura> Obridor<Obertura>& obridor()
{
    static Obridor<Obertura> obridor;
    return obridor;
}

template <class Obertura> void registra(Obridor<Obertura> obre)
{
    obridor<Obertura>() = std::move(obre);
}

// A window whose opening has nothing registered: its Placeholder, modally.
void obrePendent(const char* nom, QWidget* parent);

// Opens the window of that opening over `parent`; its opener waits for it
// when the window is modal.
template <class Obertura> void obre(Sessio& s, QWidget* parent, const Obertura& obertura)
{
    if (const Obridor<Obertura>& obre = obridor<Obertura>()) return obre(s, parent, obertura);
    obrePendent(Obertura::Nom, parent);
}

// What registra() takes for a window whose class opens itself modally for its
// opening: `Finestra::obre(Sessio&, QWidget*, const Obertura&)`.
template <class Finestra, class Obertura> void registraModal()
{
    registra<Obertura>([](Sessio& s, QWidget* pare, const Obertura& o) {
        Finestra finestra(s, pare);
        finestra.setObjectName(QString::fromLatin1(Obertura::Nom));
        finestra.obre(o);
    });
}

} // namespace Finestres

// Registers the frame's own windows (users, profiles, lists, document
// folders, change history, about and button help) and makes F1 on the
// maintenance windows show the button help.
void RegistraFinestresMarc();
