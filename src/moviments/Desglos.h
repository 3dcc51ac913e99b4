#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connexio;
class Sessio;

// The breakdown of a movement by placement line: one MovimentsEconomicsDesglos
// row per line of the contract with the line's share of the amount charged to
// the contract, the commissions retained on each side and the sub-agents'
// commission. The movement editor builds it with each save; the spreadsheet
// import builds it with the differences that ReglesDesglos names.

// A sub-agent of the contract or of a placement line.
struct SubAgentDesglos {
    QString NomSubAgent;
    int TipusComisio = 0; // 0 "s/corretaje", 1 "s/prima", any other (Null: -1) adds nothing
    double PercentComisio = 0;
};

// A placement line as the breakdown reads it; an empty rate counts 0.
struct LiniaDesglos {
    QString CodiReasseguradora, CodiDovrel, NomReasseguradora, NomDovrel;
    double Percentatge = 0;
    double ComisioCedent = 0, ComisioDovrelCedent = 0, ComisioReasseguradora = 0, ComisioDovrel = 0;
    bool TeSubAgents = false;
    QList<SubAgentDesglos> subAgents; // of the line, read only when TeSubAgents
};

// What differs between the editor's breakdown and the import's.
struct ReglesDesglos {
    // The order of the lines, which is the order in which new rows take their
    // numbers: the editor's by CodiDovrel, CodiReasseguradora; the import's by
    // Percentatge Desc, CodiReasseguradora, CodiDovrel.
    enum class Ordre { PerCodis, PerPercentatge };
    Ordre ordre = Ordre::PerCodis;
    // The import leaves the sub-agents' amount and name unset.
    bool subAgents = true;
    // The import writes no change history.
    bool historic = true;
};

// The placement of a contract, read once for every movement of a save.
struct ColocacioDesglos {
    QList<LiniaDesglos> linies;
    bool TeSubAgents = false;                  // of the contract header
    QList<SubAgentDesglos> subAgentsContracte; // read only when TeSubAgents
};
Result<ColocacioDesglos> LlegeixColocacio(Connexio& c, const QString& codi,
                                          const ReglesDesglos& regles);

// The movement to break down, as saved.
struct MovimentDesglos {
    QString Codi;
    int NumMoviment = 0;
    Import ImportCarrecContracte;
    double Colocat = 0;           // the contract's placed percentage, the divisor of every share
    bool Corretatge = false;      // "Genera corretaje:"
    bool ComisioSubAgent = false; // "Comis. Sub.:"
};

// What a line's row holds.
struct ImportsDesglos {
    Import ImportMov, RetencioCed, RetencioRea, ImportSubAgent;
    QString NomSubAgent;
};
// The rows of every line, in the order of the lines. Each line's share is the
// amount charged to the contract times its percentage over the placed one,
// rounded to the cent; what that rounding line by line leaves over or short of
// the amount times the lines' whole share, rounded once, goes to the line of
// the largest share (the first of equal ones), so that the rows add up to what
// the movement cedes. Commissions and the sub-agents' amount follow from each
// line's share. Throws ErrorImport for an amount that does not fit and for a
// placed percentage of 0.
QList<ImportsDesglos> CalculaDesglos(const MovimentDesglos& m, const ColocacioDesglos& colocacio);

// Numbers of a block taken from a counter before the transaction, handed out
// in order; 0 once the block is spent.
class BlocNumeros {
public:
    BlocNumeros() = default;
    BlocNumeros(int primer, int quants)
        : seguent_(primer)
        , darrer_(primer + quants - 1)
    {
    }
    int pren() { return seguent_ <= darrer_ ? seguent_++ : 0; }

private:
    int seguent_ = 1;
    int darrer_ = 0;
};

// What a build did: rows whose line is gone are left as they were and named
// here, so that the caller can warn.
struct FetDesglos {
    int creades = 0;
    int recalculades = 0;
    QStringList senseLinia; // "reinsurer / intermediary" of each such row
};

// How many new rows a build of the movement would add: the lines that have no
// row of their own yet (all of them for a new movement).
Result<int> FilesNovesDesglos(Connexio& c, const MovimentDesglos& m,
                              const ColocacioDesglos& colocacio);

// Builds the movement's breakdown on the session's connection, inside the
// caller's transaction: a line without a row gets a new one numbered from
// `idMED`, a line with its row (same reinsurer and intermediary) has the share,
// commissions and sub-agents recomputed in place; keys, names, bordereau and
// settled amounts are never touched. The first row that cannot be saved stops
// the build with its failure.
Result<FetDesglos> ConstrueixDesglos(Sessio& s, const MovimentDesglos& m,
                                     const ColocacioDesglos& colocacio, BlocNumeros& idMED,
                                     const ReglesDesglos& regles = {});

// The warning for rows left without a line.
QString AvisFilesSenseLinia(const QStringList& files);
