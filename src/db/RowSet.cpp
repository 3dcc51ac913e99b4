/*
 * Loads the result of a query into memory and lets one or more cursors walk, filter, sort and edit
 * it. The rows, fields, statement and key live in a Magatzem shared by a row set and its clones,
 * while each RowSet has its own view (pointers to the rows that pass its filter), position and
 * edit mode. obre fills the store and rebuilds the view of each registered cursor; before it there
 * are no fields, so a lookup by name gives -1. Moves and finds first save a pending edit and stay
 * on the row if that fails. A method that fails leaves the reason in failure_ through falla.
 */
#include "RowSetDades.h"

#include "db/Connexio.h"
#include "db/LectorFiles.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace rowset_detail;

namespace {

// Used for fields whose name the program's structure does not know, so the driver's type is all
// there is to go by. What is not listed is handled as text.
TipusCamp classOf(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return TipusCamp::Int32;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TipusCamp::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipusCamp::Doble;
    case QMetaType::QDate:
        return TipusCamp::Data;
    case QMetaType::QDateTime:
        return TipusCamp::DataHora;
    case QMetaType::Bool:
        return TipusCamp::Flag;
    case QMetaType::QByteArray:
        return TipusCamp::Blob;
    default:
        return TipusCamp::Text;
    }
}

// The table a plain "Select ... From T [Where ...] [Order By ...]" reads.
QString baseTableOf(const QString& sql)
{
    // After the table name only the end, WHERE or ORDER BY may follow. "Select * From Clients
    // Where Id = ?" gives Clients; "From Clients c Where ..." and "From A, B" give nothing, since
    // an alias or a second table breaks the match.
    static const QRegularExpression re(R"(\bFROM\s+\[?(\w+)\]?\s*(?:$|WHERE\b|ORDER\s+BY\b))",
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression join(R"(\bJOIN\b|\bUNION\b|\bGROUP\s+BY\b|\bDISTINCT\b)",
                                         QRegularExpression::CaseInsensitiveOption);
    // A row of a join, union, group or distinct does not stand for one row of one table, so the
    // answer is empty even when a FROM would match.
    if (join.match(sql).hasMatch()) return {};
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Canonical spelling and class of a column of any table, by its lower-case name.
const Columna* anyColumn(const QString& name)
{
    // Built on the first call and kept. insert replaces an equal key, so a column name found in
    // several tables ends up with the one from the last table; the caller tries the base table
    // first for that reason.
    static const QHash<QString, const Columna*> index = [] {
        QHash<QString, const Columna*> h;
        for (const Taula& t : Esquema::programa().taules())
            for (const Columna& c : t.columnes)
                h.insert(c.nom.toLower(), &c);
        return h;
    }();
    return index.value(name.toLower(), nullptr);
}

} // namespace

// --- Registre ---------------------------------------------------------------

QVariant RowSet::Registre::valor(const QString& camp) const
{
    return valor(rs_->indexCamp(camp));
}

QVariant RowSet::Registre::valor(int i) const
{
    // A name that is not found comes here as -1 and reads as an empty variant, the same as a null
    // field.
    return i >= 0 && i < f_->mida() ? f_->valor(i) : QVariant();
}

// --- Lifetime and loading ----------------------------------------------------

RowSet::RowSet(Connexio& connexio, QString sql, QVariantList valors, QObject* parent)
    : QObject(parent)
    , connexio_(connexio)
    , store_(std::make_shared<Magatzem>())
{
    store_->sql = std::move(sql);
    store_->valors = std::move(valors);
    store_->vistes.push_back(this);
    // The text is read from the store because the parameter has already been moved from. This is
    // only a deduction: a caller can name another table or key with setTaulaBase before obre.
    setTaulaBase(baseTableOf(store_->sql));
}

// A clone's constructor: it takes the same store, adds itself to its views so that later loads
// reach it, and builds a view of its own from the rows already there, on the first row and with no
// filter or order.
RowSet::RowSet(Connexio& c, std::shared_ptr<Magatzem> store, QObject* parent)
    : QObject(parent)
    , connexio_(c)
    , store_(std::move(store))
{
    store_->vistes.push_back(this);
    refaVista(false);
}

RowSet::~RowSet()
{
    // The store can outlive this cursor when clones hold it. A pointer left in the list would make
    // the next obre or buida call a destroyed object.
    auto& v = store_->vistes;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool RowSet::obert() const
{
    return store_->carregat;
}
const QString& RowSet::sql() const
{
    return store_->sql;
}
QString RowSet::taulaBase() const
{
    return store_->taulaBase;
}
QStringList RowSet::clau() const
{
    return store_->clau;
}

void RowSet::setTaulaBase(const QString& taula, const QStringList& clau)
{
    // A known table gives its canonical name and its own key; a key passed by the caller wins over
    // that one. An unknown table keeps the name as given and has no key unless one is passed.
    const Taula* t = Esquema::programa().taula(taula);
    store_->taulaBase = t ? t->nom : taula;
    store_->clau = !clau.isEmpty() ? clau : (t ? t->clau : QStringList());
    // Needed when the table is set after loading: fields already read are marked as belonging to
    // it. Before obre the list is empty, and obre does the marking itself.
    for (CampInfo& c : store_->camps)
        if (t && t->columna(c.nom)) c.taula = t->nom;
}

bool RowSet::falla(Failure why)
{
    // Returns false whatever the reason, so that a caller can store the failure and leave in one
    // statement.
    failure_ = std::move(why);
    return false;
}

void RowSet::setSentenciaExterna()
{
    store_->externa = true;
}

bool RowSet::obre()
{
    QSqlQuery q = store_->externa ? connexio_.executaUna(store_->sql, store_->valors)
                                  : connexio_.executaPerRecorrer(store_->sql, store_->valors);
    if (!q.isActive()) return falla(connexio_.lastFailure());
    const Taula* base = Esquema::programa().taula(store_->taulaBase);
    const QSqlRecord rec = q.record();
    QList<CampInfo> camps;
    for (int i = 0; i < rec.count(); ++i) {
        CampInfo info;
        const QString name = rec.fieldName(i);
        // The base table's column is preferred and marks the field as stored there. Otherwise a
        // column of the same name elsewhere lends its spelling, type and size, but info.taula
        // stays empty, so the field is treated as computed and is not read again from the table.
        const Columna* col = base ? base->columna(name) : nullptr;
        if (col)
            info.taula = base->nom;
        else
            col = anyColumn(name);
        info.nom = col ? col->nom : name;
        info.tipus = col ? col->tipus : classOf(QMetaType::Type(rec.field(i).metaType().id()));
        info.mida = col ? col->mida : 0;
        camps << info;
    }
    // The new rows are gathered in locals. When a row fails to read, the return below leaves the
    // store untouched and the cursors keep showing the old rows.
    DipositFiles diposit;
    std::vector<TipusCamp> tipus;
    for (const CampInfo& c : camps)
        tipus.push_back(c.tipus);
    Valors valors;
    std::vector<FilaPropia> files;
    LectorFiles lector(q, camps, valors);
    for (;;) {
        const Result<bool> hiHa = lector.seguent();
        if (!hiHa) return falla(hiHa.failure());
        if (!*hiHa) break;
        files.emplace_back(Fila::crea(diposit, tipus.data(), int(camps.size())));
        lector.llegeix(*files.back());
    }
    // Moved only after the loop, because the reader was built over this list and uses it for each
    // row.
    store_->camps = std::move(camps);
    store_->perNom.clear();
    for (int i = int(store_->camps.size()) - 1; i >= 0; --i)
        store_->perNom.insert(store_->camps[i].nom.toLower(), i); // the first of equal names wins
    // The old rows end before what they keep; the new ones keep what they
    // point to, which moving does not move.
    store_->files = std::move(files);
    store_->diposit = std::move(diposit);
    store_->tipus = std::move(tipus);
    store_->guardats = std::move(valors);
    store_->carregat = true;
    // The views still hold pointers to the rows just replaced, so each is rebuilt at its first row
    // and its edit mode dropped, clones included. refaVista gets false because looking for the
    // current row would use those old pointers. This cursor signals last, with its failure already
    // cleared.
    for (RowSet* v : store_->vistes) {
        v->mode_ = Mode::Cap;
        v->refaVista(false);
        if (v != this) v->avisa(Motiu::Requery);
    }
    failure_ = {};
    avisa(Motiu::Requery);
    return true;
}

bool RowSet::requery()
{
    return obre();
}

bool RowSet::requery(const QVariantList& valors)
{
    // The values are in the shared store, so the clones show the new rows too.
    store_->valors = valors;
    return obre();
}

bool RowSet::requery(const QString& sql, const QVariantList& valors)
{
    // The same text keeps a table and key that were set by hand; a different statement has them
    // deduced again.
    if (sql != store_->sql) {
        store_->sql = sql;
        setTaulaBase(baseTableOf(sql));
    }
    return requery(valors);
}

void RowSet::buida()
{
    // Only the rows go. The fields and the loaded flag stay, so columns can still be asked for,
    // and each view is emptied right after because its pointers are no longer valid.
    store_->files.clear();
    for (RowSet* v : store_->vistes) {
        v->mode_ = Mode::Cap;
        v->refaVista(false);
        v->avisa(Motiu::Requery);
    }
}

bool RowSet::resincronitza()
{
    Fila* f = actual();
    if (!f) return falla(ErrorSenseTaula);
    QVariantList ara;
    if (!valorsActuals(f, ara, false)) return false;
    // Computed fields keep what the query gave them: valorsActuals returns an empty variant in
    // their place, which would otherwise wipe them.
    for (int i = 0; i < store_->camps.size(); ++i)
        if (!store_->camps[i].taula.isEmpty()) f->llegit(i, ara[i]);
    mode_ = Mode::Cap;
    avisa(Motiu::Requery);
    return true;
}

bool RowSet::valorsActuals(const Fila* f, QVariantList& valors, bool bloqueja)
{
    QStringList where;
    QVariantList args;
    if (!perClau(f, where, args)) return false;
    QStringList cols;
    // A computed field is asked for as NULL to hold its place, so that column i of the answer is
    // still field i of the row set.
    for (const CampInfo& c : store_->camps)
        cols << (c.taula.isEmpty() ? "NULL" : c.nom);
    // SQLite's transactions hold the whole file's write lock already.
    const bool perUpdate = bloqueja && connexio_.motor() == Motor::PostgreSQL;
    QSqlQuery q =
        connexio_.executa("SELECT " + cols.join(", ") + " FROM " + store_->taulaBase + " WHERE " +
                              where.join(" AND ") + (perUpdate ? " FOR UPDATE" : ""),
                          args);
    // An active query without a row means the key is no longer in the table, which is reported as
    // a conflict; an inactive one failed in the database, whose own failure is passed on.
    if (!q.isActive() || !q.next())
        return falla(q.isActive() ? Failure(ErrorConflicte) : connexio_.lastFailure());
    valors.clear();
    for (int i = 0; i < store_->camps.size(); ++i) {
        const CampInfo& c = store_->camps[i];
        // Brought to the form the rows keep, so that these values can be compared with or put into
        // a row directly.
        valors << (c.taula.isEmpty() ? QVariant() : normalitza(q.value(i), c.tipus));
    }
    return true;
}

// --- Structure ---------------------------------------------------------------

int RowSet::nombreCamps() const
{
    return int(store_->camps.size());
}
const CampInfo& RowSet::camp(int i) const
{
    return store_->camps[i];
}

int RowSet::indexCamp(const QString& nom) const
{
    return store_->perNom.value(nom.toLower(), -1);
}

// --- Views ---------------------------------------------------------------------

bool RowSet::passaFiltre(const Fila* f) const
{
    if (!filtre_) return true;
    const Registre r(this, f);
    return filtre_->avalua([&r](const QString& camp) { return r.valor(camp); });
}

void RowSet::refaVista(bool keepPosition)
{
    // Taken before the view is cleared, since actual() looks it up there.
    Fila* current = keepPosition ? actual() : nullptr;
    vista_.clear();
    for (const auto& f : store_->files)
        if (passaFiltre(f.get())) vista_.push_back(f.get());
    if (!ordre_.isEmpty()) (void)ordena(ordre_); // its fields were found when it was set
    // Runs after sorting, which moves rows and position. A current row that the filter now hides
    // leaves the cursor on the first row; with an empty view position 0 counts as both BOF and
    // EOF.
    const auto it = std::find(vista_.begin(), vista_.end(), current);
    pos_ = current && it != vista_.end() ? int(it - vista_.begin()) : 0;
}

void RowSet::filaAfegida(Fila* f)
{
    // A new row goes to the end of the view whatever the order in force, and takes its sorted
    // place when the view is next rebuilt. One that fails the filter is not shown.
    if (passaFiltre(f)) vista_.push_back(f);
}

void RowSet::filaTreta(Fila* f)
{
    const auto it = std::find(vista_.begin(), vista_.end(), f);
    if (it == vista_.end()) return;
    const int index = int(it - vista_.begin());
    vista_.erase(it);
    // Keeps the same row current when one before it goes: at position 3, removing row 1 gives 2.
    // Removing row 3 itself leaves 3, which is now the following row, or EOF if it was the last.
    if (index < pos_) --pos_;
}

Fila* RowSet::actual() const
{
    return teFila() ? vista_[pos_] : nullptr;
}

// --- Navigation ----------------------------------------------------------------

bool RowSet::acabaEdicio()
{
    // update runs only when an edit is pending; its failure is what stops the caller from moving.
    return mode_ == Mode::Cap || update();
}

bool RowSet::setPosicio(int i)
{
    if (!acabaEdicio()) return false;
    // -1 is before the first row and the size is after the last. With 5 rows, move(10) from 2
    // stops at 5, which is EOF, and returns false. False can therefore mean either an edge or an
    // edit that could not be saved.
    pos_ = std::clamp(i, -1, int(vista_.size()));
    avisa(Motiu::Moviment);
    return teFila();
}

bool RowSet::moveFirst()
{
    return setPosicio(0);
}
bool RowSet::moveLast()
{
    return setPosicio(int(vista_.size()) - 1);
}
bool RowSet::moveNext()
{
    return setPosicio(pos_ + 1);
}
bool RowSet::movePrevious()
{
    return setPosicio(pos_ - 1);
}
bool RowSet::move(int n)
{
    return setPosicio(pos_ + n);
}

RowSet::Marcador RowSet::bookmark() const
{
    // The mark is the row's address, so it survives sorting and filtering and works in clones, but
    // not a new load, which replaces the rows.
    return actual();
}

RowSet::Marcador RowSet::bookmarkA(int fila) const
{
    return fila >= 0 && fila < int(vista_.size()) ? vista_[size_t(fila)] : nullptr;
}

bool RowSet::setBookmark(Marcador m)
{
    // The mark is compared with the view's pointers and not read through. A row hidden by the
    // filter is not found, and the position stays as it was.
    const auto it = std::find(vista_.begin(), vista_.end(), static_cast<const Fila*>(m));
    if (it == vista_.end()) return false;
    return setPosicio(int(it - vista_.begin()));
}

// --- Values ----------------------------------------------------------------------

QVariant RowSet::valorA(int fila, int camp) const
{
    if (fila < 0 || fila >= int(vista_.size()) || camp < 0 || camp >= nombreCamps())
        return QVariant();
    return vista_[fila]->valor(camp);
}

QVariant RowSet::valor(int i) const
{
    const Fila* f = actual();
    return f && i >= 0 && i < f->mida() ? f->valor(i) : QVariant();
}

QVariant RowSet::valor(const QString& camp) const
{
    return valor(indexCamp(camp));
}

QVariant RowSet::valorOriginal(const QString& camp) const
{
    return valorOriginal(indexCamp(camp));
}

QVariant RowSet::valorOriginal(int i) const
{
    const Fila* f = actual();
    return f && i >= 0 && i < f->mida() ? f->original(i) : QVariant();
}

bool RowSet::setValor(int i, const QVariant& v)
{
    Fila* f = actual();
    if (!f || i < 0 || i >= f->mida())
        return falla(QString("No hay registro actual o el campo no existe (%1)").arg(i));
    // Stored in the field's own form: "12,5" typed into a Doble field is kept as the number 12.5.
    f->posa(i, normalitza(v, store_->camps[i].tipus));
    // The first value set starts the edit; a row being added stays in Afegint.
    if (mode_ == Mode::Cap) mode_ = Mode::Editant;
    return true;
}

bool RowSet::setValor(const QString& camp, const QVariant& v)
{
    const int i = indexCamp(camp);
    if (i < 0) return falla("El campo " + camp + " no existe");
    return setValor(i, v);
}

Result<> RowSet::setValors(const QList<QPair<QString, QVariant>>& valors)
{
    for (const auto& [camp, v] : valors)
        if (!setValor(camp, v)) return failure_;
    return {};
}

bool RowSet::canviat(const QString& camp) const
{
    const Fila* f = actual();
    const int i = indexCamp(camp);
    return f && i >= 0 && f->canviat(i);
}

// --- Filters, sort, find ----------------------------------------------------------

bool RowSet::setFiltre(const QString& criteri)
{
    // A blank criterion removes the filter and keeps the current row, whereas a new filter goes to
    // the first row.
    if (criteri.trimmed().isEmpty()) {
        treuFiltre();
        return true;
    }
    // Parsed before filtre_ is touched, so a criterion with an error leaves the former filter
    // working.
    Result<std::shared_ptr<const Criteri>> c = Criteri::analitza(criteri);
    if (!c) return falla(c.failure());
    filtre_ = std::move(c.value());
    refaVista(false);
    avisa(Motiu::Moviment);
    return true;
}

void RowSet::setFiltre(const QList<QPair<QString, QVariant>>& iguals)
{
    // A criterion made of values instead of text, so that nothing has to be quoted or parsed. All
    // pairs must match; an empty list lets every row through.
    struct Iguals : Criteri {
        QList<QPair<QString, QVariant>> valors;
        bool avalua(const Lector& camp) const override
        {
            return std::all_of(valors.begin(), valors.end(), [&](const auto& p) {
                return comparaValors(camp(p.first), p.second) == 0;
            });
        }
    };
    auto c = std::make_shared<Iguals>();
    c->valors = iguals;
    filtre_ = c;
    refaVista(false);
    avisa(Motiu::Moviment);
}

void RowSet::treuFiltre()
{
    filtre_.reset();
    refaVista(true);
    avisa(Motiu::Moviment);
}

bool RowSet::ordena(const QString& ordre)
{
    QList<QPair<int, bool>> keys; // field, descending
    for (const QString& part : ordre.split(',', Qt::SkipEmptyParts)) {
        // "Nom  desc" becomes the words Nom and desc. Only a last word DESC reverses the order;
        // anything else sorts ascending.
        QStringList words = part.simplified().split(' ');
        const bool desc =
            words.size() > 1 && words.last().compare("DESC", Qt::CaseInsensitive) == 0;
        const int i = indexCamp(words.first());
        if (i < 0) return falla("El campo " + words.first() + " no existe");
        keys.append({i, desc});
    }
    // Set only once every field has been found, so a wrong name leaves the former order. No signal
    // is emitted here: a caller showing the rows must refresh them itself.
    ordre_ = ordre;
    if (keys.isEmpty()) {
        refaVista(true);
        return true;
    }
    Fila* current = actual();
    // Each row's keys are read once, not at every comparison.
    struct Clau {
        Fila* fila;
        QVariantList valors;
    };
    std::vector<Clau> claus;
    claus.reserve(vista_.size());
    for (Fila* f : vista_) {
        Clau& c = claus.emplace_back(Clau{f, {}});
        for (const auto& key : keys)
            c.valors << f->valor(key.first);
    }
    // Stable, so rows with equal keys keep the order they had in the view. Sorting by one field
    // and then by another leaves the ties of the second in the order of the first, until the view
    // is rebuilt from the query order.
    std::stable_sort(claus.begin(), claus.end(), [&keys](const Clau& a, const Clau& b) {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const int c = comparaValors(a.valors[k], b.valors[k]);
            // The first key that differs decides. With keys A and B DESC, (1, 5) goes before (1,
            // 3): A ties, and comparing 5 with 3 gives c > 0.
            if (c != 0) return keys[k].second ? c > 0 : c < 0;
        }
        return false;
    });
    for (size_t k = 0; k < claus.size(); ++k)
        vista_[k] = claus[k].fila;
    // Follows the current row to its new place; a cursor that was on no row ends on the first.
    const auto it = std::find(vista_.begin(), vista_.end(), current);
    pos_ = it != vista_.end() ? int(it - vista_.begin()) : 0;
    return true;
}

bool RowSet::cerca(const Predicat& p, bool endavant, bool saltaActual)
{
    if (!acabaEdicio()) return false;
    const int n = int(vista_.size());
    // Brings a cursor at BOF or EOF back onto a row: -1 becomes 0, and with 5 rows 5 becomes 4.
    // With no rows it gives 0 and the loop does not run.
    int i = std::clamp(pos_, 0, std::max(n - 1, 0));
    if (saltaActual) i += endavant ? 1 : -1;
    for (; i >= 0 && i < n; i += endavant ? 1 : -1) {
        if (p(Registre(this, vista_[i]))) {
            pos_ = i;
            avisa(Motiu::Moviment);
            return true;
        }
    }
    // Leaves the cursor past the edge it was searching towards, which is how callers tell that
    // nothing was found. This move is signalled as well.
    pos_ = endavant ? n : -1;
    avisa(Motiu::Moviment);
    return false;
}

bool RowSet::cerca(const QString& criteri, bool endavant, bool saltaActual)
{
    const Result<std::shared_ptr<const Criteri>> llegit = Criteri::analitza(criteri);
    // A criterion that cannot be parsed returns before any pending edit is saved or the position
    // changes.
    if (!llegit) return falla(llegit.failure());
    const std::shared_ptr<const Criteri> c = llegit.value();
    return cerca(
        [c](const Registre& r) { return c->avalua([&r](const QString& f) { return r.valor(f); }); },
        endavant, saltaActual);
}

RowSet::Predicat RowSet::coincideix(const QString& camp, const QString& text, Coincidencia c)
{
    // Captures copies, so the predicate can be kept after the arguments are gone. A null field
    // matches nothing, not even an empty text.
    return [=](const Registre& r) {
        const QVariant v = r.valor(camp);
        if (v.isNull()) return false;
        const QString s = v.toString();
        switch (c) {
        case Coincidencia::Comenca:
            return s.startsWith(text, Qt::CaseInsensitive);
        case Coincidencia::Conte:
            return s.contains(text, Qt::CaseInsensitive);
        case Coincidencia::Igual:
            // Compares the field's value, not its text as the other two cases do.
            return comparaValors(v, text) == 0;
        }
        return false;
    };
}

std::unique_ptr<RowSet> RowSet::clona(QObject* parent) const
{
    // Calls new directly because the constructor that takes a store is private, out of reach of
    // make_unique.
    return std::unique_ptr<RowSet>(new RowSet(connexio_, store_, parent));
}
