#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

class Connexio;
class RowSet;
class Sessio;

// The sub-agents of a contract (SubAgentsComu, the cedent side) and of one
// placement line (SubAgentsColocacio, the reinsurer side of that line). The
// movement breakdown and the sub-agent settlements pay their commissions from
// these rows, so a row is written only onto the parent it was opened for.

// Whose sub-agents: a contract, or a line of it when `colocacio` (its
// reinsurer and intermediary codes, '' for none). The two tables differ only
// in the key columns that name the parent.
struct PareSubAgents {
    bool colocacio = false;
    QString Codi;
    QString CodiReasseguradora;
    QString CodiDovrel;

    // "SubAgentsComu" or "SubAgentsColocacio": the table and its name in the
    // change history.
    QString taula() const;
    QStringList columnesClau() const;
    QVariantList valorsClau() const;
    // "Codi = ? AND ..." over the key columns, bound to valorsClau().
    QString condicio() const;
};

// The kinds of commission, in the order of their numbers: 0 on the office's
// commission, 1 on the premium.
const QStringList& TipusComisions();

// The parent's rows, in no particular order, ready to be added to and saved.
std::unique_ptr<RowSet> SubAgentsDe(Connexio& c, const PareSubAgents& pare);

// How many sub-agent rows the parent has: the one count behind the
// "Subagentes" marker of the contract window and of the placement editor; the
// failure when they cannot be counted.
Result<qint64> ComptaSubAgents(Connexio& c, const PareSubAgents& pare);

// Whether the parent already has the sub-agent.
Result<bool> SubAgentAssignat(Connexio& c, const PareSubAgents& pare, const QVariant& codiSubAgent);

// What the editor saves of one row.
struct ComisioSubAgent {
    int TipusComisio = 0;
    double PercentComisio = 0;
};

// The percentage typed, when it is a number from 0 to 100.
std::optional<double> PercentComisio(const QString& text);

// The sub-agent that a new row names, with the short name it shows.
struct SubAgentNou {
    QVariant CodiSubAgent;
    QString NomSubAgent;
};

// Saves the commission into the current row of `files` with its history.
// With `nou` the row has just been begun (AfegeixRegistre) and takes the
// parent's key and the sub-agent; otherwise only the kind and percentage are
// written. A failed write drops the row's pending changes, so that a new row
// is not left half-added in the list.
//
// A placement line's TeSubAgents, which the movements' breakdown reads,
// follows its rows in the same transaction as each is added or deleted: a
// movement saved before the line itself is saved again pays them. (A
// contract's flag is stored by the contract's save.)
Result<> DesaSubAgent(Sessio& s, RowSet& files, const PareSubAgents& pare,
                      const std::optional<SubAgentNou>& nou, const ComisioSubAgent& comisio);

// Deletes the current row of `files` with its history; the caller has asked.
Result<> EsborraSubAgent(Sessio& s, RowSet& files, const PareSubAgents& pare);

// How the contract window opens the list of a contract's sub-agents: the
// mode and the contract.
struct OberturaSubAgents {
    static constexpr const char* Nom = "frmSubAgents";
    int TipusTreball = 3;
    QString CodiContracte;
};
