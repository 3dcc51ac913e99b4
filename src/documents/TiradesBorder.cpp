#include "documents/TiradesBorder.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "documents/LiniesDocumentsBorder.h"
#include "foundation/Numeros.h"

#include <QSqlRecord>

namespace {

Import importLlibre(const QVariant& v)
{
    return Import::deValor(v).value_or(Import{});
}

QString codiNet(const QVariant& v)
{
    return v.toString().trimmed();
}

// `pendents`: the column of the pending mark, -1 when the statement has none.
LiniaLlibreBorder liniaLlibre(const QSqlQuery& q, int pendents)
{
    LiniaLlibreBorder l;
    l.Codi = q.value("Codi").toString();
    l.Referencia = q.value("Referencia").toString();
    l.TexteVariable = q.value("TexteVariable").toString();
    l.ReferenciaSinistre = q.value("ReferenciaSinistre").toString();
    l.Concepte = q.value("Concepte").toString();
    l.DataInicial = q.value("DataInicial");
    l.DataFinal = q.value("DataFinal");
    l.DataSinistre = q.value("DataSinistre");
    l.SumaAssegurada = q.value("SumaAssegurada");
    l.ImportTotal = importLlibre(q.value("ImportTotal"));
    l.ImportBorder = importLlibre(q.value("ImportBorder"));
    l.RetencioReasseguradora = importLlibre(q.value("RetencioReasseguradora"));
    l.Percentatge = q.value("Percentatge").toDouble();
    l.ComisioReasseguradora = q.value("ComisioReasseguradora");
    l.ComisioDovrel = q.value("ComisioDovrel");
    l.CodiAny = q.value("CodiAny").toInt();
    l.pendent = pendents >= 0 && q.value(pendents).toInt() != 0;
    return l;
}

} // namespace

LectorTirades::LectorTirades(Connexio& c, const BorderActual& border, const QString& tipusBorder)
{
    const Sentencia s =
        ConsultaLiniesBorder(c.dialecte(), border, tipusBorder, border.Tipus, border.CodiRam);
    q_ = c.executa(s.sql, s.valors);
    if (!q_.isActive()) {
        estat_ = c.lastFailure();
        return;
    }
    // Only the claims' statement says whether a line is still pending.
    pendents_ = q_.record().indexOf(QStringLiteral("lPendents"));
    hiHaFila_ = q_.next();
}

bool LectorTirades::mateixaTirada(const TiradaBorder& t) const
{
    return codiNet(q_.value("CodiReasseguradora")) == t.CodiReasseguradora &&
           codiNet(q_.value("CodiDovrel")) == t.CodiDovrel &&
           q_.value("Tipus").toString() == t.Tipus && q_.value("CodiRam").toString() == t.CodiRam;
}

std::optional<TiradaBorder> LectorTirades::seguent()
{
    if (!hiHaFila_) return std::nullopt;
    TiradaBorder t;
    t.CodiCedent = q_.value("CodiCedent").toString();
    t.CodiReasseguradora = codiNet(q_.value("CodiReasseguradora"));
    t.CodiDovrel = codiNet(q_.value("CodiDovrel"));
    t.Tipus = q_.value("Tipus").toString();
    t.CodiRam = q_.value("CodiRam").toString();
    t.NomRam = q_.value("NomRam").toString();
    t.NomRamAngles = q_.value("NomRamAngles").toString();
    t.facultatiuObligatori = ValorLogic(q_.value("FacultatiuObligatori"));
    do {
        t.linies << liniaLlibre(q_, pendents_);
        hiHaFila_ = q_.next();
    } while (hiHaFila_ && mateixaTirada(t));
    return t;
}
