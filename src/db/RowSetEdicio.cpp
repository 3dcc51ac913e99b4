/*
 * Adds, saves, cancels and deletes rows of a row set, one edit at a time. addNew or a changed
 * field opens an edit on the current row, update sends it as an INSERT or an UPDATE, and
 * cancelUpdate takes it back in memory. Statements find the stored row by its original values, so
 * a change made elsewhere shows as a conflict. The rows live in store_, shared with the clones, so
 * adding and removing go through it and the other views are told.
 */
#include "RowSetDades.h"

#include "db/Connexio.h"
#include "db/Import.h"
#include "db/Referencies.h"

#include <QSqlQuery>

using namespace rowset_detail;

bool RowSet::addNew()
{
    // mode_ describes a single row, so an edit still open has to be finished before another row
    // can become the current one.
    if (!obert() || !acabaEdicio())
        return falla(failure_.text().isEmpty() ? Failure("La consulta no está abierta") : failure_);
    const QVariantList inicials = valorsNous();
    FilaPropia f(Fila::crea(store_->diposit, store_->tipus.data(), int(store_->camps.size())));
    f->restaura(inicials, {});
    f->nova();
    // The pointer is taken before f is moved into the store, which owns the row from then on;
    // vista_ only points to it.
    Fila* raw = f.get();
    // Passing this keeps the store from calling filaAfegida here: this view appends the row itself
    // just below, and a second call would be one too many.
    store_->afegeix(std::move(f), this);
    vista_.push_back(raw);
    pos_ = int(vista_.size()) - 1;
    mode_ = Mode::Afegint;
    avisa(Motiu::Afegit);
    return true;
}

// Gives one value per field, in field order. A field without a column in the base table, or a row
// set without a base table, gets an empty QVariant so that the positions still match.
QVariantList RowSet::valorsNous() const
{
    const Taula* base = Esquema::programa().taula(store_->taulaBase);
    QVariantList out;
    out.reserve(store_->camps.size());
    for (const CampInfo& camp : store_->camps) {
        const Columna* col = base ? base->columna(camp.nom) : nullptr;
        out << (col ? defaultOf(*col) : QVariant());
    }
    return out;
}

// Fields with no table are passed over because they are never written. A mida of 0 sets no limit;
// with a mida of 3, "ABC" passes and "ABCD" is refused.
bool RowSet::comprovaMides(const Fila* f)
{
    for (int i = 0; i < store_->camps.size(); ++i) {
        const CampInfo& c = store_->camps[i];
        const QVariant v = f->valor(i);
        if (c.taula.isEmpty() || v.isNull()) continue;
        if (c.mida > 0 && v.toString().size() > c.mida)
            return falla(
                QString("El valor del campo %1 supera los %2 caracteres").arg(c.nom).arg(c.mida));
        // Beyond the largest amount a REAL no longer keeps four exact decimals.
        if (c.tipus == TipusCamp::Import && f->canviat(i)) {
            // An unchanged amount is not checked here, and actualitza leaves it out of its SET as
            // well.
            const std::optional<Import> import = Import::deValor(v);
            if (!import || import->abs() > Import::maxim())
                return falla(QString("El valor del campo %1 no es un importe válido").arg(c.nom));
        }
    }
    return true;
}

bool RowSet::inserta(Fila* f)
{
    QStringList cols, marks;
    QVariantList args;
    QString identity;
    for (int i = 0; i < store_->camps.size(); ++i) {
        const CampInfo& c = store_->camps[i];
        // A join can bring the same column name twice. An INSERT may name it once, so the first
        // field wins, whatever the case of the letters.
        if (c.taula.isEmpty() || cols.contains(c.nom, Qt::CaseInsensitive)) continue;
        // A null identity is left out for the database to number, and RETURNING brings the number
        // back. One that already has a value is written like any other column.
        if (c.tipus == TipusCamp::Identitat && f->valor(i).isNull()) {
            identity = c.nom;
            continue;
        }
        cols << c.nom;
        marks << "?";
        args << f->valor(i);
    }
    QString sql = "INSERT INTO " + store_->taulaBase + " (" + cols.join(", ") + ") VALUES (" +
                  marks.join(", ") + ")";
    if (!identity.isEmpty()) sql += " RETURNING " + identity;
    QSqlQuery q = connexio_.executa(sql, args);
    if (!q.isActive()) return falla(connexio_.lastFailure());
    if (!identity.isEmpty() && q.next()) f->posa(indexCamp(identity), q.value(0).toLongLong());
    return true;
}

// Appends the key's conditions and their arguments in step. Original values are used so that a
// changed key still finds its row: from 5 to 7, the statement sets 7 where the key is 5.
bool RowSet::perClau(const Fila* f, QStringList& where, QVariantList& args)
{
    if (store_->clau.isEmpty()) return falla(ErrorSenseTaula);
    for (const QString& k : store_->clau) {
        const int i = indexCamp(k);
        if (i < 0) return falla(ErrorSenseTaula);
        where << k + " = ?";
        args << f->original(i);
    }
    return true;
}

// Writes only the changed fields and asks that each still hold its original value. If another user
// changed the same field, no row matches and ErrorConflicte is told; a change to a different field
// does not stop the save.
bool RowSet::actualitza(Fila* f)
{
    QStringList sets, where;
    QVariantList setArgs, whereArgs;
    if (!perClau(f, where, whereArgs)) return false;
    for (int i = 0; i < store_->camps.size(); ++i) {
        const CampInfo& c = store_->camps[i];
        if (c.taula.isEmpty() || !f->canviat(i)) continue;
        sets << c.nom + " = ?";
        setArgs << f->valor(i);
        // An amount written by a statement that did not round it is still
        // the amount the row set read.
        const Dialecte& d = connexio_.dialecte();
        where << d.IgualNull(c.tipus == TipusCamp::Import ? d.ArrodoneixImport(c.nom) : c.nom);
        whereArgs << f->original(i);
    }
    if (sets.isEmpty()) return true;
    // Placeholders are filled by position, so the SET values must come before those of the WHERE.
    QSqlQuery q = connexio_.executa("UPDATE " + store_->taulaBase + " SET " + sets.join(", ") +
                                        " WHERE " + where.join(" AND "),
                                    setArgs + whereArgs);
    if (!q.isActive()) return falla(connexio_.lastFailure());
    return q.numRowsAffected() == 1 || falla(ErrorConflicte);
}

// With no edit open there is nothing to save, which counts as success. On failure mode_ and the
// typed values stay, so the caller can correct them and call again, or cancel.
bool RowSet::update()
{
    Fila* f = actual();
    if (mode_ == Mode::Cap || !f) return true;
    if (store_->taulaBase.isEmpty() || store_->clau.isEmpty()) return falla(ErrorSenseTaula);
    if (!comprovaMides(f)) return false;
    const bool ok = mode_ == Mode::Afegint ? inserta(f) : actualitza(f);
    if (!ok) return false;
    f->desada();
    mode_ = Mode::Cap;
    failure_ = {};
    return true;
}

// A new row is removed from the store, and so from the clones too; a row that was already there
// only gets its values back.
void RowSet::cancelUpdate()
{
    Fila* f = actual();
    if (mode_ == Mode::Afegint && f) {
        // Cleared first, because treu calls back into the views and they should not meet an edit
        // on a row that is going.
        mode_ = Mode::Cap;
        store_->treu(f);
        // The new row may have been the last: with 3 rows left, position 3 becomes 2, and with
        // none left it becomes -1.
        pos_ = std::min(pos_, int(vista_.size()) - 1);
        avisa(Motiu::Cancellat);
        return;
    }
    if (f) f->desfes();
    mode_ = Mode::Cap;
    avisa(Motiu::Cancellat);
}

void RowSet::cancelBatch()
{
    // The new row goes before the loop, since removing it erases from the very list the loop
    // walks.
    if (mode_ == Mode::Afegint) cancelUpdate();
    for (const auto& f : store_->files)
        f->desfes();
    mode_ = Mode::Cap;
    avisa(Motiu::Cancellat);
}

// A row never saved is just cancelled. A saved one leaves memory only after the database has
// confirmed the deletion, so a failure keeps it in view.
bool RowSet::esborra()
{
    Fila* f = actual();
    if (!f) return falla("No hay registro actual");
    if (mode_ == Mode::Afegint) {
        cancelUpdate();
        return true;
    }
    if (store_->taulaBase.isEmpty() || store_->clau.isEmpty()) return falla(ErrorSenseTaula);
    if (!esborraDesada(f)) {
        // Rows another user added since the caller's checks: the user is
        // told which table holds them, not the engine's words.
        if (FilaReferida(failure_)) {
            const Result<QString> taula =
                TaulaQueRefereix(connexio_, store_->taulaBase, [this, f](const QString& columna) {
                    // The search asks for the values of the referenced columns; one this row set
                    // does not hold is answered with an empty QVariant.
                    const int i = indexCamp(columna);
                    return i < 0 ? QVariant() : f->original(i);
                });
            if (taula && !taula->isEmpty()) return falla(MissatgeUs(*taula));
        }
        return false;
    }
    mode_ = Mode::Cap;
    store_->treu(f);
    avisa(Motiu::Esborrat);
    return true;
}

// Only the row as it was read is deleted: one that another user changed
// meanwhile is refused, as a save is, and nothing is lost. Whatever fails is
// undone before the failure is told.
bool RowSet::esborraDesada(Fila* f)
{
    Transaccio t(connexio_);
    QVariantList ara;
    if (!t.ok()) return falla(connexio_.lastFailure());
    if (!valorsActuals(f, ara, true)) return false;
    // Stricter than actualitza: every field that belongs to a table is compared, not just the
    // changed ones, because a deletion would lose them all.
    for (int i = 0; i < store_->camps.size(); ++i)
        if (!store_->camps[i].taula.isEmpty() &&
            !mateixDesat(ara[i], f->original(i), store_->camps[i].tipus))
            return falla(ErrorConflicte);
    QStringList where;
    QVariantList args;
    if (!perClau(f, where, args)) return false;
    QSqlQuery q = connexio_.executa(
        "DELETE FROM " + store_->taulaBase + " WHERE " + where.join(" AND "), args);
    if (!q.isActive()) return falla(connexio_.lastFailure());
    if (q.numRowsAffected() != 1) return falla(ErrorConflicte);
    return t.confirma() || falla(connexio_.lastFailure());
}

// A snapshot of the edit for restaura: the row's address, the mode and both sets of values.
// Without a current row its fila is null.
RowSet::Edicio RowSet::edicio() const
{
    const Fila* f = actual();
    if (!f) return {};
    return {f, mode_, f->valors(), f->originals()};
}

void RowSet::restaura(const Edicio& e)
{
    // The address is looked for in the view, not followed, because the row may have been destroyed
    // since the snapshot. If it is not there, nothing changes.
    const auto it = std::find(vista_.begin(), vista_.end(), static_cast<const Fila*>(e.fila));
    if (!e.fila || it == vista_.end()) return;
    (*it)->restaura(e.valors, e.originals);
    mode_ = e.mode;
    // Taken from where the row stands now, which a sort may have changed since the snapshot.
    pos_ = int(it - vista_.begin());
}
