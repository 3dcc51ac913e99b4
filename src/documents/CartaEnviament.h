#pragma once

#include "platform/Result.h"
#include "documents/DocumentsBorder.h"
#include "platform/office/MergeData.h"

#include <QDate>

class Connexio;

// The cover letter of a bordereau date: one letter to each party the lines
// of the bordereau and its sisters (same cedent, producer and date, of any
// kind, type and branch) are placed with, that is to each reinsurer placed
// directly and, for every reinsurer behind an intermediary, to that
// intermediary. The letters are merged into one document, filed with the
// bordereaux and opened for the user to check, print or keep.

inline const QString PlantillaCartaEnviament = QStringLiteral("CartaEnvioBordero");

// One record per run of lines of one intermediary and reinsurer (codes as
// ConsultaLiniesBorder reads them), in the lines' order, dated `avui`: the
// quarter and the year of the bordereau's code as shown (its last and its
// first four characters), the cedent's name and the addressee.
Result<MergeData> CartesEnviamentBorder(Connexio& c, const BorderActual& border, const QDate& avui);

// Merges the letters into "CartaEnvioBordero" under the premium bordereaux'
// folder, named after the cedent, the bordereau's producer when it has one
// (NomsCompanyies::nomFitxer) and the date, and opens it. Each run makes the letters
// anew, in place of the last ones. Without lines "No hay datos para generar
// el documento" is told and nothing is made; a document that cannot be
// opened is told with its path.
DocumentsFets GeneraCartaEnviament(Sessio& s, const BorderActual& border);
