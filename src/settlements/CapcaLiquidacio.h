#pragma once

#include "db/Import.h"
#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QDate>
#include <QStringList>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// A settlement entry's header: one row of MovimentsFinancers for one company
// (never a sub-agent's, kind "S"), numbered within its financial account.

// The headers the window browses: every company settlement, or only the
// open ones.
Sentencia ConsultaLiquidacions(bool modificables);
// What the list "LiquidaCia" adds to its statement for the same choice.
QString FiltreLlistaLiquidacions(bool modificables);

// The header as the window's boxes and options hold it: what the save checks
// and writes.
struct EntradaLiquidacio {
    QString DataApunt, CodiBanc, CodiCia, ImportApunt, RetencioApunt, CorretatgeApunt, Observacions;
    int TipusLiquidacio = 0;
};

// What the save writes, as the checks read it from the boxes: the account
// and the company with the names the checks found, the company's kind, the
// date and the three real totals.
struct ValorsLiquidacio {
    qint64 CodiBanc = 0;
    QString NomBanc, CodiCia, NomCia, TipusCia;
    QDate DataApunt;
    Import ImportApunt, RetencioApunt, CorretatgeApunt;
    QString Observacions;
    int TipusLiquidacio = 0;
};

// What a new entry offers before anything is typed: today's date, the three
// totals at zero, "1- Standard"; no account, company or observations.
ValorsLiquidacio NovaLiquidacio(const QDate& avui);

// A financial account an entry names: its code and its name.
struct BancApunt {
    qint64 codi = 0;
    QString nom;
};
// The account of that typed code, a whole number naming a Bancs row; no
// account for any other text.
Result<std::optional<BancApunt>> BancDeCodi(Connexio& c, const QString& text);
inline const QString MissatgeBancIncorrecte =
    QStringLiteral("Código de cuenta financiera incorrecto");

// A typed real total ("Total:", "Comisión:", "Corretaje:"): any amount, as
// the box shows it ("1.234,50 €") or as typed, read once as the save reads
// it; nullopt when it is none.
std::optional<Import> LlegeixReal(const QString& text);
// What the save says of each real total that is no number, in that order.
inline const QString ErrorsReals[3] = {QStringLiteral("Importe apunte incorrecto"),
                                       QStringLiteral("Retención apunte incorrecta"),
                                       QStringLiteral("Corretaje apunte incorrecto")};
// The fields of the real totals, in the same order.
inline const QString CampsReals[3] = {QStringLiteral("ImportApunt"),
                                      QStringLiteral("RetencioApunt"),
                                      QStringLiteral("CorretatgeApunt")};

// The six checks of the save, all of them run: the account (a whole number
// naming a financial account), the three totals (any number), the company and
// the date; then, only when they all passed, the settlement type against the
// company's kind. Refused, the failure holds the message of every check that
// failed, in the order they run.
Result<ValorsLiquidacio> ComprovaLiquidacio(Connexio& c, const EntradaLiquidacio& e);

// Whether the settlement type takes a company of that kind: refused
// (Failure::refusos, about "TipusLiquidacio") with why when it does not.
Result<> ComprovaTipusLiquidacio(const QString& tipusCia, int tipusLiquidacio);

// The number the account's next entry takes: its highest plus 1, whatever the
// kind of entry that holds it; 1 for an account without entries.
Result<qint64> SeguentApunt(Connexio& c, const QVariant& codiBanc);

// Saves the header being added or modified, with its history under
// "MovimentsFinancers", inside the caller's transaction. A new entry, or one
// moved to another account, takes the account's highest number plus 1, read
// here: every entry of the account shares the sequence, whatever its kind. A
// failure says why; the edit stays pending.
Result<> DesaLiquidacio(Sessio& s, RowSet& rs, const ValorsLiquidacio& v);

// The save of any entry being added or modified in account `codiBanc`, with
// its history under "MovimentsFinancers", inside the caller's transaction: a
// new entry starts open and not transferred; a new entry, or one moved to
// another account, takes the account's highest number plus 1, read here;
// then `valors` are written.
Result<> DesaApunt(Sessio& s, RowSet& rs, qint64 codiBanc,
                   const QList<QPair<QString, QVariant>>& valors);

// Why an entry may no longer be modified or deleted.
inline const QString MissatgeLiquidacioNoModificable =
    QStringLiteral("Ya no se puede modificar esta liquidación");

bool LiquidacioFinalitzada(const RowSet& rs);
// Neither finalised nor transferred to the accounts: its lines may go with it.
bool LiquidacioOberta(const RowSet& rs);

// Inside the caller's transaction: the entry (`codiBanc`, `numApunt`) read
// again and held until the transaction ends, so that no other user finalises
// it meanwhile. Whether it is still open; a failure when it is gone.
Result<bool> BloquejaApunt(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt);
// The same for work on the entry's lines: refused with
// MissatgeLiquidacioNoModificable once it is no longer open.
Result<> ApuntObert(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt);
// The same for a change of lines keyed by the entry's account and number
// first (a company's or a sub-agent's settlement lines).
Result<> ApuntDeLiniesObert(Connexio& c, const QVariantList& clau);

// The lines of the entry (`codiBanc`, `numApunt`), deleted with it inside the
// delete's transaction once the entry is known to be still open.
Result<> EsborraLiniesLiquidacio(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt);
