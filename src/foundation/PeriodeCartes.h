#pragma once

#include <QDate>
#include <QString>

// The period a run of letters or receipts proposes after the last one: from
// the day after the end the last run stored (as dd/mm/yyyy text) to the same
// day a month later, less a day (31/01 gives 01/02 to 28/02). Before any run,
// or when what is stored is no date, the month of `avui`, from its first day
// to its last.
struct PeriodeCartes {
    QDate desde, fins;
};

inline PeriodeCartes PeriodeSeguent(const QString& darrerGuardat, const QDate& avui)
{
    QDate darrer = QDate::fromString(darrerGuardat.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!darrer.isValid()) darrer = QDate(avui.year(), avui.month(), 1).addDays(-1);
    const QDate desde = darrer.addDays(1);
    return {desde, desde.addMonths(1).addDays(-1)};
}
