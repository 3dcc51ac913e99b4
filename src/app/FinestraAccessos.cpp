/*
 * Gives a maintenance window its stacked layout, its rows and its starting record, and tracks the
 * field to search. comenca() must follow obreDades(), whose rows and binder it uses. From then on
 * the event filter updates NomCampActual as text boxes get the focus, and onCercar() reads it.
 */
#include "FinestraAccessos.h"

#include "app/frmCercar.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>

FinestraAccessos::FinestraAccessos(Sessio& sessio, Area area, QString nomLlista, QString campClau,
                                   QWidget* parent)
    : FinestraManteniment(sessio, area, parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setLlista(nomLlista, {campClau});
}

void FinestraAccessos::disposa(std::initializer_list<QWidget*> parts)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* part : parts)
        layout->addWidget(part);
    layout->addWidget(creaBarraEines());
}

Binder& FinestraAccessos::obreDades(const QString& sql)
{
    // Opened before it is listed: the window shows its row once it has bound it.
    auto files = std::make_unique<RowSet>(sessio().connexio(), sql);
    if (!files->obre()) sessio().dialegs.error(files->error());
    // After a failed opening the rows are still listed, so the caller gets a binder either way.
    return addRows(std::move(files)).binder();
}

void FinestraAccessos::comenca(const QString& camp)
{
    canviaMode(ModeConsulta);
    dades()->moveFirst();
    if (QWidget* primer = binder()->control(camp)) primer->setFocus();
    // Set directly, since setFocus() in a window not yet shown delivers no FocusIn to the filter.
    NomCampActual = camp;
    adjustSize();
    CentraFormulari(this);
}

void FinestraAccessos::mostraCodi(QLineEdit* caixa, const QString& codi)
{
    // Only a code that differs marks the box as changed: "ab" checked into "AB" does, "AB" left as
    // it was does not.
    if (codi.isEmpty() || codi == caixa->text()) return;
    caixa->setText(codi);
    binder()->marcaCanviat(caixa);
}

void FinestraAccessos::destaca(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    w->setFont(f);
}

void FinestraAccessos::onCercar()
{
    if (NomCampActual.trimmed().isEmpty() || !dades()) return;
    frmCercar::mostra(sessio(), *dades(), NomCampActual, this);
}

// The base keeps the field of the last bound control focused; here a text box
// bound to no field (the passwords) leaves the search without one.
bool FinestraAccessos::eventFilter(QObject* watched, QEvent* event)
{
    // The base runs first because it updates campFocus() on this same event. An unbound box leaves
    // there the earlier field, whose control is not `watched`, so the search field is emptied.
    const bool resultat = FinestraManteniment::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        NomCampActual =
            binder() && binder()->control(campFocus()) == watched ? campFocus() : QString();
    return resultat;
}
