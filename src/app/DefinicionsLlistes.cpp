/*
 * Keeps the definitions of lists in two tables: SeleccioLlistes holds one query per list, and
 * Llistes its numbered columns. The query ties them together, since the fields a column can show
 * are found by running it, and it is run once more before being saved. Lookups separate a failed
 * read from a row that is not there. Saving a column and deleting a list take several statements,
 * so each runs in a transaction confirmed as its last step.
 */
#include "DefinicionsLlistes.h"

#include "app/SqlLectura.h"
#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QSqlField>
#include <QSqlRecord>


Result<QStringList> DefinicionsLlistes::llistesPossibles()
{
    return c_.columna("SELECT Llista FROM LlistesPossibles ORDER BY Llista");
}

Result<QStringList> DefinicionsLlistes::llistesDefinides()
{
    return c_.columna("SELECT Llista FROM SeleccioLlistes ORDER BY Llista");
}

Result<std::optional<QString>> DefinicionsLlistes::sentencia(const QString& llista)
{
    const Result<std::optional<QVariant>> sql =
        c_.cerca("SELECT SQL FROM SeleccioLlistes WHERE Llista = ?", {llista});
    if (!sql) return sql.failure();
    if (!*sql) return std::optional<QString>();
    // A row whose SQL is Null gives "", not nullopt, which is kept for a list without a row.
    return std::optional((*sql)->toString());
}

Result<std::optional<ColumnaDefinida>> DefinicionsLlistes::columna(const QString& llista,
                                                                   int numCamp)
{
    const Result<std::optional<QSqlRecord>> fila =
        c_.primera("SELECT NomCamp, Titol, Tamany, OrdreInicial FROM Llistes "
                   "WHERE Llista = ? AND NumCamp = ?",
                   {llista, numCamp});
    if (!fila) return fila.failure();
    if (!*fila) return std::optional<ColumnaDefinida>();
    const QSqlRecord& r = **fila;
    return std::optional(ColumnaDefinida{llista, numCamp, r.value(0).toString(),
                                         r.value(1).toString(), r.value(2).toInt(),
                                         ValorLogic(r.value(3))});
}

Result<QStringList> DefinicionsLlistes::campsDisponibles(const QString& llista)
{
    const Result<std::optional<QString>> sql = sentencia(llista);
    if (!sql) return sql.failure();
    if (!*sql) return Failure(SenseLlista);
    const Result<QSqlRecord> rec = ExecutaLectura(c_, **sql);
    if (!rec) return rec.failure();
    const Dialecte& d = c_.dialecte();
    QStringList noms, out;
    // Names are counted in lower case because SQL matches them without regard to case: "Codi" from
    // one table and "CODI" from another count as repeated.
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

Result<int> DefinicionsLlistes::seguentNumCamp(const QString& llista)
{
    // COALESCE makes the first column of a list number 1. Gaps are not refilled: after columns 1,
    // 2 and 5 the next is 6.
    const Result<std::optional<QVariant>> numero =
        c_.cerca("SELECT COALESCE(MAX(NumCamp), 0) + 1 FROM Llistes WHERE Llista = ?", {llista});
    if (!numero) return numero.failure();
    return numero->value_or(QVariant()).toInt();
}

Result<> DefinicionsLlistes::desaDefinicio(const QString& llista, const QString& sql, bool afegint)
{
    // Running the query is the check, so one the database can't execute is not stored; its own
    // message gives way to a fixed one.
    if (!ExecutaLectura(c_, sql)) return Failure("Instrucción SQL incorrecta");
    if (llista.trimmed().isEmpty()) return Failure("Falta el nombre de la lista");
    if (afegint)
        return c_.escriu("INSERT INTO SeleccioLlistes (Llista, SQL) VALUES (?, ?)", {llista, sql});
    const Result<qsizetype> desades =
        c_.escriuFiles("UPDATE SeleccioLlistes SET SQL = ? WHERE Llista = ?", {sql, llista});
    if (!desades) return desades.failure();
    // Zero rows changed means no definition has this name now, for instance because it was deleted
    // after being opened, and that is reported as a conflict.
    if (*desades != 1) return Failure(RowSet::errorConflicte());
    return {};
}

Result<> DefinicionsLlistes::desaColumna(const ColumnaDefinida& col, bool afegint)
{
    Transaccio t(c_);
    if (!t.ok()) return t.failure();
    // A list has at most one column of initial order. The flag is cleared on the whole list before
    // the column is written: with column 1 flagged, saving column 3 as initial clears 1 and then
    // sets 3. In the other order the clearing would wipe the new flag too. Saving a column without
    // the flag leaves the others alone.
    if (col.OrdreInicial) {
        const Result<> tret =
            c_.escriu("UPDATE Llistes SET OrdreInicial = 0 WHERE Llista = ?", {col.Llista});
        if (!tret) return tret;
    }
    const int flag = col.OrdreInicial ? 1 : 0;
    const Result<qsizetype> desades =
        afegint
            ? c_.escriuFiles(
                  "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol, Tamany, OrdreInicial) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {col.Llista, col.NumCamp, col.NomCamp, col.Titol, col.Tamany, flag})
            : c_.escriuFiles("UPDATE Llistes SET NomCamp = ?, Titol = ?, Tamany = ?, OrdreInicial = ? "
                             "WHERE Llista = ? AND NumCamp = ?",
                             {col.NomCamp, col.Titol, col.Tamany, flag, col.Llista, col.NumCamp});
    if (!desades) return desades.failure();
    // Returning here skips confirma, so the clearing of the other flags is not confirmed without
    // the column it was made for.
    if (*desades != 1) return Failure(RowSet::errorConflicte());
    return t.confirma();
}

Result<> DefinicionsLlistes::esborraDefinicio(const QString& llista)
{
    Transaccio t(c_);
    if (!t.ok()) return t.failure();
    // Columns go first, then the query they belong to. Deleting no rows is not an error, so a list
    // without columns is removed the same way.
    for (const char* sql :
         {"DELETE FROM Llistes WHERE Llista = ?", "DELETE FROM SeleccioLlistes WHERE Llista = ?"})
        if (Result<> esborrat = c_.escriu(sql, {llista}); !esborrat) return esborrat;
    return t.confirma();
}

Result<> DefinicionsLlistes::esborraColumna(const QString& llista, int numCamp)
{
    // The remaining columns keep their numbers: removing 2 of 1, 2, 3 leaves a gap and the next
    // new one is 4, while removing 3 lets seguentNumCamp give 3 again.
    return c_.escriu("DELETE FROM Llistes WHERE Llista = ? AND NumCamp = ?", {llista, numCamp});
}
