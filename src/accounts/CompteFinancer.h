#pragma once

#include "platform/Result.h"
#include "masters/Mestres.h"

#include <QList>
#include <QString>

class Connexio;
class RowSet;
class Sessio;

// A financial account of the office (a row of Bancs): the bank account that
// receives and pays the money of settlements, named by its code in every
// entry. Only its ledger account is checked; its code is given at the first
// save.

// The account's boxes as the save reads them.
struct EntradaBanc {
    QString CompteComptable;
};

// What the save writes besides the boxes: the ledger account without the
// blanks around it.
struct ValorsBanc {
    QString CompteComptable;
};

inline const QString MissatgeCompteComptable =
    QStringLiteral("Es obligatorio indicar la cuenta contable asignada a la cuenta financiera");

// Refused unless the ledger account, blanks aside, has `ComptaDigits`
// characters.
Result<ValorsBanc> ComprovaBanc(Connexio& c, const EntradaBanc& e);

// Saves the account being added or modified, with its history under "Bancs",
// inside the caller's transaction; a new one takes the highest code plus 1,
// read here. A failure says why; the edit stays pending.
Result<> DesaBanc(Sessio& s, RowSet& rs, const ValorsBanc& v);

// The entries that name an account keep it from being deleted.
const QList<Referencia>& ReferenciesBanc();
