/*
 * Builds the tree from one flat, sorted statement and writes the queries on change notices. The
 * rows of ConsultaArbre stream into LlegeixArbre, which opens a risk when its key changes and
 * files each negotiation under its date, so the result depends on the ORDER BY of sqlArbre. The
 * same two notice conditions serve the tree's counts and SqlCanvisNegociacio, which keeps a mark
 * and the notices listed for it in agreement. MarcaAvisosVistos sets Vista, which takes a notice
 * out of both.
 */
#include "ArbreNegociacions.h"

#include "contracts/PasNegociacio.h"
#include "db/Connexio.h"
#include "db/Dialecte.h"

#include <QSqlQuery>

namespace {

const QString CanvisOfertes =
    QStringLiteral("NomTaula = 'NegociacionsColocacio' AND NomCampModificat IN"
                   " ('Resposta', 'PercentatgeEscrit', 'PercentatgeSignat', 'Observacions')");
const QString CanvisAccions =
    QStringLiteral("NomTaula = 'NegociacionsAccions' AND NomCampModificat = 'DescripcioAccio'");

// A negotiation without unseen notices from others gets no row here, so after the LEFT JOIN its
// count is Null, not 0. The placeholder is the user whose own changes are left out.
QString comptaCanvis(const QString& condicio, const char* nom)
{
    return "(SELECT ValorClau1, COUNT(*) AS " + QLatin1String(nom) +
           " FROM HistoricModificacions WHERE " + condicio +
           " AND Vista IS NULL AND CodiUsuari <> ? GROUP BY ValorClau1)";
}

// The four statuses exclude each other and together cover every risk: flags dead 1 and portfolio 1
// give DeadFile, dead 1 alone DeadOffer. COALESCE makes a Null flag count as 0; a bare comparison
// with Null would let the risk drop out of its status.
QString condicioEstat(EstatArbre estat)
{
    const QString dead = "COALESCE(R.DeadOffer, 0)";
    const QString portafoli = "COALESCE(R.PortaFoli, 0)";
    const QString veDe = "COALESCE(R.VeDePortafoli, 0)";
    switch (estat) {
    case EstatArbre::EnNegociacio:
        return " WHERE " + dead + " = 0 AND " + portafoli + " = 0";
    case EstatArbre::DeadOffer:
        return " WHERE " + dead + " <> 0 AND " + veDe + " = 0 AND " + portafoli + " = 0";
    case EstatArbre::Portafoli:
        return " WHERE " + dead + " = 0 AND " + portafoli + " <> 0";
    case EstatArbre::DeadFile:
        return " WHERE " + dead + " <> 0 AND (" + veDe + " <> 0 OR " + portafoli + " <> 0)";
    case EstatArbre::Totes:
        break;
    }
    return {};
}

// Counts the engines would otherwise sort apart when empty go last.
QString sqlArbre(EstatArbre estat)
{
    // LlegeixArbre reads these columns by position, 0 to 8, so a change here must be made there
    // too. R.CodiRisc follows the name in the sort to keep the rows of two risks with the same
    // name from mixing, which would open a risk twice.
    return "SELECT I1.Quants1, I2.Quants2, R.CodiRisc, R.NomRisc, N.DataOferta, N.CodiCedent,"
           " N.CodiDovrel, N.NomCedent, G.CodiUsuari"
           " FROM NegociacionsRiscos R"
           " LEFT JOIN Negociacions N ON N.CodiRisc = R.CodiRisc"
           " LEFT JOIN Gestors G ON G.Codi = N.CodiGestor"
           " LEFT JOIN " +
           comptaCanvis(CanvisOfertes, "Quants1") +
           " I1 ON I1.ValorClau1 = N.Codi"
           " LEFT JOIN " +
           comptaCanvis(CanvisAccions, "Quants2") + " I2 ON I2.ValorClau1 = N.Codi" +
           condicioEstat(estat) +
           " ORDER BY R.NomRisc, R.CodiRisc, COALESCE(I1.Quants1, 0) DESC,"
           " COALESCE(I2.Quants2, 0) DESC, N.DataOferta DESC, N.NomCedent";
}

NodeArbre nodeArbre(QString clau, const QString& text, bool marcat)
{
    return {std::move(clau), marcat ? "! " + text : text, marcat, {}};
}

} // namespace

// The length alone tells the levels apart (risk 8, date 16), so this must follow any change in the
// length of the negotiation codes.
bool EsClauNegociacio(const QString& clau)
{
    return clau.size() == 21 || clau.size() == 26;
}

Result<QList<NodeArbre>> LlegeixArbre(Connexio& c, EstatArbre estat, const QString& usuari)
{
    const Sentencia consulta = ConsultaArbre(estat, usuari);
    QList<NodeArbre> riscos;
    // A tree cut short where the rows stopped coming is no tree.
    const Result<> llegit = c.recorreEnFlux(consulta, [&](const QSqlQuery& q) {
        const QString gestor = q.value(8).toString();
        // A count is either Null or at least 1, so the Null test is enough. An empty manager's
        // user marks nothing, even when `usuari` is empty too.
        const bool marcat = !gestor.isEmpty() && gestor == usuari && (!q.isNull(0) || !q.isNull(1));
        const int risc = q.value(2).toInt();
        // Risk 123 gives "N0000123".
        const QString clauRisc = QStringLiteral("N%1").arg(risc, 7, 10, QLatin1Char('0'));
        if (riscos.isEmpty() || riscos.last().clau != clauRisc)
            riscos.append(nodeArbre(clauRisc, q.value(3).toString(), marcat));
        // A risk without negotiations comes as one row with a Null date: its node stays, with no
        // children.
        if (q.isNull(4)) return;
        const QDate data = q.value(4).toDate();
        QList<NodeArbre>& dates = riscos.last().fills;
        const QString clauData = clauRisc + data.toString("yyyyMMdd");
        // The whole list is searched, not just its last date, because negotiations with notices
        // come first: 3 May with two notices, then 7 May, then 3 May with none must still give a
        // single 3 May.
        auto node = std::find_if(dates.begin(), dates.end(),
                                 [&clauData](const NodeArbre& n) { return n.clau == clauData; });
        if (node == dates.end()) {
            dates.append(nodeArbre(clauData, data.toString("dd/MM/yyyy"), false));
            node = dates.end() - 1;
        }
        node->fills.append(
            nodeArbre(CodiNegociacio(risc, data, q.value(5).toString(), q.value(6).toString()),
                      q.value(7).toString(), marcat));
    });
    if (!llegit) return llegit.failure();
    return riscos;
}

// The user is bound twice, once for each count of notices.
Sentencia ConsultaArbre(EstatArbre estat, const QString& usuari)
{
    return {sqlArbre(estat), {usuari, usuari}};
}

// Bind the negotiation's code first, then the user. The parentheses around the two joined
// conditions keep the code, Vista and user tests in force for both.
QString SqlCanvisNegociacio(Connexio& c)
{
    return "SELECT " +
           c.dialecte().CondicioSQL("NomTaula = 'NegociacionsColocacio'",
                                    QString::fromUtf8("'Compañías'"), "'Acciones'") +
           " AS Nom, DataModificacio, NomCampModificat, ValorInicialCamp, ValorFinalCamp,"
           " CodiUsuari, Vista, id FROM HistoricModificacions"
           " WHERE ValorClau1 = ? AND Vista IS NULL AND ((" +
           CanvisOfertes + ") OR (" + CanvisAccions + ")) AND CodiUsuari <> ? ORDER BY id";
}

Result<> MarcaAvisosVistos(Connexio& c, const QList<qint64>& ids)
{
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    for (qint64 id : ids)
        if (Result<> r = c.escriu("UPDATE HistoricModificacions SET Vista = 1 WHERE id = ?", {id});
            !r)
            return r;
    return tx.confirma();
}
