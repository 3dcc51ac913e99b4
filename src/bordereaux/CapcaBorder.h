#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Connexio;
class RowSet;
class Sessio;
struct Numeracio;

// A bordereau header as the window's boxes and lists hold it: what the save
// checks and writes.
struct EntradaBorder {
    QString CodiCedent, CodiDovrel, DataBorder, CodiBordero, TipusBorder, Tipus, CodiRam,
        Referencia, ClausulaPagament;
};

// What a new bordereau offers before anything is typed: kind "P", type
// "FQS", payment clause "0", and the code begun with the year ("2006/").
EntradaBorder NouBorder(const QDate& avui);

// The code "YYYY/N": the year's four characters (not checked), "/" fifth,
// then a period from 1 to 12, read as far as it reads as a number.
bool CodiBorderoCorrecte(const QString& codi);

// What the save writes, as the checks read it from the boxes: the codes as
// typed, the names of the cedent and the producer the checks found (one
// blank for a bordereau without producer), the date and the payment clause.
struct ValorsBorder {
    QString CodiCedent, NomCedent, CodiDovrel, NomDovrel, CodiBordero, TipusBorder, Tipus, CodiRam,
        Referencia;
    QDate DataBorder;
    int ClausulaPagament = 0;
    bool senseProductor = false;
};

// The six checks of the save, all of them run: the cedent (a company of kind
// "C"), the producer when one is typed (kind "D"), the date, the code, the
// branch and the payment clause (a whole number from 0). Refused, the failure
// holds the message of every check that failed, in the order they run.
Result<ValorsBorder> ComprovaBorder(Connexio& c, const EntradaBorder& e);

// Saves the header being added or modified, with its history under
// "Borders", inside the caller's transaction. A new bordereau takes
// `idBorderNou` and starts open: modifiable, not finalised, neither claimed
// nor transferred. One without producer keeps an empty code when new and one
// blank when modified, as the office's data has always had them; the queries
// take both alike (Dialecte::SenseCodi). A failure says why; the edit stays
// pending, to be corrected and saved again.
Result<> DesaBorder(Sessio& s, RowSet& rs, const ValorsBorder& v, qint64 idBorderNou);
// The same, the number of a new one taken from the counter `idBorder` first:
// for a caller that holds no transaction.
Result<> DesaBorder(Sessio& s, RowSet& rs, const ValorsBorder& v);

// The number of a bordereau being added, from the counter `idBorder` (0 when
// modifying), or why it could not be had. On SQLite the counter waits for any
// transaction open on the connection: a window takes the number before its
// save's transaction and hands it to the save.
Result<Numeracio> NumeroBorderNou(Sessio& s, const RowSet& rs);

// The bordereau's flags, as stored.
bool BorderModificable(const RowSet& rs);
bool BorderFinalitzat(const RowSet& rs);

// Why a bordereau may no longer be modified or deleted.
inline const QString MissatgeBorderNoModificable =
    QStringLiteral("Ya no se puede modificar este bordereaux");

// Deletes the current bordereau with its lines, in one transaction, once the
// user agrees (`pregunta`, No the default). One finalised or no longer
// modifiable stays, refused with MissatgeBorderNoModificable and checked again
// inside the transaction. The row set then stands on the next bordereau (the
// last, when the last went). False when the user said no; the failure when
// nothing could be deleted.
Result<bool> EsborraBorder(Sessio& s, RowSet& rs, const Asks& pregunta);

// How the bordereau window opens the documents of the bordereau it shows:
// by its key, the documents reading the bordereau as it is stored.
struct OberturaImpressioBorder {
    static constexpr const char* Nom = "frmImpressionsBorder";
    qint64 idBorder = 0;
};
