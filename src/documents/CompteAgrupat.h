#pragma once

#include "documents/DocumentsBorder.h"

// The grouped accounts of a bordereau date ("CompteFinancerAgrupat"): for
// each company on the reinsurer side of the lines of the bordereau and its
// sisters (every type, branch and kind), a reinsurer placed directly or a
// providing intermediary, one workbook with the company's opening balance,
// a technical balance per run of type and branch (under each reinsurer's
// name for an intermediary with reinsurers behind it) and the remittances
// settled with it. The balances and remittances are those the reinsurer
// statements of the date recorded and stamped; without them the opening
// balance is 0 and no remittance is listed. It writes nothing in the
// database.
//
// The cedent and the company are named by NomsCompanyies::nomFitxer, so
// that no workbook is taken for another's. An existing workbook of the name
// (or its old .xls) is replaced only when the user says so through
// `pregunta`; No keeps it and the next company follows. Technical rows past
// the template's block, or remittances past their own, are written below
// it, and the workbook is told once, by its name, after "Es necesario
// cambiar el modelo".
DocumentsFets GeneraCompteAgrupat(Sessio& s, const BorderActual& border, const Asks& pregunta);
