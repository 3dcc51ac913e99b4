#pragma once

#include "documents/SaldosFinancers.h"

// The account statements of the reinsurer side of a bordereau date, by
// contract type and branch: one for each reinsurer placed directly, one for
// each providing intermediary on the lines that name no reinsurer, and one
// for each intermediary over the reinsurers behind it, a balance account and
// a record per reinsurer. Premiums lower the balance, claims and reserves
// raise it.

// One balance account of a statement: the reinsurer behind the
// intermediary (empty for none) and the technical balance of its lines.
struct RegistreExtracteReas {
    QString CodiReasseguradora;
    Import SaldoTecnic;
};

// One statement: its party and kind, what its first line says, its records.
struct ExtracteReas {
    enum class Classe {
        Reasseguradora,         // a reinsurer placed directly: "CuentasFinancierasReas"
        Dovrel,                 // an intermediary's lines naming no reinsurer: the same
        DovrelReasseguradores,  // an intermediary by reinsurer: "CuentasFinancierasRea2"
    };
    Classe classe = Classe::Reasseguradora;
    QString CodiReasseguradora, ContacteReasseguradora, CodiDovrel, ContacteDovrel;
    QString CodiCedent, Tipus, CodiRam, NomRam, NomRamAngles;
    bool facultatiuObligatori = false;
    QList<RegistreExtracteReas> registres;

    // The company whose account it is: the reinsurer, else the intermediary.
    QString part() const;
    QString plantilla() const;
};

// The lines of the bordereau and its sisters of its type and branch, every
// kind, read once and cut into statements as they come (by intermediary,
// then reinsurer).
Result<QList<ExtracteReas>> LlegeixExtractesReas(Connexio& c, const BorderActual& border);

// The balance account of one record of the statement.
CompteSaldo CompteExtracteReas(const BorderActual& border, const ExtracteReas& e,
                               const RegistreExtracteReas& r);

// The statement's records, dated `avui`, each with the amounts of its
// account, in order.
// Names and addresses are read through the run's `noms` and `destinataris`.
Result<MergeData> RegistresExtracteReas(NomsCompanyies& noms, Destinataris& destinataris,
                                        const BorderActual& border, const ExtracteReas& e,
                                        const QList<ImportsSaldo>& imports, const QDate& avui);

// "CuentasFinancierasReas" and "CuentasFinancierasRea2" of the bordereau's
// date: each statement, its accounts rolled forward and its document merged,
// as one unit (CombinaExtracte); one that is not made (its template missing
// among them) is undone alone, listed with its reason, and the next follows.
// The cedent and the party are named by NomsCompanyies::nomFitxer.
DocumentsFets GeneraCuentasFinancierasReas(Sessio& s, const BorderActual& border);
