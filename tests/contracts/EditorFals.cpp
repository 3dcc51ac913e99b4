/*
 * Stands in for the editors that the contract window opens, so that tests need no real dialog.
 * Registering puts a factory in place for each kind of opening; it copies the opening's values
 * into an EditorFals and runs it, which records them under the editor's name and calls the test's
 * step, if set.
 */
#include "EditorFals.h"

#include "app/Finestres.h"
#include "contracts/SubRegistres.h"
#include "moviments/EntradaMoviment.h"
#include "placement/Colocacio.h"

#include <QMetaProperty>

QHash<QString, QList<QVariantMap>> EditorFals::obertures;
std::function<void(EditorFals&)> EditorFals::pas;

// Returns at once instead of waiting for a user, so whatever the test wants done must be in `pas`.
int EditorFals::exec()
{
    QVariantMap membres;
    const QMetaObject* meta = metaObject();
    // Starting at propertyOffset leaves out the properties inherited from the Qt base classes and
    // records only those this class declares.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        membres.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(this));
    // Recorded before the step runs, so the map shows the values as opened, not as the step left
    // them.
    obertures[objectName()].append(membres);
    if (pas) pas(*this);
    return Accepted;
}

namespace {

// The stand-in for one opening: its members set by `posa`, then run.
template <class Obertura> void enLlocDe(void (*posa)(EditorFals&, const Obertura&))
{
    Finestres::registra<Obertura>([posa](Sessio&, QWidget* pare, const Obertura& o) {
        EditorFals editor(pare);
        // The name must be set before exec(), which files the opening under it. The editor dies
        // when this call ends, so tests read the recorded map instead.
        editor.setObjectName(QString::fromLatin1(Obertura::Nom));
        posa(editor, o);
        editor.exec();
    });
}

// The members every editor of a tab is opened with: the mode, the contract
// and the tab's rows.
template <class Obertura> void posaComuns(EditorFals& e, const Obertura& o)
{
    e.TipusTreball = o.TipusTreball;
    e.CodiContracte = o.CodiContracte;
    e.tDades = o.tDades;
}

template <class Obertura> void enLlocDeSubRegistre()
{
    enLlocDe<Obertura>([](EditorFals& e, const Obertura& o) { posaComuns(e, o); });
}

} // namespace

void EditorFals::registra()
{
    enLlocDe<OberturaColocacio>([](EditorFals& e, const OberturaColocacio& o) {
        posaComuns(e, o);
        e.ColocacioMaxima = o.ColocacioMaxima;
        e.TeMoviments = o.TeMoviments;
        e.SumaAssegurada = o.SumaAssegurada;
        e.PrimaTotal = o.PrimaTotal;
    });
    enLlocDe<OberturaMoviment>([](EditorFals& e, const OberturaMoviment& o) {
        posaComuns(e, o);
        e.Colocat = o.Colocat;
        e.CodiCedent = o.CodiCedent;
        e.CodiDovrel = o.CodiDovrel;
        e.DiesPPW = o.DiesPPW;
        e.TipusLiquidacio = o.TipusLiquidacio;
    });
    enLlocDeSubRegistre<OberturaCapital>();
    enLlocDeSubRegistre<OberturaLimitSinistres>();
    enLlocDeSubRegistre<OberturaHistSinis>();
    enLlocDeSubRegistre<OberturaHistFact>();
    enLlocDe<OberturaFitxers>([](EditorFals& e, const OberturaFitxers& o) {
        posaComuns(e, o);
        e.Negociacions = o.Negociacions;
    });
}
