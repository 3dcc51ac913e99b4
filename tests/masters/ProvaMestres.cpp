/*
 * Gives the master window tests their session and database helpers, and one shared check of the
 * delete button that looks at the dialogs, the table and the deletion history.
 */
#include "ProvaMestres.h"

#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QTest>

ProvaMestres::ProvaMestres(const QString& accessos)
    : AmbSessio(accessos)
{
}

qint64 ProvaMestres::compta(const QString& sql, const QVariantList& valors)
{
    return ValorEnterSQL(c(), sql, valors);
}

void ProvaMestres::executa(const QStringList& sentencies)
{
    // A failing QVERIFY2 marks the test as failed and leaves this function only; the caller goes
    // on with its next line.
    for (const QString& sql : sentencies)
        QVERIFY2(c().executaOk(sql), qPrintable(sql + ": " + c().lastError()));
}

void comprovaEsborrat(ProvaMestres& p, QWidget& w, const QString& taula, const QString& clau,
                      const QString& taulaQueUsa)
{
    p.dialegs.respostes.enqueue(Dialegs::Si);
    prem(w, "cmbBorrar");
    const bool usat = !taulaQueUsa.isEmpty();
    QCOMPARE(p.dialegs.texts(), QStringList{usat ? "En la tabla " + taulaQueUsa +
                                                       " hay registros que utilizan este elemento"
                                                 : "¿Seguro que quiere eliminar este registro?"});
    // The whole table is counted, so the caller must have put exactly one row in it.
    QCOMPARE(p.compta("SELECT count(*) FROM " + taula), usat ? 1 : 0);
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = ? AND ValorClau1 = ?",
                      {taula, clau}),
             usat ? 0 : 1);
}
