#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <QString>

class Connexio;

// A company's running balance as staff read it before calling about money:
// what its latest balance records left, what its bordereaux add since, and
// what has been collected or paid and not yet taken into a balance record.
struct SaldoCompanyia {
    Import anterior; // the latest balance of each balance group, added
    // Premiums less claims and reserves of its bordereaux dated after its
    // group's latest balance record, or of all of them in a group without
    // one yet; of a movement settled by current account, only the brokerage
    // its side pays the office (SaldoTecnicBorder).
    Import tecnic;
    // The money of its finalised settlement lines not in a balance record.
    Import cobramentsPagaments;
    QDate data = DataSenseSaldo(); // the latest of the groups' latest balance dates

    Import final() const { return anterior + tecnic - cobramentsPagaments; }

    // The date that stands for "no balance yet": a balance on or before it is
    // counted but its date is not shown.
    static QDate DataSenseSaldo() { return QDate(1980, 1, 1); }
    bool teData() const { return data > DataSenseSaldo(); }
};

// The balance of the company `codi` of kind `tipusCia`, by its balance
// groups: each from its latest balance record (SaldosFinancers) with the
// bordereaux and settlement lines that record does not yet hold, and a
// group without a record from 0 with all of them, so that a company is
// shown at what it owes before its first statement. A cedent or producer
// ("C", "D") is seen from the cedent side, through the headers of the
// bordereaux it is the cedent or the producer of; a reinsurer ("R") or a
// providing intermediary ("B") from its shares in the bordereau lines, with
// the opposite sign: a reinsurer's placed with no intermediary between, an
// intermediary's in the group of the reinsurer behind it, so that each
// share counts once. Any other kind has no side in a bordereau and no
// technical balance.
Result<SaldoCompanyia> CalculaSaldoCompanyia(Connexio& c, const QString& codi,
                                             const QString& tipusCia);
