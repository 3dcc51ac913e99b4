#include "settlements/CapcaLiquidacio.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Sessio.h"
#include "masters/Mestres.h"
#include "platform/Regional.h"

#include <limits>

namespace {

const QString SenseSubAgents =
    QStringLiteral("Select * from MovimentsFinancers Where TipusCia<>'S'");
const QString NomesOberts = QStringLiteral(" And Finalitzat=0");

// An account code as typed: a whole number a key column takes.
std::optional<qint64> codiBanc(const QString& text)
{
    const std::optional<double> n = NumeroDelTipus(text.trimmed(), EnterPositiu);
    if (!n || *n > std::numeric_limits<qint32>::max()) return std::nullopt;
    return qint64(*n);
}

std::optional<QString> nomBanc(Connexio& c, qint64 codi)
{
    QSqlQuery q = c.executa("Select Codi, Nom From Bancs Where Codi = ?", {codi});
    if (!q.next()) return std::nullopt;
    return q.value(1).toString();
}

bool obert(const QVariant& finalitzat, const QVariant& traspassat)
{
    return !ValorLogic(finalitzat) && traspassat.toString().trimmed().isEmpty();
}

} // namespace

std::optional<Import> LlegeixReal(const QString& text)
{
    if (!NumeroDelTipus(text.trimmed(), Qualsevol)) return std::nullopt;
    return Import::llegeix(text.trimmed());
}

QString ConsultaLiquidacions(bool modificables)
{
    return SenseSubAgents + (modificables ? NomesOberts : QString());
}

QString FiltreLlistaLiquidacions(bool modificables)
{
    return modificables ? NomesOberts : QString();
}

EntradaLiquidacio NovaLiquidacio(const QDate& avui)
{
    EntradaLiquidacio e;
    e.DataApunt = FormataData(avui);
    e.ImportApunt = e.RetencioApunt = e.CorretatgeApunt = Import().formata(FormatEuros);
    return e;
}

ComprovacioLiquidacio ComprovaLiquidacio(Connexio& c, const EntradaLiquidacio& e)
{
    ComprovacioLiquidacio r;
    if (const auto codi = codiBanc(e.CodiBanc)) {
        r.codiBanc = *codi;
        r.NomBanc = nomBanc(c, *codi);
    }
    if (!r.NomBanc) r.errors << QStringLiteral("Código de cuenta financiera incorrecto");
    const std::pair<const QString*, Import*> totals[] = {{&e.ImportApunt, &r.import},
                                                         {&e.RetencioApunt, &r.retencio},
                                                         {&e.CorretatgeApunt, &r.corretatge}};
    for (int i = 0; i < 3; ++i) {
        if (const auto import = LlegeixReal(*totals[i].first))
            *totals[i].second = *import;
        else
            r.errors << ErrorsReals[i];
    }
    QSqlQuery q = c.executa("Select CodiCompanyia, Nombreu, TipusCia From Companyies "
                            "Where CodiCompanyia = ?",
                            {e.CodiCia});
    if (q.next()) {
        r.NomCia = q.value(1).toString();
        r.TipusCia = q.value(2).toString();
    } else {
        r.errors << QStringLiteral("Código de compañía incorrecto");
    }
    r.data = LlegeixData(e.DataApunt);
    if (!r.data.isValid()) r.errors << QStringLiteral("Fecha de apunte incorrecta");
    if (r.ok())
        if (const QString error = ErrorTipusLiquidacio(r.TipusCia, e.TipusLiquidacio);
            !error.isEmpty())
            r.errors << error;
    return r;
}

QString ErrorTipusLiquidacio(const QString& tipusCia, int tipusLiquidacio)
{
    const bool reasseguradora = tipusCia == QLatin1String("R") || tipusCia == QLatin1String("B");
    if (reasseguradora && tipusLiquidacio == 1)
        return QStringLiteral("En este tipo de liquidación no se permite liquidar una comapañía "
                              "reaseguradora (o R.I. Dovrel Proveedor)");
    if (!reasseguradora && tipusLiquidacio == 2)
        return QStringLiteral("En este tipo de liquidación no se permite liquidar una comapañía "
                              "cedente (o R.I. Dovrel - Productor)");
    return {};
}

Result<> DesaLiquidacio(Sessio& s, RowSet& rs, const EntradaLiquidacio& e,
                        const ComprovacioLiquidacio& c)
{
    const bool nova = rs.mode() == RowSet::Mode::Afegint;
    QList<QPair<QString, QVariant>> valors;
    if (nova) valors = {{"Finalitzat", 0}, {"Traspassat", QVariant()}};
    if (nova || rs.valorOriginal("CodiBanc").toLongLong() != c.codiBanc) {
        const Result<qint64> numero =
            SeguentNumero(rs.connexio(),
                          "Select Max(NumApunt) As Valor From MovimentsFinancers "
                          "Where CodiBanc = ?",
                          {c.codiBanc});
        if (!numero) return SenseNumero(numero.failure());
        valors.append({"NumApunt", *numero});
    }
    valors += {{"DataApunt", c.data},
               {"CodiBanc", c.codiBanc},
               {"NomBanc", c.NomBanc.value_or(QString())},
               {"ImportApunt", c.import.variant()},
               {"RetencioApunt", c.retencio.variant()},
               {"CorretatgeApunt", c.corretatge.variant()},
               {"Observacions", e.Observacions},
               {"TipusCia", c.TipusCia},
               {"CodiCia", e.CodiCia},
               {"NomCia", c.NomCia.value_or(QString())},
               {"TipusLiquidacio", e.TipusLiquidacio}};
    for (const auto& [camp, valor] : valors)
        if (!rs.setValor(camp, valor)) return Failure(rs.error());
    return GravaAmbHistoric(s, rs, "MovimentsFinancers", false);
}

bool LiquidacioFinalitzada(const RowSet& rs)
{
    return ValorLogic(rs.valor("Finalitzat"));
}

bool LiquidacioOberta(const RowSet& rs)
{
    return obert(rs.valorOriginal("Finalitzat"), rs.valorOriginal("Traspassat"));
}

Result<> EsborraLiniesLiquidacio(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)
{
    QSqlQuery q = c.executa("Select Finalitzat, Traspassat From MovimentsFinancers "
                            "Where CodiBanc = ? And NumApunt = ?",
                            {codiBanc, numApunt});
    if (!q.isActive()) return c.lastFailure();
    if (q.next() && !obert(q.value(0), q.value(1))) return Failure(MissatgeLiquidacioNoModificable);
    if (!c.executaOk("Delete From MovimentsFinancersDetall Where CodiBanc = ? And NumApunt = ?",
                     {codiBanc, numApunt}))
        return c.lastFailure();
    return {};
}
