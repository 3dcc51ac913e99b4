#pragma once

#include "db/Import.h"
#include "platform/Result.h"
#include "db/Sentencia.h"
#include "documents/DocumentsBorder.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <type_traits>

class Connexio;
class Dialecte;
class QSqlQuery;

// The running balance between the office and each counterparty of a
// cedent's bordereaux (SaldosFinancers): one record per balance account and
// bordereau date, written by the account statements, which are also the only
// ones to stamp the settlement lines they count (DataCartaSaldoFinancer).
// Each record rolls the balance forward: the previous record's final balance
// plus the technical balance of the date's bordereau lines less what was
// settled since, each settlement line counted in one statement only.

// A balance account: the bordereau's cedent, producer (blank for none),
// contract type and branch, and the counterparty, whose settlement lines are
// those of its kind: "C" the cedent, "R" a reinsurer placed directly, "B" a
// providing intermediary, alone (no CodiCia2) or for the reinsurer CodiCia2
// behind it.
struct CompteSaldo {
    QString CodiCedent, CodiDovrel, Tipus, CodiRam;
    QString TipusCia, CodiCia, CodiCia2;
};

// The cedent's own account of the bordereau.
CompteSaldo CompteCedent(const BorderActual& border);

// A bordereau line's share of the technical balance, from its stored values
// (the line's amounts already carry the movement's sign) and its movement's
// settlement type. The cedent side counts a premium line ("P") as
// ImportBorder less the cedent's commission and any other kind against it;
// the reinsurer side the other way round, less the reinsurer's commission.
// A movement settled by current account counts only what passes through
// the office (SaldoTecnicBorder). An amount that cannot be read is refused.
enum class CostatSaldo { Cedent, Reasseguradora };
struct ValorsLiniaSaldo {
    QVariant TipusBorder, TipusLiquidacio, ImportBorder, RetencioCedent, RetencioReasseguradora;
};
Result<Import> SaldoTecnicLinia(CostatSaldo costat, const ValorsLiniaSaldo& linia);
// Those of a bordereau line read by their column names, as ConsultaLiniesBorder
// and the cedent statement's query name them.
ValorsLiniaSaldo ValorsLiniaSaldoBorder(const QSqlQuery& q);

// The final balance of the account's latest record strictly before the
// date; 0 when there is none.
Result<Import> LlegeixSaldoAnterior(Connexio& c, const CompteSaldo& compte, const QDate& data);

// A settlement line an account may count, with the money it moved with the
// company: Import less Retencio, or, by current account, the office's
// brokerage alone (RegistresDeSumes).
struct LiniaCobrament {
    qint64 CodiBanc = 0, NumApunt = 0, idMED = 0;
    Import net;
};

// " FROM" the settlement lines (MFD) joined to their breakdown row (MED),
// movement (MEC), entry (MF) and contract (Cap).
QString TaulesLiniesCobrament();

// The finalised settlement lines of the account's counterparty on the
// account's contracts, entered up to the date and not stamped with another,
// in key order.
Sentencia ConsultaLiniesCobrament(const Dialecte& d, const CompteSaldo& compte, const QDate& data);
Result<QList<LiniaCobrament>> LiniesCobrament(Connexio& c, const CompteSaldo& compte,
                                              const QDate& data);
// The lines of every reinsurer's and providing intermediary's account of
// the bordereau's contracts (`base`'s cedent, producer, type and branch)
// that the statements of the date may count, read at once and told apart
// by account (ClauCompteSaldo), each account's in key order: a run of many
// accounts reads its lines once, not once an account.
using LiniesPerCompte = QHash<QString, QList<LiniaCobrament>>;
Sentencia ConsultaLiniesCobramentReas(const Dialecte& d, const CompteSaldo& base,
                                      const QDate& data);
Result<LiniesPerCompte> LiniesCobramentReas(Connexio& c, const CompteSaldo& base,
                                            const QDate& data);
QString ClauCompteSaldo(const CompteSaldo& compte);
// Stamps each line with the date, unless another statement stamped it with
// its own meanwhile, and adds up the lines it stamped: a line counts in one
// statement only, however many run at once.
Result<Import> SegellaCobraments(Connexio& c, const QList<LiniaCobrament>& linies,
                                 const QDate& data);
// Both: the collections and payments that the statement of the date counts.
Result<Import> CalculaCobraments(Connexio& c, const CompteSaldo& compte, const QDate& data);

// The accounts a statement run of the bordereau's date writes.
using ComptesExtracte = std::function<Result<QList<CompteSaldo>>(const BorderActual&)>;

// Refuses a statement run of the bordereau's date, before it writes
// anything, when an account it writes (`comptes`) has a record before the
// date and a finalised bordereau of the same cedent, producer, type and
// branch, dated after that record and before the date, has no statement of
// its own while the run of its date would write the account
// (`comptesDeData`): the record of this date would carry the earlier
// balance past that bordereau, whose technical balance no record would then
// hold. The refusal names the earliest such bordereau and its date. An
// account's first statement is not held back, nor by bordereaux older than
// its previous record.
Result<> ComprovaExtractesAnteriors(Connexio& c, const BorderActual& border,
                                    const QList<CompteSaldo>& comptes,
                                    const ComptesExtracte& comptesDeData);

// The amounts of a balance record.
struct ImportsSaldo {
    Import SaldoTecnic, SaldoFinancerAnterior, TotalCobraments;
    Import SaldoFinancerFinal() const
    {
        return SaldoTecnic + SaldoFinancerAnterior - TotalCobraments;
    }
};

// Adds the account's record of the date, or replaces its amounts.
Result<> GravaSaldoFinancer(Connexio& c, const CompteSaldo& compte, const QDate& data,
                            const ImportsSaldo& imports);

// The whole roll-forward of one account for the statement of the date: the
// previous balance, the settlement lines counted and stamped, the record.
// Runs inside the caller's transaction, which holds the account until it
// ends: another roll of the account waits for it.
Result<ImportsSaldo> RodaSaldo(Connexio& c, const CompteSaldo& compte, const QDate& data,
                               Import saldoTecnic);
// The same over the account's settlement lines read beforehand.
Result<ImportsSaldo> RodaSaldo(Connexio& c, const CompteSaldo& compte, const QDate& data,
                               Import saldoTecnic, const QList<LiniaCobrament>& linies);

// How amounts show in the statements: a blank for zero.
QString ImportExtracte(Import i);

// Where a statement's document goes.
struct DocumentExtracte {
    QString codi, plantilla, carpeta;
    int any = 0;
};

// The path of the statement's document.
QString CamiExtracte(const Sessio& s, const DocumentExtracte& document);

// One statement as one unit of work: `saldos` rolls its accounts forward
// (records written, lines stamped) and gives the records of its document,
// which is then merged. It is kept only when this run wrote the document:
// one already there ("El documento ya existe") keeps the records and stamps
// of the run that wrote it, and anything that fails on the way, the merge
// too, undoes all of it, so that no record or stamp stands without the
// document that states it.
DocumentsFets CombinaExtracte(Sessio& s, const DocumentExtracte& document,
                              const std::function<Result<MergeData>()>& saldos);
