#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class Dialegs;

// The boxes where a window's fields are typed, for the refusals of its
// checks: a refusal about a field (Failure::field) gives the focus back to
// its box, wherever the focus stood, so that what is typed next mends it.
// The maintenance windows and the row editors are both made of it. A
// maintenance window finds a bound field's box by its binders; a window names
// with caixaDeCamp the boxes no binder ties to their field (amounts it
// formats itself, the boxes of an editor that writes its row by hand) and
// the box that stands for a bound control it hides (a code chosen from a
// list, whose name shows).
class CaixesCamps {
public:
    virtual ~CaixesCamps() = default;

protected:
    // `caixa` is where `camp` is typed; naming the field again replaces it.
    void caixaDeCamp(const QString& camp, QWidget* caixa);
    // The box of `camp`: the one named for it; null for none.
    virtual QWidget* caixaDe(const QString& camp) const;
    // Tells each refusal of a check (Failure::refusos), in order, as an error,
    // and gives the focus to the box of the field the first is about; the
    // engine's failure, which stopped the checks, as one error with its code.
    void diuRefusos(Dialegs& d, const Failure& f) const;
    // Gives the focus to the box of `camp`, when it has one.
    void enfocaCamp(const QString& camp) const;

private:
    QHash<QString, QPointer<QWidget>> caixes_;
};
