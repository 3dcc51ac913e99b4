#pragma once

#include "platform/Result.h"
#include "masters/ConsultaPantalla.h"

#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;

// The checks of a code-table screen's save, in the order the save runs them:
// the input rule of a text box (with its automatic number), the value of a
// masked box, the key of a new row, and the mark every save leaves. A refusal
// is a Failure whose text the window shows with the error icon.
class GravacioPantalla {
public:
    GravacioPantalla(Connexio& c, RowSet& rs)
        : c_(c)
        , rs_(rs)
    {
    }

    // Rule "0" to "5" of a text box bound to `camp`. Rule "5" puts the
    // automatic number into a blank `text`; otherwise the text is not changed.
    Result<> comprovaText(QString& text, const QString& regla, const QString& camp);

    // Writes what a masked box shows into its column: a date or time, or Null
    // for an empty mask under rule 0.
    Result<> escriuMascara(const QString& text, int regla, const QString& camp);

    // Refused when the row being added cannot be saved under its key: the key
    // exists in the table, a key value is not a value of its column, or the
    // table cannot be read. Typed texts are read by their column's type; other
    // values (a data combo's stored value) go as they are.
    Result<> clauLliure(const QString& font, const QList<ValorClau>& claus);

    // 1 into a column named exactly `Modificado`, when the row set has one.
    Result<> marcaModificat();

    // The column's highest value over the whole base table plus 1, 1 for an
    // empty table.
    Result<qint64> numeroAutomatic(const QString& camp);

private:
    std::optional<QVariant> valorDeColumna(const QString& camp, const QVariant& valor) const;

    Connexio& c_;
    RowSet& rs_;
};

// What a masked box of the kind (`TipusMascara`) shows for a stored value:
// the empty text, which shows the empty mask, for Null.
QString TextMascara(const QVariant& valor, int tipus);
