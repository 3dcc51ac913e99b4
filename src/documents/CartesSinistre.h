#pragma once

#include "documents/DocumentsContracte.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QList>

class Connexio;

// The claim letters of a contract, one per placement line concerned, each
// to the line's providing intermediary, or to its reinsurer when it has
// none: the claim advice (every line of the contract for each movement of
// communication kind 'A'), the cash-claim letter (each breakdown row of a
// movement of kind 'S', asking for the payment into the cedent's default
// account) and the reserve advice (each breakdown row of a movement of kind
// 'R'). Only movements not claimed yet (DataReclamacio Null) are taken,
// cancelled ones too; the letters written claim their movement: DataReclamacio
// today and Modificable 0, so that no later run takes it again.

enum class TipusCartaSinistre { AvisSinistre, SinistreComptat, AvisReserva };

// One letter: the movement it claims, the name it is filed under after the
// contract's document code, and its one record.
struct CartaSinistre {
    int NumMoviment = 0;
    QString codi;
    MergeData dades;
};

// The letters of the kind for the contract's movements not claimed yet, by
// movement and line, dated `avui`. A letter is named ".", the movement's
// reference, ".", the movement's number, "." and the addressee's short
// name, so that the claims of one policy each get theirs; a cash claim or
// reserve advice whose addressee already has one for the movement (an
// intermediary in front of two reinsurers) adds "." and the reinsurer's
// short name. Each short name as stored, with its company's code after it
// where NomsCompanyies::nomFitxer adds it. Fails for a contract that is no
// longer there.
Result<QList<CartaSinistre>> CartesSinistre(Connexio& c, const QString& codiContracte,
                                            TipusCartaSinistre tipus, const QDate& avui);

// Writes the letters and claims their movements. All the letters of one
// movement and its claim land together or not at all: a letter that exists
// already is left alone and told, the others go on; a merge or a claim that
// fails takes back that movement's letters, is told, and ends the run, the
// movements claimed before it keeping their letters. A missing template
// claims nothing.
DocumentsFets GeneraCartaAvisoSiniestro(Sessio& s, const ContracteDocuments& contracte);
DocumentsFets GeneraCartaSiniestroContado(Sessio& s, const ContracteDocuments& contracte);
DocumentsFets GeneraCartaAvisoReserva(Sessio& s, const ContracteDocuments& contracte);
