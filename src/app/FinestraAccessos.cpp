#include "FinestraAccessos.h"

#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/RowSet.h"

#include <QEvent>
#include <QLineEdit>

FinestraAccessos::FinestraAccessos(Sessio& sessio, Area area, QString nomLlista, QString campClau,
                                   QWidget* parent)
    : FinestraManteniment(sessio, area, parent)
    , nomLlista_(std::move(nomLlista))
    , campClau_(std::move(campClau))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Binder* FinestraAccessos::obreDades(const QString& sql)
{
    auto* rs = new RowSet(sessio().connexio(), sql, {}, this);
    if (!rs->obre()) sessio().dialegs.error(rs->error());
    auto* binder = new Binder(*rs, this);
    setDades(rs, binder);
    return binder;
}

void FinestraAccessos::comenca(QWidget* primer)
{
    canviaMode(ModeConsulta);
    dades()->moveFirst();
    primer->setFocus();
    NomCampActual = camps_.value(primer);
    adjustSize();
    CentraFormulari(this);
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

void FinestraAccessos::onLlista()
{
    if (dades()) frmLlista::mostra(sessio(), nomLlista_, dades(), {campClau_}, {}, {}, this);
}

bool FinestraAccessos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        NomCampActual = camps_.value(watched);
    return FinestraManteniment::eventFilter(watched, event);
}
