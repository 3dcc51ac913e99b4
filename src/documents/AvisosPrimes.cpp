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

const QDate DarrerAvisPerDefecte(2006, 12, 31);

const QStringList CampsAvisPrima{"NomCedent",      "ContacteCedent",  "AdrecaCedent", "CPCedent",
                                 "PoblacioCedent", "ProvinciaCedent", "PaisCedent",   "Codi",
                                 "DataVenciment",  "Assegurat",       "PrimaTotal",   "NomReass",
                                 "PrimaReass",     "Darrer"};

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
    Import neta(const QSqlQuery& q) const
    {
        return Import::deValor(q.value(importMov)).value_or(Import{}) -
               Import::deValor(q.value(retencio)).value_or(Import{});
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

Result<PeriodeCartes> PeriodeAvisosPrimes(Connexio& c)
{
    const Result<std::optional<QString>> guardat = Parametre(c, ClauDataCartaPrimes);
    if (!guardat) return guardat.failure();
    return PeriodeSeguent(guardat->value_or(QString()), DarrerAvisPerDefecte);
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

Result<QList<PrimaPendent>> PrimesPendents(Connexio& c, const FiltreAvisosPrimes& f)
{
    const Sentencia s = ConsultaPrimesPendents(c.dialecte(), f);
    QSqlQuery q = c.executaPerRecorrer(s.sql, s.valors);
    if (!q.isActive()) return c.lastFailure();
    const QSqlRecord r = q.record();
    const ColumnesPrima prima(r);
    const int codiCedent = r.indexOf("CodiCedent"), nomCedent = r.indexOf("NomCedent"),
              nomDovrel = r.indexOf("NomDovrel"), dataInicial = r.indexOf("DataInicial"),
              texte = r.indexOf("TexteVariable");
    QList<PrimaPendent> out;
    while (q.next()) {
        const QString codi = q.value(0).toString();
        const qint32 numero = q.value(1).toInt();
        if (out.isEmpty() || out.last().Codi != codi || out.last().NumMoviment != numero) {
            const bool senseCedent = q.value(codiCedent).isNull();
            out.append({codi, numero, DataDeValor(q.value(dataInicial)),
                        PrimeraLinia(TextDe(q.value(texte))),
                        TextDe(q.value(senseCedent ? nomDovrel : nomCedent)), Import{}});
        }
        out.last().Pendent += prima.neta(q);
    }
    return out;
}

namespace {

Result<std::optional<CartaAvisPrima>> dadesAvis(Connexio& c, Destinataris& destinataris,
                                                const MovimentAvisat& m)
{
    QSqlQuery q = c.executa(
        "SELECT CC.CodiCedent, CC.ContacteCedent, CC.CodiDovrel, CC.ContacteDovrel, CC.CodiAny,"
        " MEC.idMEC, MEC.DataVencimentPagament, MED.ImportMov, MED.RetencioCed, MED.NomReasseguradora,"
        " MED.NomDovrel, " +
            ColumnaTexteVariable(c.dialecte()) + TaulesAvisos +
            " WHERE MEC.Codi = ? AND MEC.NumMoviment = ? ORDER BY MED.idMED",
        {m.Codi, m.NumMoviment});
    if (!q.isActive()) return c.lastFailure();
    if (!q.next()) return std::optional<CartaAvisPrima>();
    const QSqlRecord r = q.record();
    const Result<AdrecaEnviament> desti = ColumnesDestinatari(r).de(destinataris, q);
    if (!desti) return desti.failure();
    QStringList comuns = ValorsDestinatari(*desti);
    comuns << m.Codi
           << DataDeValor(q.value(r.indexOf("DataVencimentPagament"))).toString("dd/MM/yyyy")
           << PrimeraLinia(TextDe(q.value(r.indexOf("TexteVariable")))).remove('"');
    const int any = q.value(r.indexOf("CodiAny")).toInt();
    const qint32 idMEC = q.value(r.indexOf("idMEC")).toInt();
    const ColumnesPrima prima(r);
    const int nomReasseguradora = r.indexOf("NomReasseguradora"),
              nomDovrel = r.indexOf("NomDovrel");
    QList<QStringList> files;
    Import total;
    do {
        const Import neta = prima.neta(q);
        total += neta;
        const QString reasseguradora = TextDe(q.value(nomReasseguradora));
        files.append({reasseguradora.isEmpty() ? TextDe(q.value(nomDovrel)) : reasseguradora,
                      neta.formata(FormatImportDocument)});
    } while (q.next());
    comuns << total.formata(FormatImportDocument);
    return std::optional<CartaAvisPrima>(
        CartaAvisPrima{any, idMEC, RegistresAmbDarrer(CampsAvisPrima, comuns, files, 2)});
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
    return dadesAvis(c, destinataris, m);
}

QString CodiAvisPrima(const MovimentAvisat& m, const QDate& avui)
{
    return CodiDocumentContracte(m.Codi) + '.' + avui.toString(QStringLiteral("yyyy-MM-dd")) + '.' +
           QString::number(m.NumMoviment);
}

AvisosFets GeneraAvisosPrimes(Sessio& s, const QList<MovimentAvisat>& moviments, bool substitueix)
{
    AvisosFets fets;
    Connexio& c = s.connexio();
    const QDate avui = s.rellotge.avui();
    Destinataris destinataris(c);
    Reclamacions reclamacions(c, avui, fets.avisos);
    for (const MovimentAvisat& m : moviments) {
        const Result<std::optional<CartaAvisPrima>> carta = dadesAvis(c, destinataris, m);
        if (!carta) {
            fets.avisos << ErrorAvis("leer", m, carta.failure().message());
            break;
        }
        if (!*carta) {
            fets.avisos << Notice{Notice::Kind::Information,
                                  "El " + DescripcioMoviment(m) + " ya no tiene desglose"};
            continue;
        }
        const Combinacio fet = CombinaDocument(s, CodiAvisPrima(m, avui), PlantillaAvisPrima,
                                               s.config.DocCartaPagamentCedent, (*carta)->dades,
                                               (*carta)->CodiAny, !substitueix, !substitueix);
        fets.avisos += fet.avisos;
        if (fet.estat == Combinacio::Estat::Fallit) continue;
        if (fet.combinat()) fets.documents << fet.document;
        reclamacions.afegeix(m, (*carta)->idMEC);
    }
    reclamacions.escriu();
    return fets;
}

QString MissatgeAvisosFets(qsizetype cartes)
{
    if (cartes == 0)
        return "No se ha generado ninguna carta de aviso de pago de primas para el intervalo de "
               "fechas indicado";
    return "Se han generado " + QString::number(cartes) + " cartas  de aviso de pago de primas";
}
