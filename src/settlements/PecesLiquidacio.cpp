/*
 * Holds the steps the company and sub-agent settlement windows share, from laying out code boxes
 * to telling how a gathering or a finalisation ended. The functions keep no state: they act on the
 * row set and controls the window passes, and show refusals and failures themselves, so a caller
 * must not tell them again. ImportsTeclejats is the exception, since it remembers the text of each
 * amount box between entering and leaving it.
 */
#include "settlements/PecesLiquidacio.h"

#include "app/ControlsEditor.h"
#include "app/Finestres.h"
#include "bordereaux/ControlsLinies.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"
#include "settlements/CapcaLiquidacio.h"
#include "settlements/DocumentsLiquidacio.h"
#include "settlements/FinalitzacioLiquidacio.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QGroupBox* MarcCodi(QWidget* pare, const QString& titol, QLineEdit* caixa, QPushButton* cerca,
                    QLabel* nom)
{
    auto* l = new QHBoxLayout;
    l->addWidget(caixa);
    l->addWidget(cerca);
    l->addWidget(nom, 1);
    return Marc(pare, titol, l);
}

QLabel* EtiquetaCapcalera(QWidget* pare, int index, const ControlsLinies& linies)
{
    // The status labels sit in an array that starts at 0, so index 3 takes estat[0] and index 4
    // takes estat[1]; they already exist and are not created again.
    if (index == 3 || index == 4) return linies.estat[index - 3];
    return Anomena(new QLabel(pare), NomControl("lblFields", index));
}

void OmpleDeLlista(Sessio& s, const CercaLlista& cerca, QLineEdit* caixa, QLabel* nom,
                   QWidget* pare)
{
    const std::optional<QVariantList> fila = TriaDeLlista(s, cerca, pare);
    if (!fila) return;
    // The values are taken by position, so a look-up's query must select the code first and the
    // name second, as CercaComptesFinancers does.
    caixa->setText(fila->value(0).toString());
    nom->setText(fila->value(1).toString());
}

void BloquejaCodis(QLineEdit* const* txtFields, QPushButton* const (&cmbNavega)[2])
{
    for (int i = 0; i < 2; ++i) {
        // Buttons are numbered 0 and 1 but their boxes are 0 and 2, hence the step through
        // CaixesCerca: button 1 goes with txtFields[2].
        BloquejaControl(txtFields[CaixesCerca[i]], true);
        cmbNavega[i]->setEnabled(false);
    }
}

void EsborraApuntAmbLinies(Sessio& s, RowSet& capcaleres, const EsborraLiniesApunt& linies)
{
    // The key is copied before the delete starts, because the lines are deleted from inside it and
    // must not depend on the header row still being readable.
    const QVariant codiBanc = capcaleres.valorOriginal("CodiBanc");
    const QVariant numApunt = capcaleres.valorOriginal("NumApunt");
    Connexio& c = capcaleres.connexio();
    EsborraSiNoUsat(s, capcaleres, "MovimentsFinancers", "CodiBanc", {},
                    [&](const QVariant&) { return linies(c, codiBanc, numApunt); });
}

bool LiquidacioModificable(Sessio& s, const RowSet& capcaleres)
{
    if (!capcaleres.teFila()) return false;
    if (!LiquidacioFinalitzada(capcaleres)) return true;
    s.dialegs.error(MissatgeLiquidacioNoModificable);
    return false;
}

void ImprimeixLiquidacio(Sessio& s, const RowSet& capcaleres, QWidget* pare)
{
    if (!capcaleres.teFila()) return;
    Finestres::obre(s, pare,
                    OberturaImpressioLiquidacio{capcaleres.valor("CodiBanc").toInt(),
                                                capcaleres.valor("NumApunt").toInt()});
}

ImportsTeclejats::ImportsTeclejats(const QList<QLineEdit*>& caixes, QObject* parent)
    : QObject(parent)
{
    for (QLineEdit* caixa : caixes) {
        caixa->installEventFilter(this);
        recordats_.insert(caixa, {});
    }
}

void ImportsTeclejats::posa(QLineEdit* caixa, const QString& text)
{
    // Both are set together, so that a text put in by the program while the box has the focus is
    // not taken for typing when the user leaves it.
    caixa->setText(text);
    recordats_[caixa] = text;
}

bool ImportsTeclejats::eventFilter(QObject* watched, QEvent* event)
{
    auto* caixa = qobject_cast<QLineEdit*>(watched);
    if (!caixa || !recordats_.contains(caixa)) return false;
    if (event->type() == QEvent::FocusIn) {
        recordats_[caixa] = caixa->text();
    } else if (event->type() == QEvent::FocusOut && caixa->text() != recordats_[caixa]) {
        // Only a changed text is read again, so passing through a box leaves it untouched. The
        // result is remembered afterwards, and a second loss of focus without typing does nothing.
        if (const std::optional<Import> i = Import::llegeix(caixa->text().trimmed()))
            caixa->setText(i->formata(FormatEuros));
        recordats_[caixa] = caixa->text();
    }
    // The event is only watched: returning false lets the box handle its focus as usual.
    return false;
}

void TornaAApunt(RowSet& capcaleres, const QVariant& codiBanc, const QVariant& numApunt)
{
    if (!capcaleres.teFila()) return;
    // The keys are compared as numbers, so two variants of different types holding the same code
    // still match.
    capcaleres.cerca([&](const RowSet::Registre& r) {
        return r.valor("CodiBanc").toLongLong() == codiBanc.toLongLong() &&
               r.valor("NumApunt").toLongLong() == numApunt.toLongLong();
    });
    if (!capcaleres.teFila()) capcaleres.moveFirst();
}

void DiuRecollida(Sessio& s, const Result<RecollidaFeta>& feta)
{
    if (!feta) {
        s.dialegs.error(feta.failure().message());
        return;
    }
    // The refused lines are told one by one, even though the gathering as a whole succeeded and
    // kept the others.
    for (const LiniaFallida& f : feta.value().fallides)
        s.dialegs.error(f.error.message());
}

bool DiuFinalitzacio(Sessio& s, const Result<FinalitzacioLiquidacio>& feta)
{
    if (!feta) {
        s.dialegs.error(feta.failure().message());
        return false;
    }
    // The message and the answer are tested apart: Feta is silent and true, Refusada is told and
    // false, and any other state is told but still true.
    if (feta->estat != FinalitzacioLiquidacio::Feta) s.dialegs.error(feta->missatge);
    return feta->estat != FinalitzacioLiquidacio::Refusada;
}
