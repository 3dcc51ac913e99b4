/*
 * Keeps one table of factories by design name and makes windows from it, setting their menu fields
 * as Qt properties. Registration has to come before the lookup, since crea() answers a name not
 * yet in the table with a Placeholder. posaCamps() checks the whole list of fields through
 * CampsRefusats() before it sets the first one.
 */
#include "Finestres.h"

#include "app/FinestraManteniment.h"
#include "app/Placeholder.h"
#include "app/frmAbout.h"
#include "app/frmAjudaBotons.h"
#include "app/frmConfigGeneral.h"
#include "app/frmDefUsuaris.h"
#include "app/frmLlistes.h"
#include "app/frmPerfils.h"
#include "foundation/Mides.h"
#include "foundation/frmHistoric.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>

namespace {

// Built on first use, so a registration finds the table ready whatever the order in which statics
// are initialised.
QHash<QString, FabricaFinestra>& fabriques()
{
    static QHash<QString, FabricaFinestra> f;
    return f;
}

} // namespace

namespace Finestres {

void registra(const QString& nom, FabricaFinestra fabrica)
{
    // A second registration under the same name replaces the first.
    fabriques().insert(nom, std::move(fabrica));
}

QWidget* crea(const QString& nom, const QString& titol, Sessio& s, QWidget* parent,
              const CampsFinestra& camps)
{
    const auto it = fabriques().constFind(nom);
    if (it == fabriques().constEnd()) return new Placeholder(nom, titol, camps, parent);
    QWidget* w = (*it)(s, parent);
    w->setObjectName(nom);
    AmpladaTitol(w);
    posaCamps(*w, nom, camps);
    return w;
}

void posaCamps(QWidget& finestra, const QString& nom, const CampsFinestra& camps)
{
    // setProperty() on an undeclared name quietly makes a dynamic property, so without this check
    // a misspelt field would go unnoticed.
    if (!qobject_cast<Placeholder*>(&finestra))
        if (const QStringList refusats = CampsRefusats(finestra, camps); !refusats.isEmpty())
            qFatal("Finestres: %s has no field %s", qPrintable(nom),
                   qPrintable(refusats.join(", ")));
    for (const auto& [camp, valor] : camps)
        finestra.setProperty(camp, valor);
}

void obrePendent(const char* nom, QWidget* parent)
{
    Placeholder(QString::fromLatin1(nom), {}, {}, parent).exec();
}

QStringList CampsRefusats(const QObject& finestra, const CampsFinestra& camps)
{
    QStringList refusats;
    const QMetaObject* meta = finestra.metaObject();
    for (const auto& [camp, valor] : camps) {
        const int i = meta->indexOfProperty(camp);
        // An undeclared name gives index -1. canConvert() asks whether the types can convert, not
        // whether this particular value does.
        if (i < 0 || !meta->property(i).isWritable() ||
            !valor.canConvert(meta->property(i).metaType()))
            refusats << QString::fromLatin1(camp);
    }
    return refusats;
}

} // namespace Finestres

namespace {

template <class Finestra> void registraAmbSessio(const char* nom)
{
    Finestres::registra(nom, [](Sessio& s, QWidget* pare) { return new Finestra(s, pare); });
}

} // namespace

void RegistraFinestresMarc()
{
    registraAmbSessio<frmDefUsuaris>("frmDefUsuaris");
    registraAmbSessio<frmPerfils>("frmPerfils");
    registraAmbSessio<frmLlistes>("frmLlistes");
    registraAmbSessio<frmConfigGeneral>("frmConfigGeneral");
    registraAmbSessio<frmHistoric>("frmHistoric");
    registraAmbSessio<frmAbout>("frmAbout");
    // Registered by hand because its constructor takes only the parent, while registraAmbSessio()
    // passes the session too.
    Finestres::registra("frmAjudaBotons",
                        [](Sessio&, QWidget* pare) { return new frmAjudaBotons(pare); });
    FinestraManteniment::obreAjuda = [](QWidget* finestra) { frmAjudaBotons(finestra).exec(); };
}
