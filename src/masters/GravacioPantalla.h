#pragma once

#include "masters/ConsultaPantalla.h"

#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class Dialegs;
class RowSet;

// The checks of a code-table screen's save, in the order the save runs them,
// each telling the user what is wrong: the input rule of a text box (with its
// automatic number), the value of a masked box, the key of a new row, and the
// mark every save leaves.
class GravacioPantalla {
public:
    GravacioPantalla(Connexio& c, Dialegs& d, RowSet& rs)
        : c_(c)
        , d_(d)
        , rs_(rs)
    {
    }

    // Rule "0" to "5" of a text box bound to `camp`. Rule "5" puts the
    // automatic number into a blank `text`; otherwise the text is not changed.
    bool comprovaText(QString& text, const QString& regla, const QString& camp);

    // Writes what a masked box shows into its column: a date or time, or Null
    // for an empty mask under rule 0.
    bool escriuMascara(const QString& text, int regla, const QString& camp);

    // True, after its message, when the row being added cannot be saved under
    // its key: the key exists in the table, or a key value is not a value of
    // its column. Typed texts are read by their column's type; other values
    // (a data combo's stored value) go as they are.
    bool clauDuplicada(const QString& font, const QList<ValorClau>& claus);

    // 1 into a column named exactly `Modificado`, when the row set has one.
    void marcaModificat();

    // The column's highest value over the whole base table plus 1, 1 for an
    // empty table; nullopt when it cannot be read.
    std::optional<qint64> numeroAutomatic(const QString& camp);

private:
    std::optional<QVariant> valorDeColumna(const QString& camp, const QVariant& valor) const;

    Connexio& c_;
    Dialegs& d_;
    RowSet& rs_;
};

// What a masked box of the kind (`TipusMascara`) shows for a stored value:
// the empty text, which shows the empty mask, for Null.
QString TextMascara(const QVariant& valor, int tipus);
