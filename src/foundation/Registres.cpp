#include "Registres.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "db/RowSet.h"
#include "platform/Dialegs.h"

#include <QSqlQuery>

QVariant LlegeixParametre(Connexio& c, const QString& nom, const QVariant& perDefecte)
{
    QSqlQuery q = c.executa("SELECT Valor FROM Configuracio WHERE Parametre = ?", {nom});
    if (!q.isActive() || !q.next()) return perDefecte;
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

bool GravaParametre(Connexio& c, Dialegs& d, const QString& nom, QString& valor)
{
    RowSet rs(c, "SELECT * FROM Configuracio WHERE Parametre = ?", {nom});
    if (!rs.obre()) {
        d.missatge(rs.error());
        return false;
    }
    if (rs.eof()) {
        if (!AfegeixRegistre(rs, d)) return false;
        rs.setValor("Parametre", nom);
    }
    const int size = rs.camp(rs.indexCamp("Valor")).mida;
    if (size > 0 && valor.trimmed().size() > size) valor = valor.left(size);
    rs.setValor("Valor", valor.trimmed().isEmpty() ? QString(" ") : valor);
    return GravaRegistre(rs, d);
}

bool AfegeixRegistre(RowSet& rs, Dialegs& d)
{
    // Bounded: a row set that cannot add keeps failing, and the user is asked
    // each time whether to go on.
    while (!rs.addNew()) {
        const QString text = "Error añadiendo registro: " + rs.error() + "\r\nReintentamos?";
        if (d.missatge(text, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No) != Dialegs::Si)
            return false;
    }
    return true;
}

bool GravaRegistre(RowSet& rs, Dialegs& d)
{
    if (rs.update()) return true;
    d.missatge(rs.error());
    rs.cancelUpdate();
    return false;
}

QString MissatgeNoEsborrat(const QString& error)
{
    return "No se pudo borrar el registro\r\n" + error;
}

bool EsborraRegistre(RowSet& rs, Dialegs& d)
{
    if (rs.esborra()) return true;
    d.missatge(MissatgeNoEsborrat(rs.error()));
    rs.cancelBatch();
    return false;
}

bool EsborraAmbConfirmacio(RowSet& rs, Dialegs& d)
{
    const auto answer = d.missatge(PreguntaEsborrar, Dialegs::Icona::Error,
                                   Dialegs::Si | Dialegs::No, Dialegs::No, "ATENCIÓN");
    if (answer != Dialegs::Si) return false;
    if (!EsborraRegistre(rs, d)) return false;
    rs.requery();
    return true;
}

qint64 ValorEnterSQL(Connexio& c, const QString& sql, const QVariantList& valors)
{
    const QVariant v = c.valor(sql, valors);
    return v.isNull() ? 0 : v.toLongLong();
}

QString TraduccioCamp(Connexio& c, const QString& nomCamp)
{
    QHash<QString, QString>& cache = c.traduccions();
    if (const auto it = cache.constFind(nomCamp.toLower()); it != cache.constEnd()) return *it;
    QSqlQuery q = c.executa("SELECT Traduccio1 FROM NomCamps WHERE NomCamp = ?", {nomCamp});
    QString caption = nomCamp;
    if (q.isActive() && q.next()) caption = q.value(0).isNull() ? QString() : q.value(0).toString();
    cache.insert(nomCamp.toLower(), caption);
    return caption;
}
