#pragma once

#include "db/Import.h"
#include "foundation/DocumentsFets.h"
#include "foundation/PeriodeCartes.h"
#include "platform/Notices.h"
#include "platform/Result.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connexio;
class Sessio;

// The sub-agents' commission receipts: one document per sub-agent listing
// every commission line of a finalised sub-agent settlement that no earlier
// receipt listed, with the sub-agent's totals and the income tax withheld.
// A line is stamped (DataCartaSaldo) by the receipt that lists it, in the
// same transaction as the receipt is written: a receipt not written leaves
// its lines for the next run.

inline const QString ClauDataRebuts = QStringLiteral("DataCartaRebuts");
inline const QString PlantillaRebut = QStringLiteral("RebutComissionsSubAgent");

// The dates the window proposes, after the last run's "Hasta" (the month of
// `avui` before any run).
Result<PeriodeCartes> PeriodeRebuts(Connexio& c, const QDate& avui);

// One commission line as a receipt shows it, with the keys that stamp it.
struct LiniaRebut {
    qint32 CodiSubAgent = 0;
    QStringList subAgent; // NomSub, AdrecaSub, CPSub, PoblacioSub, ProvinciaSub, PaisSub, NIFSub
    QString Referencia, NomRam, NomCedent;
    QDate DataEfecte;
    Import Comissio, ImportIRPF;
    qint32 CodiBanc = 0, NumApunt = 0, idMED = 0;
};

// Every line not yet in a receipt of every finalised sub-agent settlement,
// by sub-agent, then entry and share.
Result<QList<LiniaRebut>> LiniesRebuts(Connexio& c);

// The receipt's records of one sub-agent's lines, in their order: each
// line's own values, the sub-agent's totals on every record, "S" in Darrer
// on the last.
Result<MergeData> RegistresRebut(const QList<LiniaRebut>& linies);

// The withholding over the commissions in per cent, to two decimals (an exact
// half to the even digit), as "#0.0000"; 0 when the commissions total 0.
QString PercentatgeIRPF(Import comissions, Import irpf);

// Writes the receipts of the lines, one sub-agent at a time: each receipt
// written, left alone or not written and why. With `respectaExistents` a
// receipt already written today is left alone and "El documento ya existe"
// told; otherwise it is replaced. A missing template writes none and stamps
// nothing, told once. Each sub-agent is one receipt (TiradaFeta::noEscrits).
TiradaFeta GeneraRebuts(Sessio& s, const QList<LiniaRebut>& linies, bool respectaExistents);

// What the window says once the run ends (MissatgeTirada): how many
// receipts were written, or that none was, and how many could not be.
inline constexpr TextosTirada TextosRebuts{
    "No se ha generado ningun recibo de comisiones a subagentes para el intervalo de fechas "
    "indicado",
    " recibos de comisiones a subagentes", " recibo de comisiones a subagentes",
    " recibos de comisiones a subagentes"};
