#pragma once

#include "db/Import.h"
#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// A sub-agent settlement's header: one row of MovimentsFinancers of kind "S"
// that pays one sub-agent, named by its code in CodiCia, numbered within its
// financial account with the account's other entries.

inline const QString TipusSubAgent = QStringLiteral("S");

// The headers the window browses: every sub-agent settlement, or only the
// open ones.
Sentencia ConsultaLiquidacionsSubAgents(bool modificables);

// The header as the window's boxes hold it: what the save checks and writes.
struct EntradaLiquidacioSubAgent {
    QString DataApunt, CodiBanc, ImportApunt, CodiCia;
};

// A sub-agent a settlement names: its code and its short name.
struct SubAgentApunt {
    qint32 codi = 0;
    QString nomBreu;
};
// The sub-agent of that typed code, a whole number, so that "007" is
// sub-agent 7; no sub-agent for any other text.
Result<std::optional<SubAgentApunt>> SubAgentDeCodi(Connexio& c, const QString& text);

// What the save writes, as the checks read it from the boxes: the account
// and the sub-agent with the names the checks found, the date and the total.
struct ValorsLiquidacioSubAgent {
    qint64 CodiBanc = 0;
    QString NomBanc;
    qint32 CodiSubAgent = 0;
    QString NomCia;
    QDate DataApunt;
    Import ImportApunt;
};

// What a new header offers before anything is typed: today's date and a
// zero total; no account or sub-agent.
ValorsLiquidacioSubAgent NovaLiquidacioSubAgent(const QDate& avui);

// The four checks of the save, all of them run, in this order: the account
// (a whole number naming a financial account), the total (any number), the
// sub-agent and the date. Refused, the failure holds the message of every
// check that failed, in that order; a table that cannot be read is a
// failure of its own.
Result<ValorsLiquidacioSubAgent> ComprovaLiquidacioSubAgent(Connexio& c,
                                                            const EntradaLiquidacioSubAgent& e);

// Saves the header being added or modified with its history, inside the
// caller's transaction, numbered as every entry of its account is. The
// sub-agent's code is stored as the number it is ("7", never "007"), as the
// lines and the search look for it.
Result<> DesaLiquidacioSubAgent(Sessio& s, RowSet& rs, const ValorsLiquidacioSubAgent& v);

// The lines of the settlement (`codiBanc`, `numApunt`), deleted with it
// inside the delete's transaction, so that a header later given the same
// number starts with none.
Result<> EsborraLiniesLiquidacioSubAgent(Connexio& c, const QVariant& codiBanc,
                                         const QVariant& numApunt);
