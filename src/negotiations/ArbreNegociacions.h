#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QList>
#include <QString>

class Connexio;
class RowSet;

// The negotiations tree: every risk of a status, with its offer dates and
// under each its negotiations; and the change notices that mark a
// negotiation for its account manager, changes other users made to its
// offers' replies, shares and notes or to its actions' descriptions.

// The status options, in the order of their indexes. A risk's status comes
// from its flags; it is never stored.
enum class EstatArbre { EnNegociacio = 0, DeadOffer = 1, Totes = 2, Portafoli = 3, DeadFile = 4 };

// A node: a risk ("N" and the risk in seven digits), an offer date (the
// risk's key and the date as yyyyMMdd) or a negotiation (its code). A marked
// node shows "! " before its text, in bold.
struct NodeArbre {
    QString clau;
    QString text;
    bool marcat = false;
    QList<NodeArbre> fills;
};

// Key lengths of the three levels.
inline constexpr int LlargadaClauRisc = 8;
inline constexpr int LlargadaClauData = 16;
bool EsClauNegociacio(const QString& clau);

// The risks by name, each with the negotiations that others changed first,
// then by offer date, newest first, and cedent; a date shows once within its
// risk. A negotiation is marked for `usuari` when he is its manager's user
// and others left unseen notices on it; a risk takes the mark of its first
// negotiation.
Result<QList<NodeArbre>> LlegeixArbre(Connexio& c, EstatArbre estat, const QString& usuari);
// The statement LlegeixArbre reads, one row per negotiation and one per risk
// without any.
Sentencia ConsultaArbre(EstatArbre estat, const QString& usuari);

// The unseen notices of a negotiation that others left, for `usuari`:
// Nom ("Compañías" or "Acciones"), DataModificacio, NomCampModificat,
// ValorInicialCamp, ValorFinalCamp, CodiUsuari, Vista and the row's id.
QString SqlCanvisNegociacio(Connexio& c);

// Marks the notices of these ids seen by the manager; no history.
Result<> MarcaAvisosVistos(Connexio& c, const QList<qint64>& ids);
