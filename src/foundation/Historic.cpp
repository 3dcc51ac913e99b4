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

const QStringList ColumnesClau{"NomCampClau1", "NomCampClau2", "NomCampClau3", "NomCampClau4",
                               "NomCampClau5", "ValorClau1",   "ValorClau2",   "ValorClau3",
                               "ValorClau4",   "ValorClau5"};
const QStringList ColumnesModificacio =
    QStringList{"NomTaula"} + ColumnesClau +
    QStringList{"DataModificacio", "NomCampModificat", "ValorInicialCamp", "ValorFinalCamp",
                "CodiUsuari"};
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
        return v.toString().replace('.', ',');
    case TipusCamp::Doble:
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
    const QString t = v.isNull() ? QString() : text(v, c.tipus).trimmed().left(MidaValor);
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

bool canviat(const QVariant& abans, const QVariant& ara)
{
    if (abans.isNull() || ara.isNull()) return abans.isNull() != ara.isNull();
    return abans != ara;
}

// A new row as the history reads it: its fields, their values, nothing stored.
struct FilaNova {
    const QList<CampInfo>& camps;
    const QVariantList& valors;

    int nombreCamps() const { return int(camps.size()); }
    const CampInfo& camp(int i) const { return camps[i]; }
    QVariant valor(int i) const { return valors[i]; }
    QVariant valorOriginal(int) const { return {}; }
};

// The names and values of the definition's five key fields: the values as
// they stand, or as stored (`desats`) for a row being deleted. `Fila` is a
// row set, or a FilaNova.
template <typename Fila>
bool clau(const Fila& rs, const TaulaHistoric& t, bool desats, QVariantList& out, Failure& error)
{
    QVariantList noms, valors;
    for (const int pos : t.NumCampClau) {
        if (pos < 0 || pos >= rs.nombreCamps()) {
            error = Failure(QString("La definición del histórico de %1 no corresponde al registro")
                                .arg(t.NomTaula));
            return false;
        }
        const QVariant v = desats ? rs.valorOriginal(pos) : rs.valor(pos);
        noms << rs.camp(pos).nom;
        valors << (v.isNull() ? QVariant() : QVariant(text(v, rs.camp(pos).tipus).left(MidaValor)));
    }
    out = noms + valors;
    return true;
}

template <typename Fila>
bool filesModificacio(const Fila& rs, const TaulaHistoric& t, const Segell& s,
                      QList<QVariantList>& files, Failure& error)
{
    QVariantList claus;
    if (!clau(rs, t, false, claus, error)) return false;
    for (int i = 0; i < rs.nombreCamps(); ++i) {
        const CampInfo& camp = rs.camp(i);
        // A new row has no stored values: every field with a value changed.
        const QVariant abans = rs.valorOriginal(i);
        const QVariant ara = rs.valor(i);
        if (!canviat(abans, ara)) continue;
        files << QVariantList{s.nomTaula} + claus +
                     QVariantList{s.moment, camp.nom, valorHistoric(abans, camp),
                                  valorHistoric(ara, camp), s.usuari};
    }
    return true;
}

bool insereix(Connexio& c, const QString& taula, const QStringList& columnes,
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
        if (!c.executaOk(sql, valors)) return false;
    }
    return true;
}

bool desa(RowSet& rs, Failure& error)
{
    if (rs.update()) return true;
    error = rs.failure();
    return false;
}

bool borra(RowSet& rs, Failure& error)
{
    if (rs.esborra()) return true;
    error = rs.failure();
    return false;
}

// The history rows, then the save or delete of the business row: all of it in
// one transaction, or inside the caller's savepoint (`propia` false).
bool ambHistoric(RowSet& rs, const QString& taula, const QStringList& columnes,
                 const QList<QVariantList>& files, bool (*operacio)(RowSet&, Failure&),
                 Failure& error, bool propia = true)
{
    Connexio& c = rs.connexio();
    std::optional<Transaccio> tx;
    if (propia) tx.emplace(c);
    if ((tx && !tx->ok()) || !insereix(c, taula, columnes, files)) {
        error = c.lastFailure();
        return false;
    }
    if (!operacio(rs, error)) return false;
    if (!tx || tx->confirma()) return true;
    error = c.lastFailure();
    return false;
}

bool desaAmbHistoric(RowSet& rs, const TaulaHistoric& t, const Segell& s, Failure& error,
                     bool propia = true)
{
    QList<QVariantList> files;
    return filesModificacio(rs, t, s, files, error) &&
           ambHistoric(rs, "HistoricModificacions", ColumnesModificacio, files, desa, error,
                       propia);
}

bool borraAmbHistoric(RowSet& rs, const TaulaHistoric& t, const Segell& s, Failure& error)
{
    QVariantList claus;
    if (!clau(rs, t, true, claus, error)) return false;
    const QVariantList fila = QVariantList{s.nomTaula} + claus + QVariantList{s.moment, s.usuari};
    return ambHistoric(rs, "HistoricBorrats", ColumnesEliminat, {fila}, borra, error);
}

} // namespace

QList<TaulaHistoric> LlegeixTaulesHistoric(Connexio& c)
{
    QList<TaulaHistoric> out;
    QSqlQuery q = c.executa("SELECT NomTaula, NumClaus, NumCampClau1, NumCampClau2, NumCampClau3,"
                            " NumCampClau4, NumCampClau5, Monitoritzar"
                            " FROM HistoricTaules ORDER BY NomTaula");
    while (q.isActive() && q.next()) {
        TaulaHistoric t;
        t.NomTaula = q.value(0).toString();
        t.NumClaus = q.value(1).toInt();
        for (int k = 0; k < 5; ++k)
            t.NumCampClau[k] = q.value(2 + k).toInt(); // an empty position is the first field
        t.Monitoritzar = ValorLogic(q.value(7));
        out << t;
    }
    return out;
}

void CarregaTaulesHistoric(Sessio& s)
{
    s.TaulesHistoric = LlegeixTaulesHistoric(s.connexio());
}

const TaulaHistoric* TaulaAuditada(const QList<TaulaHistoric>& taules, const QString& nomTaula)
{
    const auto it = std::find_if(taules.begin(), taules.end(), [&](const TaulaHistoric& t) {
        return t.NomTaula.compare(nomTaula, Qt::CaseSensitive) == 0;
    });
    return it != taules.end() && it->Monitoritzar ? &*it : nullptr;
}

Result<> GravaAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula, bool cancelaSiFalla)
{
    const TaulaHistoric* t = TaulaAuditada(s.TaulesHistoric, nomTaula);
    Failure error;
    const bool desat = t ? desaAmbHistoric(rs, *t, segell(s, nomTaula), error) : desa(rs, error);
    if (desat) return {};
    if (cancelaSiFalla) rs.cancelBatch();
    return error;
}

Result<> GravaAmbHistoricDinsBloc(Sessio& s, RowSet& rs, const QString& nomTaula)
{
    const TaulaHistoric* t = TaulaAuditada(s.TaulesHistoric, nomTaula);
    Failure error;
    const bool desat =
        t ? desaAmbHistoric(rs, *t, segell(s, nomTaula), error, false) : desa(rs, error);
    if (desat) return {};
    return error;
}

Result<> BorraAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula)
{
    // A row still being added is only dropped: no stored row is deleted.
    const bool nova = rs.mode() == RowSet::Mode::Afegint;
    const TaulaHistoric* t = nova ? nullptr : TaulaAuditada(s.TaulesHistoric, nomTaula);
    Failure error;
    const bool borrat = t ? borraAmbHistoric(rs, *t, segell(s, nomTaula), error) : borra(rs, error);
    if (borrat) return {};
    rs.cancelBatch();
    return error;
}

const QStringList& ColumnesHistoricModificacions()
{
    return ColumnesModificacio;
}

bool FilesHistoricAlta(const Sessio& s, const TaulaHistoric& t, const QList<CampInfo>& camps,
                       const QVariantList& valors, QList<QVariantList>& files, Failure& error)
{
    return filesModificacio(FilaNova{camps, valors}, t, segell(s, t.NomTaula), files, error);
}

bool FilesHistoricCanvi(const Sessio& s, const TaulaHistoric& t, const RowSet& rs,
                        QList<QVariantList>& files, Failure& error)
{
    return filesModificacio(rs, t, segell(s, t.NomTaula), files, error);
}

int NumeroError(const Failure& error)
{
    return NumeroError(error.message());
}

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
constexpr DefinicioLlista Llistes[2] = {{"HistoricModificacions", "DataModificacio"},
                                        {"HistoricBorrats", "DataEliminat"}};

Result<> esborraFiles(Connexio& c, RowSet& rs, const QList<int>& posicions)
{
    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    for (const int p : posicions)
        if (!rs.setPosicio(p) || !rs.esborra()) return rs.failure();
    if (!tx.confirma()) return c.lastFailure();
    return {};
}

} // namespace

ConsultaHistoric::ConsultaHistoric(Connexio& c)
    : c_(c)
    , taules_(std::make_unique<RowSet>(c, "SELECT * FROM HistoricTaules ORDER BY Descripcio"))
{
    taules_->setObjectName("dcTaulesRS");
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

bool ConsultaHistoric::canviaTaula()
{
    if (nomTaula() == taulaActual_) return false;
    taulaActual_ = nomTaula();
    return true;
}

QStringList ConsultaHistoric::clausPrimeres() const
{
    QStringList out;
    QSqlQuery q = c_.executa("SELECT DISTINCT ValorClau1 FROM HistoricModificacions"
                             " WHERE NomTaula = ? AND ValorClau1 IS NOT NULL ORDER BY ValorClau1",
                             {taulaActual_});
    while (q.isActive() && q.next())
        out << q.value(0).toString();
    return out;
}

QList<ConsultaHistoric::Llista> ConsultaHistoric::refresca(const Filtre& f)
{
    QList<Llista> llegides;
    for (const Llista l : {Modificacions, Eliminats}) {
        const DefinicioLlista& def = Llistes[l];
        const Estat& e = llistes_[l];
        QString sql = QString("SELECT * FROM %1 WHERE NomTaula = ? AND %2 >= ? AND %2 < ?")
                          .arg(def.taula, def.data);
        // The end date's whole day: up to the next midnight.
        QVariantList valors{taulaActual_, f.desde, f.fins.addDays(1)};
        if (l == Modificacions && !f.clau1.isEmpty()) {
            sql += " AND ValorClau1 = ?";
            valors << f.clau1;
        }
        const QString sentit = e.descendent ? " DESC" : "";
        sql += " ORDER BY " + e.campOrdre + sentit + ", id" + sentit;
        if ((sql != e.sql || valors != e.valors) && llegeix(l, sql, valors)) llegides << l;
    }
    return llegides;
}

bool ConsultaHistoric::llegeix(Llista l, const QString& sql, const QVariantList& valors)
{
    auto rs = std::make_unique<RowSet>(c_, sql, valors);
    rs->setObjectName(QString("dcModificacionsRS_%1").arg(int(l)));
    if (!rs->obre()) return false;
    llistes_[l] = {std::move(rs), sql, valors, llistes_[l].campOrdre, llistes_[l].descendent};
    return true;
}

void ConsultaHistoric::ordena(Llista l, const QString& camp)
{
    // Only a column of the list's table becomes part of the statement.
    const Taula* taula = Esquema::programa().taula(Llistes[l].taula);
    const Columna* columna = taula ? taula->columna(camp) : nullptr;
    if (!columna) return;
    Estat& e = llistes_[l];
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
    std::sort(posicions.begin(), posicions.end(), std::greater<>());
    posicions.erase(std::unique(posicions.begin(), posicions.end()), posicions.end());
    const Result<> esborrat = esborraFiles(c_, *rs, posicions);
    // The row set dropped the rows it deleted; the database kept them.
    if (!esborrat) rs->requery();
    return esborrat;
}

Result<> ConsultaHistoric::monitoritza(bool activa)
{
    if (!taules_->teFila() || !taules_->setValor("Monitoritzar", activa ? 1 : 0))
        return taules_->failure();
    if (taules_->update()) return {};
    const Failure error = taules_->failure();
    taules_->cancelUpdate();
    return error;
}
