#pragma once

#include "documents/SaldosFinancers.h"

#include <optional>

// The cedent's account statement of a bordereau date: the technical balance
// of the cedent's bordereaux of that date, producer, contract type and
// branch (premiums, claims and reserves, finalised or not), the balance
// carried from the previous statement, the collections and payments settled
// since, and the resulting balance, addressed to the contract's producer,
// else to the cedent.

// What the statement takes from its bordereau lines: the first line's
// contract and branch, and the technical balance of them all.
struct LiniesExtracteCedent {
    QString CodiCedent, Tipus, CodiRam, CodiDovrel, ContacteCedent, ContacteDovrel;
    QString NomRam, NomRamAngles;
    bool facultatiuObligatori = false;
    Import SaldoTecnic;
};

// The lines of the bordereau and its sisters of its type and branch, each
// reaching its contract and branch, by contract.
Sentencia ConsultaLiniesExtracteCedent(const Dialecte& d, const BorderActual& border);
// What the statement takes of them; nullopt when there is none.
Result<std::optional<LiniesExtracteCedent>> LlegeixLiniesExtracteCedent(Connexio& c,
                                                                        const BorderActual& border);

// The statement's name code: the cedent's name, the bordereau's producer's
// when it has one (so that each producer of a cedent and date has its own),
// each by NomsCompanyies::nomFitxer, the type, the branch and the date.
Result<QString> CodiExtracteCedent(Connexio& c, const BorderActual& border,
                                   const LiniesExtracteCedent& linies);

// The statement's one record, dated `avui`.
Result<MergeData> RegistreExtracteCedent(Connexio& c, const BorderActual& border,
                                         const LiniesExtracteCedent& linies,
                                         const ImportsSaldo& imports, const QDate& avui);

// "CuentasFinancierasCedente": the cedent's balance rolled forward to the
// bordereau date, its settlement lines stamped and its document merged, as
// one unit (CombinaExtracte). Without lines nothing is written and the user
// is told.
DocumentsFets GeneraCuentasFinancierasCedente(Sessio& s, const BorderActual& border);
