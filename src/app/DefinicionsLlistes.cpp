#include "DefinicionsLlistes.h"

#include "app/SqlLectura.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QSqlField>

namespace {

QStringList columna0(Connexio& c, const QString& sql)
{
    QStringList out;
    QSqlQuery q = c.executa(sql);
    while (q.isActive() && q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

bool DefinicionsLlistes::falla(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

QStringList DefinicionsLlistes::llistesPossibles()
{
    return columna0(c_, "SELECT Llista FROM LlistesPossibles ORDER BY Llista");
}

QStringList DefinicionsLlistes::llistesDefinides()
{
    return columna0(c_, "SELECT Llista FROM SeleccioLlistes ORDER BY Llista");
}

Result<std::optional<QString>> DefinicionsLlistes::sentencia(const QString& llista)
{
    const Result<std::optional<QVariant>> sql =
        c_.cerca("SELECT SQL FROM SeleccioLlistes WHERE Llista = ?", {llista});
    if (!sql) return sql.failure();
    if (!*sql) return std::optional<QString>();
    return std::optional((*sql)->toString());
}

std::optional<ColumnaDefinida> DefinicionsLlistes::columna(const QString& llista, int numCamp)
{
    QSqlQuery q = c_.executa("SELECT NomCamp, Titol, Tamany, OrdreInicial FROM Llistes "
                             "WHERE Llista = ? AND NumCamp = ?",
                             {llista, numCamp});
    if (!q.isActive() || !q.next()) return std::nullopt;
    return ColumnaDefinida{llista,
                           numCamp,
                           q.value(0).toString(),
                           q.value(1).toString(),
                           q.value(2).toInt(),
                           ValorLogic(q.value(3))};
}

QStringList DefinicionsLlistes::campsDisponibles(const QString& llista, QString* error)
{
    const Result<std::optional<QString>> sql = sentencia(llista);
    if (!sql) {
        falla(error, sql.failure().message());
        return {};
    }
    if (!*sql) {
        falla(error, SenseLlista);
        return {};
    }
    const std::optional<QSqlRecord> rec = ExecutaLectura(c_, **sql, error);
    if (!rec) return {};
    const Dialecte& d = c_.dialecte();
    QStringList noms, out;
    for (int i = 0; i < rec->count(); ++i)
        noms << rec->fieldName(i).toLower();
    for (int i = 0; i < rec->count(); ++i) {
        const QString nom = rec->fieldName(i);
        const QString taula = rec->field(i).tableName();
        // Two tables giving one name: each is told apart by its table.
        const bool repetit = noms.count(nom.toLower()) > 1 && !taula.isEmpty();
        out << (repetit ? d.NomCampSQL(nom, taula) : d.NomCampSQL(nom));
    }
    return out;
}

int DefinicionsLlistes::seguentNumCamp(const QString& llista)
{
    return int(ValorEnterSQL(
        c_, "SELECT COALESCE(MAX(NumCamp), 0) + 1 FROM Llistes WHERE Llista = ?", {llista}));
}

DefinicionsLlistes::Resultat DefinicionsLlistes::desaDefinicio(const QString& llista,
                                                               const QString& sql, bool afegint,
                                                               QString* error)
{
    if (!ExecutaLectura(c_, sql, error)) return Resultat::SentenciaIncorrecta;
    if (llista.trimmed().isEmpty()) {
        falla(error, "Falta el nombre de la lista");
        return Resultat::Error;
    }
    bool ok;
    QString why;
    if (afegint) {
        ok = c_.executaOk("INSERT INTO SeleccioLlistes (Llista, SQL) VALUES (?, ?)", {llista, sql});
        why = c_.lastError();
    } else {
        QSqlQuery q =
            c_.executa("UPDATE SeleccioLlistes SET SQL = ? WHERE Llista = ?", {sql, llista});
        ok = q.isActive() && q.numRowsAffected() == 1;
        why = q.isActive() ? RowSet::errorConflicte() : c_.lastError();
    }
    if (ok) return Resultat::Desat;
    falla(error, why);
    return Resultat::Error;
}

bool DefinicionsLlistes::desaColumna(const ColumnaDefinida& col, bool afegint, QString* error)
{
    Transaccio t(c_);
    if (!t.ok()) return falla(error, c_.lastError());
    if (col.OrdreInicial &&
        !c_.executaOk("UPDATE Llistes SET OrdreInicial = 0 WHERE Llista = ?", {col.Llista}))
        return falla(error, c_.lastError());
    const int flag = col.OrdreInicial ? 1 : 0;
    QSqlQuery q =
        afegint
            ? c_.executa(
                  "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol, Tamany, OrdreInicial) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {col.Llista, col.NumCamp, col.NomCamp, col.Titol, col.Tamany, flag})
            : c_.executa("UPDATE Llistes SET NomCamp = ?, Titol = ?, Tamany = ?, OrdreInicial = ? "
                         "WHERE Llista = ? AND NumCamp = ?",
                         {col.NomCamp, col.Titol, col.Tamany, flag, col.Llista, col.NumCamp});
    if (!q.isActive()) return falla(error, c_.lastError());
    if (q.numRowsAffected() != 1) return falla(error, RowSet::errorConflicte());
    return t.confirma() || falla(error, c_.lastError());
}

bool DefinicionsLlistes::esborraDefinicio(const QString& llista, QString* error)
{
    Transaccio t(c_);
    const bool ok = t.ok() && c_.executaOk("DELETE FROM Llistes WHERE Llista = ?", {llista}) &&
                    c_.executaOk("DELETE FROM SeleccioLlistes WHERE Llista = ?", {llista}) &&
                    t.confirma();
    return ok || falla(error, c_.lastError());
}

bool DefinicionsLlistes::esborraColumna(const QString& llista, int numCamp, QString* error)
{
    return c_.executaOk("DELETE FROM Llistes WHERE Llista = ? AND NumCamp = ?",
                        {llista, numCamp}) ||
           falla(error, c_.lastError());
}
