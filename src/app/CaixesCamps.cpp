/*
 * Keeps the box of each field and uses it to put the focus where a refused value was typed.
 */
#include "app/CaixesCamps.h"

#include "platform/Dialegs.h"

void CaixesCamps::caixaDeCamp(const QString& camp, QWidget* caixa)
{
    caixes_.insert(camp, caixa);
}

QWidget* CaixesCamps::caixaDe(const QString& camp) const
{
    // The stored QPointer turns null when its box is destroyed, so a closed editor's field simply
    // has no box.
    return caixes_.value(camp);
}

void CaixesCamps::diuRefusos(Dialegs& d, const Failure& f) const
{
    if (!f.code().isEmpty()) return d.error(f.message());
    for (const QString& refus : f.linies())
        d.error(refus);
    enfocaCamp(f.field());
}

void CaixesCamps::enfocaCamp(const QString& camp) const
{
    if (camp.isEmpty()) return;
    if (QWidget* caixa = caixaDe(camp)) caixa->setFocus();
}
