#pragma once

#include "platform/Result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Connexio;
class RowSet;
class Sessio;

// Column and value, in the order they are written.
using ValorsFila = QList<QPair<QString, QVariant>>;

// The contacts or the bank accounts of a company, kept on the companies
// window's own row set of them so that its grid shows what is saved. Rows are
// numbered within their company as its highest stored number + 1, whatever
// the row set holds, and saved with their history.
class DetallsCompanyia {
public:
    // `taula` is ContactesCompanyies or CompanyiesBancs; `campNumero` its
    // number column.
    DetallsCompanyia(Sessio& s, RowSet& files, QString taula, QString campNumero);

    Result<qint64> seguentNumero(const QString& codiCompanyia) const;

    // Adds a row for the company (`afegir`) or rewrites the current one with
    // the values. `desmarca` names a flag that the company's other rows lose
    // when this one is saved (the main account). All of it lands in one
    // transaction or none does. After an add or a clearing the rows are read
    // again, standing on the one saved; after a failure, on the one current
    // before. The row's number.
    Result<int> desa(bool afegir, const QString& codiCompanyia, const ValorsFila& valors,
                     const QString& desmarca = {});

private:
    Result<int> escriu(bool afegir, const QString& codi, const ValorsFila& valors);
    Result<int> desaDins(bool afegir, const QString& codi, const ValorsFila& valors,
                         const QString& desmarca);
    Result<> situa(int numero);

    Sessio& s_;
    RowSet& files_;
    QString taula_;
    QString campNumero_;
};

// Whether `Monedes` holds the code exactly as typed.
Result<bool> MonedaExisteix(Connexio& c, const QString& codi);
