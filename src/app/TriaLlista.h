#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

class QWidget;
class Sessio;

// What a look-up button offers: a read-only statement of the rows to choose
// from and the list definition that shows them.
struct CercaLlista {
    QString files;     // the rows, whose first columns are handed back
    QString nomLlista; // the list definition
    QString filtre;    // appended to the list's statement; fixed text, no typed values
    QString clau;      // the key field the chosen row is found by
};

// Shows the list as a picker over the rows. The chosen row's values, in the
// order of the statement's columns; nullopt when none was chosen, or when the
// rows could not be read (after saying why).
std::optional<QVariantList> TriaDeLlista(Sessio& s, const CercaLlista& cerca, QWidget* parent);
// The same with values bound to the parameters of the rows' statement and
// of the filter alike.
std::optional<QVariantList> TriaDeLlista(Sessio& s, const CercaLlista& cerca,
                                         const QVariantList& valors, QWidget* parent);
