#pragma once

#include "foundation/DocumentsFets.h"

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

// What a run of letters or receipts did, and how many of the items it was
// given are left without their document: one that could not be written, or
// one the run did not reach. A document left from before counts as done.
struct TiradaFeta : DocumentsFets {
    qsizetype noEscrits = 0;
};

// What a run of letters or receipts says as it closes: `cap` when it wrote
// none and none failed; else "Se han generado ", the count and `escrits`
// when it wrote some and, on a line of its own, how many could not be
// written: "No se ha podido generar 1" and `un`, or "No se han podido
// generar ", the count and `diversos`.
struct TextosTirada {
    const char* cap;
    const char* escrits;
    const char* un;
    const char* diversos;
};

inline QString MissatgeTirada(qsizetype escrits, qsizetype noEscrits, const TextosTirada& t)
{
    const QString noFets = noEscrits == 1
                               ? "No se ha podido generar 1" + QString::fromUtf8(t.un)
                               : "No se han podido generar " + QString::number(noEscrits) +
                                     QString::fromUtf8(t.diversos);
    if (escrits == 0) return noEscrits > 0 ? noFets : QString::fromUtf8(t.cap);
    const QString fets =
        "Se han generado " + QString::number(escrits) + QString::fromUtf8(t.escrits);
    return noEscrits > 0 ? fets + '\n' + noFets : fets;
}
