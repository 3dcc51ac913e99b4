#include "Mestres.h"

#include "foundation/Registres.h"

#include <QPlainTextEdit>

#include "db/Binder.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Sessio.h"

#include <QLineEdit>
#include <QSqlQuery>

namespace {

QString missatgeUs(const QString& taula)
{
    return "En la tabla " + taula + " hay registros que utilizan este elemento";
}

bool usa(Connexio& c, const Referencia& r, const QVariant& clau, QString* error)
{
    QStringList iguals;
    for (const QString& columna : r.columnes)
        iguals << columna + " = ?";
    QString sql = "SELECT 1 FROM " + r.taula + " WHERE (" + iguals.join(" OR ") + ")";
    if (!r.condicio.isEmpty()) sql += " AND " + r.condicio;
    const QVariant valor = r.comText ? QVariant(clau.toString()) : clau;
    QSqlQuery q = c.executa(sql + " LIMIT 1", QVariantList(r.columnes.size(), valor));
    if (!q.isActive()) *error = c.lastError();
    return q.next();
}

// Why the row must stay: the table that names it, or the failure of the
// check; "" when it may go.
QString motiuPerQuedar(Connexio& c, const QList<Referencia>& refs, const QVariant& clau)
{
    QString error;
    const QString taula = TaulaQueUsa(c, refs, clau, &error);
    return taula.isEmpty() ? error : missatgeUs(taula);
}

bool esborraEnTransaccio(Sessio& s, RowSet& rs, const QString& nomTaula,
                         const QList<Referencia>& refs, const EsborraDependents& dependents,
                         const QVariant& clau, QString& missatge)
{
    Connexio& c = rs.connexio();
    Transaccio tx(c);
    if (!tx.ok()) {
        missatge = c.lastError();
        return false;
    }
    missatge = motiuPerQuedar(c, refs, clau);
    if (!missatge.isEmpty() || (dependents && !dependents(clau, missatge)) ||
        BorraAmbHistoric(s, rs, nomTaula, false) != 0)
        return false;
    if (tx.confirma()) return true;
    missatge = c.lastError();
    rs.requery(); // the row set dropped a row that is still stored
    return false;
}

} // namespace

qint64 SeguentNumero(Connexio& c, const QString& sqlMaxim, const QVariantList& valors)
{
    QSqlQuery q = c.executa(sqlMaxim, valors);
    if (!q.isActive()) return -1;
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : 1;
}

bool RefusaSenseNumero(Sessio& s)
{
    s.dialegs.missatge("No se pudo obtener el código del nuevo registro\r\n" +
                           s.connexio().lastError(),
                       Dialegs::Icona::Error);
    return false;
}

bool PosaNumero(Sessio& s, Binder& b, QLineEdit* caixa, qint64 numero)
{
    if (numero < 0) return RefusaSenseNumero(s);
    const QString text = QString::number(numero);
    // A number the box cannot hold would be cut into another code.
    if (text.size() > caixa->maxLength()) {
        s.dialegs.missatge("No quedan códigos por asignar", Dialegs::Icona::Error);
        return false;
    }
    caixa->setText(text);
    b.marcaCanviat(caixa);
    return true;
}

bool DesaAmbHistoric(Sessio& s, Binder& b, const QString& nomTaula)
{
    QString erroni;
    if (!b.escriu(&erroni)) {
        s.dialegs.missatge("Valor incorrecto", Dialegs::Icona::Error);
        if (QWidget* w = b.control(erroni)) w->setFocus();
        return false;
    }
    return GravaAmbHistoric(s, b.rowSet(), nomTaula, false) == 0;
}

QString TaulaQueUsa(Connexio& c, const QList<Referencia>& refs, const QVariant& clau,
                    QString* error)
{
    for (const Referencia& r : refs) {
        if (usa(c, r, clau, error)) return r.taula;
        if (!error->isEmpty()) return {};
    }
    return {};
}

bool EsborraSiNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                     const QList<Referencia>& refs, const EsborraDependents& dependents)
{
    if (!rs.teFila()) return false;
    const QVariant clau = rs.valorOriginal(campClau);
    QString missatge = motiuPerQuedar(rs.connexio(), refs, clau);
    if (missatge.isEmpty()) {
        if (s.dialegs.missatge(PreguntaEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                               Dialegs::No) != Dialegs::Si)
            return false;
        if (esborraEnTransaccio(s, rs, nomTaula, refs, dependents, clau, missatge)) return true;
    }
    // Shown once the transaction has ended, so that no lock waits on the user.
    if (!missatge.isEmpty()) s.dialegs.missatge(missatge, Dialegs::Icona::Error);
    return false;
}

QLineEdit* CaixaText(QWidget* pare, int index, int longitud)
{
    auto* box = new QLineEdit(pare);
    box->setObjectName(QString("txtFields_%1").arg(index));
    box->setMaxLength(longitud);
    return box;
}

QWidget* CaixaCamp(QWidget* pare, int index, int longitud)
{
    if (longitud > 0) return CaixaText(pare, index, longitud);
    auto* memo = new QPlainTextEdit(pare);
    memo->setObjectName(QString("txtFields_%1").arg(index));
    return memo;
}
