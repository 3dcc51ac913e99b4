#include "documents/AvisosPrimes.h"

#include "bordereaux/LiniesBorder.h"
#include "db/Connexio.h"
#include "db/DataValor.h"
#include "documents/RegistresContracte.h"
#include "foundation/Documents.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "foundation/TipusContractes.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QStringList CampsAvisPrima{"NomCedent",      "ContacteCedent",  "AdrecaCedent", "CPCedent",
                                 "PoblacioCedent", "ProvinciaCedent", "PaisCedent",   "Codi",
                                 "DataVenciment",  "Assegurat",       "PrimaTotal",   "NomReass",
                                 "PrimaReass",     "Darrer"};

// How many movements' letters one statement reads: PostgreSQL takes longer
// to plan a statement of more than it saves in round trips.
constexpr qsizetype AvisosPerLectura = 20;

const QString TaulesAvisos =
    QStringLiteral(" FROM MovimentsEconomics MEC JOIN CapcaComu CC ON CC.Codi = MEC.Codi"
                   " JOIN MovimentsEconomicsDesglos MED ON MED.Codi = MEC.Codi"
                   " AND MED.NumMoviment = MEC.NumMoviment");

// Where a query's rows hold a breakdown row's amounts, found once: a value
// read by its column's name looks the column up again every time.
struct ColumnesPrima {
    explicit ColumnesPrima(const QSqlRecord& r)
        : importMov(r.indexOf("ImportMov"))
        , retencio(r.indexOf("RetencioCed"))
    {
    }
    // What is still owed on the row: the premium less the cedent's
    // commission, a missing amount as none.
    Result<Import> neta(const QSqlQuery& q) const
    {
        const Result<std::array<Import, 2>> imports =
            LlegeixImports({q.value(importMov), q.value(retencio)});
        if (!imports) return imports.failure();
        return (*imports)[0] - (*imports)[1];
    }
    int importMov, retencio;
};

QString DescripcioMoviment(const MovimentAvisat& m)
{
    return "movimiento " + QString::number(m.NumMoviment) + " del contrato " + m.Codi;
}

Notice ErrorAvis(const QString& que, const MovimentAvisat& m, const QString& motiu)
{
    return {Notice::Kind::Error,
            "No se ha podido " + que + " el " + DescripcioMoviment(m) + ": " + motiu};
}

} // namespace

Result<PeriodeCartes> PeriodeAvisosPrimes(Connexio& c, const QDate& avui)
{
    const Result<std::optional<QString>> guardat = Parametre(c, ClauDataCartaPrimes);
    if (!guardat) return guardat.failure();
    return PeriodeSeguent(guardat->value_or(QString()), avui);
}

Sentencia ConsultaPrimesPendents(const Dialecte& d, const FiltreAvisosPrimes& f)
{
    Sentencia s;
    s.afegeix("SELECT MEC.Codi, MEC.NumMoviment, MEC.DataInicial, CC.CodiCedent, CC.NomCedent,"
              " CC.NomDovrel, MED.ImportMov, MED.RetencioCed, " +
                  ColumnaTexteVariable(d) + TaulesAvisos +
                  " WHERE MEC.TipusComunicacio = 'P' AND MEC.DataReclamacio IS NULL"
                  " AND MED.ImportMovCobrat = 0 AND MEC.DataVencimentPagament >= ?"
                  " AND MEC.DataVencimentPagament <= ?",
              {f.desde, f.fins});
    if (!f.tipus.isEmpty()) s.afegeix(" AND " + d.Dreta("CC.Codi", 3) + " = ?", {f.tipus});
    if (f.contracte) s.afegeix(" AND CC.Codi = ?", {*f.contracte});
    if (f.companyia)
        s.afegeix(" AND (CC.CodiCedent = ? OR CC.CodiDovrel = ?)", {*f.companyia, *f.companyia});
    // A movement's rows come together, the movements in a stable order.
    return s.afegeix(" ORDER BY MEC.Codi, MEC.NumMoviment, MED.idMED");
}

namespace {

Result<QList<PrimaPendent>> primesPendents(Connexio& c, const FiltreAvisosPrimes& f)
{
    const Sentencia s = ConsultaPrimesPendents(c.dialecte(), f);
    Result<Cursor> files = c.cursorEnFlux(s.sql, s.valors);
    if (!files) return files.failure();
    Cursor& cursor = files.value();
    const QSqlRecord r = cursor.fila().record();
    const ColumnesPrima prima(r);
    const int codiCedent = r.indexOf("CodiCedent"), nomCedent = r.indexOf("NomCedent"),
              nomDovrel = r.indexOf("NomDovrel"), dataInicial = r.indexOf("DataInicial"),
              texte = r.indexOf("TexteVariable");
    QList<PrimaPendent> out;
    for (;;) {
        const Result<bool> hiHa = cursor.seguent();
        if (!hiHa) return hiHa.failure();
        if (!*hiHa) return out;
        const QSqlQuery& q = cursor.fila();
        const Result<Import> neta = prima.neta(q);
        if (!neta) return neta.failure();
        const QString codi = q.value(0).toString();
        const qint32 numero = q.value(1).toInt();
        if (out.isEmpty() || out.last().Codi != codi || out.last().NumMoviment != numero) {
            const bool senseCedent = q.value(codiCedent).isNull();
            out.append({codi, numero, DataDeValor(q.value(dataInicial)),
                        PrimeraLinia(TextDe(q.value(texte))),
                        TextDe(q.value(senseCedent ? nomDovrel : nomCedent)), Import{}});
        }
        out.last().Pendent += *neta;
    }
}

} // namespace

Result<QList<PrimaPendent>> PrimesPendents(Connexio& c, const FiltreAvisosPrimes& f)
{
    return CalculaImport([&] { return primesPendents(c, f); });
}

namespace {

// The rows of a group's letters in one statement, for one round trip to the
// server in place of one a letter: a SELECT per movement, each finding its
// movement by the key, led by the movement's place in the group.
Sentencia consultaAvisos(const Dialecte& d, const QList<MovimentAvisat>& grup)
{
    const QString columnes =
        " AS Ordre, CC.CodiCedent, CC.ContacteCedent, CC.CodiDovrel, CC.ContacteDovrel,"
        " CC.CodiAny, MEC.idMEC, MEC.DataVencimentPagament, MED.idMED AS idMED, MED.ImportMov,"
        " MED.RetencioCed, MED.NomReasseguradora, MED.NomDovrel, " +
        ColumnaTexteVariable(d) + TaulesAvisos +
        " WHERE MEC.Codi = ? AND MEC.NumMoviment = ?";
    Sentencia s;
    for (qsizetype i = 0; i < grup.size(); ++i)
        s.afegeix((i == 0 ? "SELECT " : " UNION ALL SELECT ") + QString::number(i) + columnes,
                  {grup[i].Codi, grup[i].NumMoviment});
    return s.afegeix(" ORDER BY Ordre, idMED");
}

// Where the rows of consultaAvisos hold each value, found once.
struct ColumnesAvis {
    explicit ColumnesAvis(const QSqlRecord& r)
        : destinatari(r)
        , prima(r)
        , ordre(r.indexOf("Ordre"))
        , any(r.indexOf("CodiAny"))
        , idMEC(r.indexOf("idMEC"))
        , venciment(r.indexOf("DataVencimentPagament"))
        , texte(r.indexOf("TexteVariable"))
        , nomReasseguradora(r.indexOf("NomReasseguradora"))
        , nomDovrel(r.indexOf("NomDovrel"))
    {
    }
    ColumnesDestinatari destinatari;
    ColumnesPrima prima;
    int ordre, any, idMEC, venciment, texte, nomReasseguradora, nomDovrel;
};

// The letter of the movement whose first row `q` stands on, from that row
// through the movement's last; `q` is left on the next movement's first row,
// or past the end.
Result<CartaAvisPrima> cartaAvis(Destinataris& destinataris, QSqlQuery& q, const ColumnesAvis& col,
                                 const MovimentAvisat& m)
{
    const Result<AdrecaEnviament> desti = col.destinatari.de(destinataris, q);
    if (!desti) return desti.failure();
    QStringList comuns = ValorsDestinatari(*desti);
    comuns << m.Codi << DataDeValor(q.value(col.venciment)).toString("dd/MM/yyyy")
           << PrimeraLinia(TextDe(q.value(col.texte))).remove('"');
    const int any = q.value(col.any).toInt();
    const qint32 idMEC = q.value(col.idMEC).toInt();
    const int ordre = q.value(col.ordre).toInt();
    QList<QStringList> files;
    Import total;
    do {
        const Result<Import> neta = col.prima.neta(q);
        if (!neta) return neta.failure();
        total += *neta;
        const QString reasseguradora = TextDe(q.value(col.nomReasseguradora));
        files.append({reasseguradora.isEmpty() ? TextDe(q.value(col.nomDovrel)) : reasseguradora,
                      neta->formata(FormatImportDocument)});
    } while (q.next() && q.value(col.ordre).toInt() == ordre);
    comuns << total.formata(FormatImportDocument);
    return CartaAvisPrima{any, idMEC, RegistresAmbDarrer(CampsAvisPrima, comuns, files, 2)};
}

// A movement's letter as read: nullopt for a movement without breakdown rows.
using AvisLlegit = Result<std::optional<CartaAvisPrima>>;

// The letters of a group of movements, in the group's order, up to the first
// that could not be read, which is its failure (the first movement's when
// the statement failed).
QList<AvisLlegit> dadesAvisos(Connexio& c, Destinataris& destinataris,
                              const QList<MovimentAvisat>& grup)
{
    const Sentencia s = consultaAvisos(c.dialecte(), grup);
    Result<QSqlQuery> llegida = c.consulta(s.sql, s.valors);
    if (!llegida) return {llegida.failure()};
    QSqlQuery& q = llegida.value();
    const ColumnesAvis col(q.record());
    QList<AvisLlegit> llegits;
    bool fila = q.next();
    // Rows that end early because the read failed are that failure, never
    // movements without breakdown rows nor a letter of fewer rows.
    if (!fila)
        if (Result<> llegides = LecturaCompleta(c, q); !llegides) return {llegides.failure()};
    for (qsizetype i = 0; i < grup.size(); ++i) {
        if (!fila || q.value(col.ordre).toInt() != i) {
            llegits << std::optional<CartaAvisPrima>();
            continue;
        }
        Result<CartaAvisPrima> carta =
            CalculaImport([&] { return cartaAvis(destinataris, q, col, grup[i]); });
        fila = q.isValid();
        if (carta && !fila)
            if (Result<> llegides = LecturaCompleta(c, q); !llegides) carta = llegides.failure();
        if (!carta) {
            llegits << carta.failure();
            break;
        }
        llegits << std::optional<CartaAvisPrima>(std::move(*carta));
    }
    return llegits;
}

// The claims of the letters made, written a group at a time: one statement
// for the group, and one per movement when the database refuses it, to tell
// which movement it refused. A movement is found by idMEC, read with its
// letter's rows: a group's list of codes and numbers would be compared,
// without regard to case, with every movement of a small table.
class Reclamacions {
public:
    Reclamacions(Connexio& c, const QDate& avui, Notices& avisos)
        : c_(c)
        , avui_(avui)
        , avisos_(avisos)
    {
    }
    void afegeix(const MovimentAvisat& m, qint32 idMEC)
    {
        pendents_.append({m, idMEC});
        if (pendents_.size() == PerSentencia) escriu();
    }
    void escriu()
    {
        if (pendents_.isEmpty()) return;
        QVariantList valors{avui_};
        for (const Pendent& p : std::as_const(pendents_))
            valors << p.idMEC;
        const QString marques = QString("?, ").repeated(pendents_.size() - 1) + '?';
        if (!c_.escriu(Sql + "idMEC IN (" + marques + ')', valors)) unaPerUna();
        pendents_.clear();
    }

private:
    struct Pendent {
        MovimentAvisat moviment;
        qint32 idMEC;
    };

    void unaPerUna()
    {
        for (const Pendent& p : std::as_const(pendents_))
            if (const Result<> r = c_.escriu(Sql + "idMEC = ?", {avui_, p.idMEC}); !r)
                avisos_ << ErrorAvis("marcar como reclamado", p.moviment, r.failure().message());
    }

    static constexpr qsizetype PerSentencia = 50;
    inline static const QString Sql =
        QStringLiteral("UPDATE MovimentsEconomics SET DataReclamacio = ? WHERE ");
    Connexio& c_;
    const QDate avui_;
    Notices& avisos_;
    QList<Pendent> pendents_;
};

} // namespace

Result<std::optional<CartaAvisPrima>> DadesAvisPrima(Connexio& c, const MovimentAvisat& m)
{
    Destinataris destinataris(c);
    return dadesAvisos(c, destinataris, {m}).first();
}

QString CodiAvisPrima(const MovimentAvisat& m, const QDate& avui)
{
    return CodiDocumentContracte(m.Codi) + '.' + avui.toString(QStringLiteral("yyyy-MM-dd")) + '.' +
           QString::number(m.NumMoviment);
}

TiradaFeta GeneraAvisosPrimes(Sessio& s, const QList<MovimentAvisat>& moviments, bool substitueix)
{
    TiradaFeta fets;
    if (moviments.isEmpty()) return fets;
    fets.noEscrits = moviments.size();
    if (const Result<QString> model = PlantillaDocument(s, PlantillaAvisPrima + ".docx"); !model) {
        fets.falla(model.failure());
        return fets;
    }
    Connexio& c = s.connexio();
    const QDate avui = s.rellotge.avui();
    Destinataris destinataris(c);
    Reclamacions reclamacions(c, avui, fets.avisos);
    // Each letter of a group as it was read; a failure to read stops the run.
    const auto escriuGrup = [&](const QList<MovimentAvisat>& grup) {
        const QList<AvisLlegit> cartes = dadesAvisos(c, destinataris, grup);
        for (qsizetype i = 0; i < cartes.size(); ++i) {
            const MovimentAvisat& m = grup[i];
            const AvisLlegit& carta = cartes[i];
            if (!carta) {
                fets.avisos << ErrorAvis("leer", m, carta.failure().message());
                return false;
            }
            if (!*carta) {
                fets.avisos << Notice{Notice::Kind::Information,
                                      "El " + DescripcioMoviment(m) + " ya no tiene desglose"};
                --fets.noEscrits;
                continue;
            }
            fets += CombinaDocument(s, CodiAvisPrima(m, avui), PlantillaAvisPrima,
                                    s.config.DocCartaPagamentCedent, (*carta)->dades,
                                    (*carta)->CodiAny, !substitueix, !substitueix);
            if (fets.darrer() == DocumentFet::Estat::Fallit) continue;
            reclamacions.afegeix(m, (*carta)->idMEC);
            --fets.noEscrits;
        }
        return true;
    };
    for (qsizetype inici = 0; inici < moviments.size(); inici += AvisosPerLectura)
        if (!escriuGrup(moviments.mid(inici, AvisosPerLectura))) break;
    reclamacions.escriu();
    return fets;
}

QString MissatgeAvisosFets(qsizetype cartes, qsizetype noEscrites)
{
    return MissatgeTirada(cartes, noEscrites, TextosAvisos);
}
