#include "Calculadores.h"

#include "foundation/Numeros.h"

namespace {

// The rate as a percentage.
double percentatge(double taxa, Unitat unitat)
{
    return unitat == Unitat::PerMil ? taxa / 10 : taxa;
}

double base(Unitat unitat)
{
    return unitat == Unitat::PerMil ? 1000 : 100;
}

double alCentim(double import)
{
    return ArrodoneixDosDecimals(import);
}

} // namespace

std::optional<double> LlegeixCaixa(Contingut contingut, const QString& text)
{
    if (contingut != Contingut::Taxa && text.trimmed().isEmpty()) return 0.0;
    return LlegeixNumero(text);
}

QString TextCaixa(Contingut contingut, double valor)
{
    switch (contingut) {
    case Contingut::Import:
        return FormataNumero(alCentim(valor), "#,##0.00 €;-#,##0.00 €; ");
    case Contingut::ImportAmbZero:
        return FormataNumero(alCentim(valor), "#,##0.00 €;-#,##0.00 €;0.00 €");
    case Contingut::Taxa:
        break;
    }
    return FormataNumero(valor, "#0.0000");
}

std::optional<int> DiesPeriode(const QDate& primer, const QDate& darrer)
{
    if (!primer.isValid() || !darrer.isValid()) return std::nullopt;
    return int(primer.daysTo(darrer) + 1);
}

// Step by step as the office works it by hand: the rate prorated by days, the
// premium on the capital, the surcharge on the premium, then the share.
Prorrata CalculProrrata(const DadesProrrata& d)
{
    Prorrata r;
    if (d.diesReferencia == 0) return r;
    r.taxa = d.taxa * d.diesNou / d.diesReferencia;
    r.prima = d.capital * percentatge(r.taxa, d.unitatTaxa) / 100;
    const double b = base(d.unitatRecarrec);
    r.prima = (d.recarrec + b) * r.prima / b;
    r.prima = d.colocacio * r.prima / 100;
    r.capital = d.capital * d.diesNou / d.diesReferencia;
    r.capital = d.colocacio * r.capital / 100;
    return r;
}

double CalculProfit(double primes, double sinistres, double despeses, double percentatge)
{
    const double base = primes - sinistres - despeses;
    return base > 0 ? base * percentatge / 100 : 0;
}

Diferencies CalculDiferencies(const DadesDiferencies& d)
{
    Diferencies r;
    r.comissioCedent = alCentim(d.primaCedida * d.taxaCedent / 100);
    r.primaNeta = alCentim(d.primaCedida - r.comissioCedent);
    r.corretatge = alCentim(d.primaCedida * d.taxaCorretatge / 100);
    r.comissioTotal = alCentim(d.primaCedida * d.taxaTotal / 100);
    r.primaNetaReasseguro = alCentim(d.primaCedida - r.comissioTotal);
    return r;
}
