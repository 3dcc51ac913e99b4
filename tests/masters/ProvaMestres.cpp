#include "ProvaMestres.h"

#include "foundation/Historic.h"
#include "foundation/Registres.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

ProvaMestres::ProvaMestres(const QString& accessos)
{
    sessio.ConnexioBD = db.altra();
    sessio.AccessosPerfil = accessos;
    sessio.CodiUsuariActual = "ADMIN";
    CarregaTaulesHistoric(sessio);
}

qint64 ProvaMestres::compta(const QString& sql, const QVariantList& valors)
{
    return ValorEnterSQL(c(), sql, valors);
}

void ProvaMestres::executa(const QStringList& sentencies)
{
    for (const QString& sql : sentencies)
        QVERIFY2(c().executaOk(sql), qPrintable(sql + ": " + c().lastError()));
}

void prem(QWidget& w, const QString& boto)
{
    auto* b = w.findChild<QAbstractButton*>(boto);
    QVERIFY2(b, qPrintable(boto));
    QTest::mouseClick(b, Qt::LeftButton);
}

void escriuA(QWidget& w, const QString& caixa, const QString& text)
{
    auto* box = w.findChild<QLineEdit*>(caixa);
    QVERIFY2(box, qPrintable(caixa));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

QString textDe(QWidget& w, const QString& caixa)
{
    auto* box = w.findChild<QLineEdit*>(caixa);
    return box ? box->text() : "<" + caixa + "?>";
}

void surtDe(QWidget& w, const QString& control)
{
    QFocusEvent sortida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w.findChild<QWidget*>(control), &sortida);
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
