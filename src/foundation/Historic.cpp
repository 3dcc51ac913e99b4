/*
 * Writes the audit trail of saves and deletes, and reads it back for a window that filters, sorts
 * and deletes it. A save or delete looks its table up in the session's list. When the table is
 * audited, history rows are built from the row set's stored and current values and inserted, and
 * then the business row is written; the comparison has to come first, while both values are still
 * at hand. The FilesHistoric functions stop once the rows are built. ConsultaHistoric remembers
 * the statement each list was read by, and reads a list again when that statement changes.
 */
#include "Historic.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"

#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

constexpr int MidaValor = 50; // of the history's value columns
// History rows per INSERT: few statements, and few bound values in each (the
// drivers look bound values up one by one).
constexpr int FilesPerSentencia = 8;

// clau() returns five names and then five values in this same order. Values are bound by position,
// so the two must change together.
const QStringList ColumnesClau{"NomCampClau1", "NomCampClau2", "NomCampClau3", "NomCampClau4",
                               "NomCampClau5", "ValorClau1",   "ValorClau2",   "ValorClau3",
                               "ValorClau4",   "ValorClau5"};
// filesModificacio fills its rows in this order: the table name, ten key columns and five more
// make 16 values, so a full statement of 8 rows binds 128.
const QStringList ColumnesModificacio =
    QStringList{"NomTaula"} + ColumnesClau +
    QStringList{"DataModificacio", "NomCampModificat", "ValorInicialCamp", "ValorFinalCamp",
                "CodiUsuari"};
// Thirteen columns, in the order in which borraAmbHistoric puts its row together.
const QStringList ColumnesEliminat =
    QStringList{"NomTaula"} + ColumnesClau + QStringList{"DataEliminat", "CodiUsuari"};

// Who writes the history, under which audit name and when: one time stamp, to
// the second, for all the rows of one save.
struct Segell {
    QString nomTaula;
    QString usuari;
    QDateTime moment;
};

Segell segell(const Sessio& s, const QString& nomTaula)
{
    QDateTime ara = s.rellotge.ara();
    // Rebuilding the time from its parts drops the milliseconds: 10:15:30.750 is stamped as
    // 10:15:30.
    ara.setTime(QTime(ara.time().hour(), ara.time().minute(), ara.time().second()));
    return {nomTaula, s.CodiUsuariActual, ara};
}

QString text(const QVariant& v, TipusCamp tipus)
{
    switch (tipus) {
    case TipusCamp::Data:
        return v.toDate().toString("dd/MM/yyyy");
    case TipusCamp::DataHora:
        return v.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    case TipusCamp::Import: // exactly, as the amount was typed
        // Works on the text of the amount, without going through a double, so the digits stay as
        // they are: "12.50" becomes "12,50".
        return v.toString().replace('.', ',');
    case TipusCamp::Doble:
        // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 is written
        // as "0,3".
        return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    default:
        return v.toString();
    }
}

// Fields wider than the history's value columns: memos, long texts, and texts
// of unknown size.
bool esLlarg(const CampInfo& c)
{
    switch (c.tipus) {
    case TipusCamp::Text:
        // A size of zero or less means unknown and counts as long. A text field of 50 is still
        // short, one of 51 is long.
        return c.mida <= 0 || c.mida > MidaValor;
    case TipusCamp::Memo:
    case TipusCamp::Blob:
        return true;
    default:
        return false;
    }
}

// A long field is kept by its first characters without the blanks around
// them, and Null as an empty text; a short one as it is.
QVariant valorHistoric(const QVariant& v, const CampInfo& c)
{
    if (!esLlarg(c)) return v.isNull() ? QVariant() : QVariant(text(v, c.tipus));
    // The blanks go before the cut, so leading ones do not use up any of the 50 characters.
    const QString t = v.isNull() ? QString() : text(v, c.tipus).trimmed().left(MidaValor);
    // A default QString is null as well as empty. The literal is empty but not null, which keeps
    // this value apart from a Null.
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

bool canviat(const QVariant& abans, const QVariant& ara)
{
    // Null against a value is a change, Null against Null is not. The values themselves are
    // compared when both are present.
    if (abans.isNull() || ara.isNull()) return abans.isNull() != ara.isNull();
    return abans != ara;
}

// A new row as the history reads it: its fields, their values, nothing stored.
struct FilaNova {
    // References, not copies: both lists must outlive this view.
    const QList<CampInfo>& camps;
    const QVariantList& valors;

    int nombreCamps() const { return int(camps.size()); }
    const CampInfo& camp(int i) const { return camps[i]; }
    // Indexed by field position, so `valors` needs an entry for each field in `camps`.
    QVariant valor(int i) const { return valors[i]; }
    QVariant valorOriginal(int) const { return {}; }
};

// The names and values of the definition's five key fields: the values as
// they stand, or as stored (`desats`) for a row being deleted. `Fila` is a
// row set, or a FilaNova.
template <typename Fila>
Result<QVariantList> clau(const Fila& rs, const TaulaHistoric& t, bool desats)
{
    QVariantList noms, valors;
    // NumClaus plays no part here. Positions 3, 0, 0, 0, 0 give field 3 followed by the first
    // field four times.
    for (const int pos : t.NumCampClau) {
        if (pos < 0 || pos >= rs.nombreCamps())
            return Failure(QString("La definición del histórico de %1 no corresponde al registro")
                               .arg(t.NomTaula));
        // A deleted row is identified by what the database holds, even when a key field has been
        // edited since it was read.
        const QVariant v = desats ? rs.valorOriginal(pos) : rs.valor(pos);
        noms << rs.camp(pos).nom;
        // Keys do not go through valorHistoric: a Null stays Null whatever the field's width, and
        // a long text is cut without trimming it.
        valors << (v.isNull() ? QVariant() : QVariant(text(v, rs.camp(pos).tipus).left(MidaValor)));
    }
    return noms + valors;
}

template <typename Fila>
Result<QList<QVariantList>> filesModificacio(const Fila& rs, const TaulaHistoric& t,
                                             const Segell& s)
{
    // The key comes from the current values. When a key field goes from 7 to 8, all the rows of
    // that save are filed under 8, and one of them tells the change from 7 to 8.
    const Result<QVariantList> claus = clau(rs, t, false);
    if (!claus) return claus.failure();
    QList<QVariantList> files;
    for (int i = 0; i < rs.nombreCamps(); ++i) {
        const CampInfo& camp = rs.camp(i);
        // A new row has no stored values: every field with a value changed.
        const QVariant abans = rs.valorOriginal(i);
        const QVariant ara = rs.valor(i);
        if (!canviat(abans, ara)) continue;
        files << QVariantList{s.nomTaula} + *claus +
                     QVariantList{s.moment, camp.nom, valorHistoric(abans, camp),
                                  valorHistoric(ara, camp), s.usuari};
    }
    return files;
}

// Inserts the rows in batches: 20 rows go out as statements of 8, 8 and 4. An empty list runs no
// statement and succeeds. When a later batch fails, the earlier ones have already been executed,
// and undoing them is left to the transaction around the call.
Result<> insereix(Connexio& c, const QString& taula, const QStringList& columnes,
                  const QList<QVariantList>& files)
{
    const QString marques = '(' + QStringList(columnes.size(), "?").join(", ") + ')';
    for (qsizetype i = 0; i < files.size(); i += FilesPerSentencia) {
        const QList<QVariantList> tros = files.mid(i, FilesPerSentencia);
        QVariantList valors;
        for (const QVariantList& f : tros)
            valors += f;
        const QString sql = "INSERT INTO " + taula + " (" + columnes.join(", ") + ") VALUES " +
                            QStringList(tros.size(), marques).join(", ");
        if (Result<> fet = c.escriu(sql, valors); !fet) return fet;
    }
    return {};
}

// Turns the row set's yes or no into a Result, in the shape that ambHistoric takes as `operacio`.
// borra does the same for a delete.
Result<> desa(RowSet& rs)
{
    if (rs.update()) return {};
    return rs.failure();
}

Result<> borra(RowSet& rs)
{
    if (rs.esborra()) return {};
    return rs.failure();
}

// The history rows, then the save or delete of the business row: all of it in
// one transaction, or inside the caller's savepoint (`propia` false).
Result<> ambHistoric(RowSet& rs, const QString& taula, const QStringList& columnes,
                     const QList<QVariantList>& files, Result<> (*operacio)(RowSet&),
                     bool propia = true)
{
    Connexio& c = rs.connexio();
    // Optional so that the caller's block can do without it. Each early return below leaves the
    // scope without calling confirma().
    std::optional<Transaccio> tx;
    if (propia) tx.emplace(c);
    if (tx && !tx->ok()) return tx->failure();
    // The history goes first, so a failure here returns before the business row is touched.
    if (Result<> historic = insereix(c, taula, columnes, files); !historic) return historic;
    if (Result<> fet = operacio(rs); !fet) return fet;
    if (tx) return tx->confirma();
    return {};
}

Result<> desaAmbHistoric(RowSet& rs, const TaulaHistoric& t, const Segell& s, bool propia = true)
{
    const Result<QList<QVariantList>> files = filesModificacio(rs, t, s);
    // A definition that does not fit the record stops the save itself, before anything is written.
    // An empty list is no failure: the row is still saved, without history.
    if (!files) return files.failure();
    return ambHistoric(rs, "HistoricModificacions", ColumnesModificacio, *files, desa, propia);
}

Result<> borraAmbHistoric(RowSet& rs, const TaulaHistoric& t, const Segell& s)
{
    const Result<QVariantList> claus = clau(rs, t, true);
    if (!claus) return claus.failure();
    // One row for the whole delete: it keeps the key, the moment and the user, not the other
    // fields' values.
    const QVariantList fila = QVariantList{s.nomTaula} + *claus + QVariantList{s.moment, s.usuari};
    return ambHistoric(rs, "HistoricBorrats", ColumnesEliminat, {fila}, borra);
}

} // namespace

Result<QList<TaulaHistoric>> DefinicionsHistoric(Connexio& c)
{
    QList<TaulaHistoric> out;
    // The lambda reads the columns by their place in this SELECT: 0 the name, 1 the key count, 2
    // to 6 the key positions, 7 the switch. A column put in between shifts the ones after it.
    const Result<> llegides = c.recorreEnFlux(
        "SELECT NomTaula, NumClaus, NumCampClau1, NumCampClau2, NumCampClau3, NumCampClau4,"
        " NumCampClau5, Monitoritzar FROM HistoricTaules ORDER BY NomTaula",
        {}, [&out](const QSqlQuery& fila) {
            TaulaHistoric t;
            t.NomTaula = fila.value(0).toString();
            t.NumClaus = fila.value(1).toInt();
            for (int k = 0; k < 5; ++k) // an empty position is the first field
                t.NumCampClau[k] = fila.value(2 + k).toInt();
            t.Monitoritzar = ValorLogic(fila.value(7));
            out << t;
        });
    if (!llegides) return llegides.failure();
    return out;
}

Result<> CarregaDefinicionsHistoric(Sessio& s)
{
    Result<QList<TaulaHistoric>> taules = DefinicionsHistoric(s.connexio());
    if (!taules) return taules.failure();
    // Replacing the list can leave pointers given out earlier by TaulaAuditada dangling, so none
    // may be held across this call.
    s.TaulesHistoric = taules.value();
    return {};
}

const TaulaHistoric* TaulaAuditada(const QList<TaulaHistoric>& taules, const QString& nomTaula)
{
    const auto it = std::find_if(taules.begin(), taules.end(), [&](const TaulaHistoric& t) {
        return t.NomTaula.compare(nomTaula, Qt::CaseSensitive) == 0;
    });
    // The switch is looked at after the search, on the first entry with that name. The pointer
    // leads into `taules` and holds while that list is neither changed nor destroyed.
    return it != taules.end() && it->Monitoritzar ? &*it : nullptr;
}

Result<> GravaAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula, bool cancelaSiFalla)
{
    const TaulaHistoric* t = TaulaAuditada(s.TaulesHistoric, nomTaula);
    Result<> desat = t ? desaAmbHistoric(rs, *t, segell(s, nomTaula)) : desa(rs);
    // Applies to audited and plain saves alike, and also when the history rows could not be built.
    if (!desat && cancelaSiFalla) rs.cancelBatch();
    return desat;
}

Result<> GravaAmbHistoricDinsBloc(Sessio& s, RowSet& rs, const QString& nomTaula)
{
    const TaulaHistoric* t = TaulaAuditada(s.TaulesHistoric, nomTaula);
    // The `false` keeps desaAmbHistoric from opening a transaction of its own.
    return t ? desaAmbHistoric(rs, *t, segell(s, nomTaula), false) : desa(rs);
}

Result<> BorraAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula)
{
    // A row still being added is only dropped: no stored row is deleted.
    const bool nova = rs.mode() == RowSet::Mode::Afegint;
    const TaulaHistoric* t = nova ? nullptr : TaulaAuditada(s.TaulesHistoric, nomTaula);
    Result<> borrat = t ? borraAmbHistoric(rs, *t, segell(s, nomTaula)) : borra(rs);
    // Unlike a save, a failed delete drops the pending changes without asking the caller.
    if (!borrat) rs.cancelBatch();
    return borrat;
}

const QStringList& ColumnesHistoricModificacions()
{
    return ColumnesModificacio;
}

Result<QList<QVariantList>> FilesHistoricAlta(const Sessio& s, const TaulaHistoric& t,
                                              const QList<CampInfo>& camps,
                                              const QVariantList& valors)
{
    // The temporary view lives until the call ends, and the rows returned hold their own copies of
    // the values. The table's own name serves as the audit name.
    return filesModificacio(FilaNova{camps, valors}, t, segell(s, t.NomTaula));
}

Result<QList<QVariantList>> FilesHistoricCanvi(const Sessio& s, const TaulaHistoric& t,
                                               const RowSet& rs)
{
    return filesModificacio(rs, t, segell(s, t.NomTaula));
}

int NumeroError(const Failure& error)
{
    return NumeroError(error.message());
}

// Looks at the text before the first blank. "Error 5" does not start with a number and gives
// ErrorSenseNumero, as do an empty text and one that starts with 0.
int NumeroError(const QString& error)
{
    bool ok = false;
    const int n = error.section(' ', 0, 0).toInt(&ok);
    // -1 is the declined delete's result, never an error's.
    return ok && n != 0 && n != -1 ? n : ErrorSenseNumero;
}

// --- What the change-history window reads --------------------------------------

namespace {

struct DefinicioLlista {
    const char* taula;
    const char* data;
};
// Indexed by ConsultaHistoric::Llista, so the order must follow the enum: 0 the changes, 1 the
// deleted rows.
constexpr DefinicioLlista Llistes[2] = {{"HistoricModificacions", "DataModificacio"},
                                        {"HistoricBorrats", "DataEliminat"}};

// Deletes while it walks the list, so `posicions` must run from the highest to the lowest. The
// first row that cannot be reached or deleted ends the work before confirma().
Result<> esborraFiles(Connexio& c, RowSet& rs, const QList<int>& posicions)
{
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    for (const int p : posicions)
        if (!rs.setPosicio(p) || !rs.esborra()) return rs.failure();
    return tx.confirma();
}

} // namespace

ConsultaHistoric::ConsultaHistoric(Connexio& c)
    : c_(c)
    , taules_(std::make_unique<RowSet>(c, "SELECT * FROM HistoricTaules ORDER BY Descripcio"))
{
    taules_->setObjectName("dcTaulesRS");
    // Each list starts by its own date, oldest first. The remembered statement is still empty, so
    // the first llegeixLlistes reads both lists.
    for (int l = 0; l < 2; ++l)
        llistes_[l].campOrdre = Llistes[l].data;
}

ConsultaHistoric::~ConsultaHistoric() = default;

Result<> ConsultaHistoric::obre()
{
    if (!taules_->obre()) return taules_->failure();
    return {};
}

bool ConsultaHistoric::triaTaula(const QString& nomTaula)
{
    // The search starts from the first row, wherever the row set stood before.
    taules_->moveFirst();
    return taules_->cerca(RowSet::coincideix("NomTaula", nomTaula, RowSet::Coincidencia::Igual));
}

QString ConsultaHistoric::nomTaula() const
{
    return taules_->valor("NomTaula").toString();
}
bool ConsultaHistoric::monitoritzada() const
{
    return ValorLogic(taules_->valor("Monitoritzar"));
}
int ConsultaHistoric::numClaus() const
{
    return taules_->valor("NumClaus").toInt();
}

// Moving in taules_ does not by itself change what the lists show: lectura and clausPrimeres
// filter by taulaActual_, which is set here.
bool ConsultaHistoric::canviaTaula()
{
    if (nomTaula() == taulaActual_) return false;
    taulaActual_ = nomTaula();
    return true;
}

Result<QStringList> ConsultaHistoric::clausPrimeres() const
{
    return c_.columna("SELECT DISTINCT ValorClau1 FROM HistoricModificacions"
                      " WHERE NomTaula = ? AND ValorClau1 IS NOT NULL ORDER BY ValorClau1",
                      {taulaActual_});
}

// Builds a list's statement without running it. Names of tables and columns go in as text, because
// a placeholder cannot stand for them; the filter's values are bound.
ConsultaHistoric::Lectura ConsultaHistoric::lectura(Llista l, const Filtre& f) const
{
    const DefinicioLlista& def = Llistes[l];
    const Estat& e = llistes_[l];
    // With `desde` 1 March and `fins` 31 March the bounds are from 1 March to before 1 April, so a
    // row stamped 31 March 23:59:59 is included.
    Lectura r{l, QString("SELECT * FROM %1 WHERE NomTaula = ? AND %2 >= ? AND %2 < ?")
                     .arg(def.taula, def.data),
              // The end date's whole day: up to the next midnight.
              {taulaActual_, f.desde, f.fins.addDays(1)}, nullptr};
    if (l == Modificacions && !f.clau1.isEmpty()) {
        r.sql += " AND ValorClau1 = ?";
        r.valors << f.clau1;
    }
    const QString sentit = e.descendent ? " DESC" : "";
    // The rows of one save share a time stamp, so id settles their order. It takes the same
    // direction, which makes the descending list the exact reverse of the ascending one.
    r.sql += " ORDER BY " + e.campOrdre + sentit + ", id" + sentit;
    return r;
}

Result<> ConsultaHistoric::obreLectura(Lectura& r) const
{
    // The sort is part of the text, so a new order alone is enough to read the list again. An
    // unchanged statement leaves r.rs empty, which llegeixLlistes takes as nothing to replace.
    if (r.sql == llistes_[r.llista].sql && r.valors == llistes_[r.llista].valors) return {};
    // A second row set is opened beside the one on show, which stays untouched if this one fails.
    r.rs = std::make_unique<RowSet>(c_, r.sql, r.valors);
    r.rs->setObjectName(QString("dcModificacionsRS_%1").arg(int(r.llista)));
    if (r.rs->obre()) return {};
    const Failure why = r.rs->failure();
    r.rs.reset();
    return why;
}

Result<QList<ConsultaHistoric::Llista>> ConsultaHistoric::llegeixLlistes(const Filtre& f)
{
    Lectura lectures[] = {lectura(Modificacions, f), lectura(Eliminats, f)};
    // Both lists are opened before either is replaced, so a failure in the second also leaves the
    // first as it was.
    for (Lectura& r : lectures)
        if (Result<> oberta = obreLectura(r); !oberta) return oberta.failure();
    QList<Llista> llegides;
    for (Lectura& r : lectures) {
        if (!r.rs) continue;
        Estat& e = llistes_[r.llista];
        // The old row set is destroyed here, so a pointer got earlier from files() is no longer
        // valid for the lists returned. The sort column and direction are carried over.
        e = {std::move(r.rs), r.sql, r.valors, e.campOrdre, e.descendent};
        llegides << r.llista;
    }
    return llegides;
}

void ConsultaHistoric::ordena(Llista l, const QString& camp)
{
    // Only a column of the list's table becomes part of the statement.
    const Taula* taula = Esquema::programa().taula(Llistes[l].taula);
    const Columna* columna = taula ? taula->columna(camp) : nullptr;
    if (!columna) return;
    Estat& e = llistes_[l];
    // Asking for the current column again turns the direction round; another column starts
    // ascending. The name stored is the schema's, not the caller's text.
    if (columna->nom.compare(e.campOrdre, Qt::CaseInsensitive) == 0) {
        e.descendent = !e.descendent;
    } else {
        e.campOrdre = columna->nom;
        e.descendent = false;
    }
}

Result<> ConsultaHistoric::esborra(Llista l, QList<int> posicions)
{
    RowSet* rs = files(l);
    if (!rs) return Failure("La lista no está leída");
    // From the last row to the first, so that each position still holds.
    posicions.removeIf([rs](int p) { return p < 0 || p >= rs->recordCount(); });
    // Equal positions must be neighbours for unique() to drop them. In a list of 6 rows, 2, 5, 9,
    // 5 loses the 9, is sorted to 5, 5, 2 and ends as 5, 2; deleting row 5 does not move row 2.
    std::sort(posicions.begin(), posicions.end(), std::greater<>());
    posicions.erase(std::unique(posicions.begin(), posicions.end()), posicions.end());
    const Result<> esborrat = esborraFiles(c_, *rs, posicions);
    // The row set dropped the rows it deleted; the database kept them. The
    // failure told is the delete's own.
    if (!esborrat) (void)rs->requery();
    return esborrat;
}

Result<> ConsultaHistoric::monitoritza(bool activa)
{
    // Changes the row in taules_, not the session's list, which is what TaulaAuditada is given
    // when saving.
    if (!taules_->teFila() || !taules_->setValor("Monitoritzar", activa ? 1 : 0))
        return taules_->failure();
    if (taules_->update()) return {};
    // Copied before cancelUpdate(), so that the failure returned is the one from update().
    const Failure error = taules_->failure();
    taules_->cancelUpdate();
    return error;
}
