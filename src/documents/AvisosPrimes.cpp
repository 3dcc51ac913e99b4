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

// What is still owed on a breakdown row: the premium less the cedent's
// commission, a missing amount as none.
Import PrimaNeta(const QSqlQuery& q)
{
    return Import::deValor(q.value("ImportMov")).value_or(Import{}) -
           Import::deValor(q.value("RetencioCed")).value_or(Import{});
}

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
    QList<PrimaPendent> out;
    while (q.next()) {
        const QString codi = q.value(0).toString();
        const qint32 numero = q.value(1).toInt();
        if (out.isEmpty() || out.last().Codi != codi || out.last().NumMoviment != numero) {
            const bool senseCedent = q.value("CodiCedent").isNull();
            out.append({codi, numero, DataDeValor(q.value("DataInicial")),
                        PrimeraLinia(TextDe(q.value("TexteVariable"))),
                        TextDe(q.value(senseCedent ? "NomDovrel" : "NomCedent")), Import{}});
        }
        out.last().Pendent += PrimaNeta(q);
    }
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
    return out;
}

namespace {

Result<std::optional<CartaAvisPrima>> dadesAvis(Connexio& c, Destinataris& destinataris,
                                                const MovimentAvisat& m)
{
    QSqlQuery q = c.executa(
        "SELECT CC.CodiCedent, CC.ContacteCedent, CC.CodiDovrel, CC.ContacteDovrel, CC.CodiAny,"
        " MEC.DataVencimentPagament, MED.ImportMov, MED.RetencioCed, MED.NomReasseguradora,"
        " MED.NomDovrel, " +
            ColumnaTexteVariable(c.dialecte()) + TaulesAvisos +
            " WHERE MEC.Codi = ? AND MEC.NumMoviment = ? ORDER BY MED.idMED",
        {m.Codi, m.NumMoviment});
    if (!q.next()) {
        if (Result<> llegit = LecturaCompleta(c, q); !llegit) return llegit.failure();
        return std::optional<CartaAvisPrima>();
    }
    const Result<AdrecaEnviament> desti = DestinatariContracte(destinataris, q);
    if (!desti) return desti.failure();
    QStringList comuns = ValorsDestinatari(*desti);
    comuns << m.Codi << DataDeValor(q.value("DataVencimentPagament")).toString("dd/MM/yyyy")
           << PrimeraLinia(TextDe(q.value("TexteVariable"))).remove('"');
    const int any = q.value("CodiAny").toInt();
    QList<QStringList> files;
    Import total;
    do {
        const Import neta = PrimaNeta(q);
        total += neta;
        const QString reasseguradora = TextDe(q.value("NomReasseguradora"));
        files.append({reasseguradora.isEmpty() ? TextDe(q.value("NomDovrel")) : reasseguradora,
                      neta.formata(FormatImportDocument)});
    } while (q.next());
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
    comuns << total.formata(FormatImportDocument);
    return std::optional<CartaAvisPrima>(
        CartaAvisPrima{any, RegistresAmbDarrer(CampsAvisPrima, comuns, files, 2)});
}

// The claims of the letters made, written a group at a time: one statement
// for the group, and one per movement when the database refuses it, to tell
// which movement it refused.
class Reclamacions {
public:
    Reclamacions(Connexio& c, const QDate& avui, Notices& avisos)
        : c_(c)
        , avui_(avui)
        , avisos_(avisos)
    {
    }
    void afegeix(const MovimentAvisat& m)
    {
        pendents_ << m;
        if (pendents_.size() == PerSentencia) escriu();
    }
    void escriu()
    {
        if (pendents_.isEmpty()) return;
        QStringList claus;
        QVariantList valors{avui_};
        for (const MovimentAvisat& m : std::as_const(pendents_)) {
            claus << "(Codi = ? AND NumMoviment = ?)";
            valors << m.Codi << m.NumMoviment;
        }
        if (!c_.escriu(Sql + claus.join(" OR "), valors)) unaPerUna(claus.first());
        pendents_.clear();
    }

private:
    void unaPerUna(const QString& clau)
    {
        for (const MovimentAvisat& m : std::as_const(pendents_))
            if (const Result<> r = c_.escriu(Sql + clau, {avui_, m.Codi, m.NumMoviment}); !r)
                avisos_ << ErrorAvis("marcar como reclamado", m, r.failure().message());
    }

    static constexpr qsizetype PerSentencia = 50;
    inline static const QString Sql =
        QStringLiteral("UPDATE MovimentsEconomics SET DataReclamacio = ? WHERE ");
    Connexio& c_;
    const QDate avui_;
    Notices& avisos_;
    QList<MovimentAvisat> pendents_;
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
        reclamacions.afegeix(m);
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
