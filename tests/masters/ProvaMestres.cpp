#include "ProvaMestres.h"

#include "foundation/Registres.h"

#include <QTest>

void ProvaMestres::executa(const QStringList& sentencies)
{
    for (const QString& sql : sentencies)
        ProvaSessio::executa(sql);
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
    QCOMPARE(p.compta("SELECT count(*) FROM " + taula), usat ? 1 : 0);
    QCOMPARE(p.compta("SELECT count(*) FROM HistoricBorrats WHERE NomTaula = ? AND ValorClau1 = ?",
                      {taula, clau}),
             usat ? 0 : 1);
}
