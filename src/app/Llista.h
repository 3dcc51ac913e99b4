#pragma once

#include "platform/Result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class Connexio;
class Dialecte;
class QSqlQuery;
class RowSet;

struct ColumnaLlista {
    QString expressio; // as it goes into the select list
    QString titol;     // the caption, already translated
    int amplada = 0;   // twips
};

using ValorsClau = QList<QPair<QString, QVariant>>;

// A stored list definition made into the list's query: the columns of
// `Llistes` (at most ten) over the from-part of the `SeleccioLlistes`
// statement, with the opener's key fields matched to the columns.
class Llista {
public:
    static constexpr int MaxColumnes = 10;

    // Reads the definition. `claus` are the opener's key fields in order; an
    // empty one is not in use. Refused with SenseLlista when the list has no
    // definition; the engine's failure when the definition cannot be read.
    Result<> llegeix(Connexio& c, const QString& nomLlista, const QStringList& claus);
    // More than ten columns were defined; the first ten are kept.
    bool massaColumnes() const { return massaColumnes_; }

    const QList<ColumnaLlista>& columnes() const { return columnes_; }
    int columnaOrdre() const { return ordre_; }
    void setColumnaOrdre(int i) { ordre_ = i; }
    // The column that carries key field k (0 to 3), or -1.
    int columnaClau(int k) const { return columnaClau_[k]; }

    // The list query, without and with its order. The order names the sort
    // column by its position, so that any expression sorts, alias or not.
    QString consulta(const QString& filtre) const;
    QString consultaOrdenada(const QString& filtre, bool invers = false) const;
    // The column the sort button goes to next: the following one that is not
    // long text in the list's rows, wrapping round; the current one when none.
    int seguentOrdre(const RowSet& files) const;
    // The key fields, as the opener named them, with the values of the list's
    // current row; empty when key 1 has no column or the list has no row.
    ValorsClau valorsClau(const RowSet& files) const;

private:
    void afegeixColumna(Connexio& c, const QSqlQuery& cols);

    QList<ColumnaLlista> columnes_;
    QStringList claus_;
    int columnaClau_[4] = {-1, -1, -1, -1};
    int ordre_ = 0;
    bool distinct_ = false;
    bool massaColumnes_ = false;
    QString from_;
};

// The name a column expression is matched to key fields by: without the
// table, the quotes and any blanks around it, in brackets: "[CodiCompanyia]".
QString NomClauColumna(const QString& expressio);
// The statement from the blank before its first word "From" to its end,
// without a closing ";".
QString PartFrom(const QString& sql);
// "[Camp1] = 'valor1' And [Camp2] = 'valor2'" with the engine's quotes, and
// quotes in the values doubled.
QString ClausulaClau(const ValorsClau& valors, const Dialecte& d);
