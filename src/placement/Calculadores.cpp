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

// A product of typed rates at the fifteen significant digits that a double
// holds in decimal: the product itself whenever it has no more, without the
// binary noise of the multiplications (0,05 × 1,05 is 0,0525, not
// 0,052500000000000005), so that an amount on an exact half cent rounds as
// the half it is.
double producte(double x)
{
    return QString::number(x, 'g', 15).toDouble();
}

} // namespace

std::optional<Import> ImportDeCaixa(const QString& text)
{
    if (text.trimmed().isEmpty()) return Import();
    return Import::llegeix(text);
}

std::optional<double> LlegeixTaxa(const QString& text)
{
    return LlegeixNumero(text);
}

QString TextImport(Contingut contingut, Import valor)
{
    const QString zero = contingut == Contingut::ImportAmbZero ? "0.00 €" : " ";
    return ArrodoneixDosDecimals(valor).formata("#,##0.00 €;-#,##0.00 €;" + zero);
}

QString TextTaxa(double valor)
{
    return FormataNumero(valor, FormatTaxa);
}

std::optional<QString> TextCaixa(Contingut contingut, const QString& text)
{
    if (contingut == Contingut::Taxa) {
        const std::optional<double> taxa = LlegeixTaxa(text);
        return taxa ? std::optional(TextTaxa(*taxa)) : std::nullopt;
    }
    const std::optional<Import> import = ImportDeCaixa(text);
    return import ? std::optional(TextImport(contingut, *import)) : std::nullopt;
}

std::optional<int> DiesPeriode(const QDate& primer, const QDate& darrer)
{
    if (!primer.isValid() || !darrer.isValid()) return std::nullopt;
    return int(primer.daysTo(darrer) + 1);
}

// As the office works it by hand: the rate prorated by days, the premium on
// the capital, the surcharge on the premium, then the share. The rates are
// taken together as one factor, so that the premium is rounded once; a whole
// period leaves the factor as typed.
Prorrata CalculProrrata(const DadesProrrata& d)
{
    Prorrata r;
    if (d.diesReferencia == 0) return r;
    const double dies = double(d.diesNou) / d.diesReferencia;
    r.taxa = d.taxa * d.diesNou / d.diesReferencia;
    const double b = base(d.unitatRecarrec);
    const double recarrec = (d.recarrec + b) / b;
    const double colocacio = d.colocacio / 100;
    const double prima = percentatge(d.taxa, d.unitatTaxa) / 100 * dies * recarrec * colocacio;
    r.prima = d.capital.per(producte(prima), Arrodoniment::Centim);
    r.capital = d.capital.per(producte(dies * colocacio), Arrodoniment::Centim);
    return r;
}

Import CalculProfit(Import primes, Import sinistres, Import despeses, double percentatge)
{
    const Import base = primes - sinistres - despeses;
    return base > Import() ? base.perPercentatge(percentatge, Arrodoniment::Centim) : Import();
}

Diferencies CalculDiferencies(const DadesDiferencies& d)
{
    const auto comissio = [&d](double taxa) {
        return d.primaCedida.perPercentatge(taxa, Arrodoniment::Centim);
    };
    Diferencies r;
    r.comissioCedent = comissio(d.taxaCedent);
    r.primaNeta = ArrodoneixDosDecimals(d.primaCedida - r.comissioCedent);
    r.corretatge = comissio(d.taxaCorretatge);
    r.comissioTotal = comissio(d.taxaTotal);
    r.primaNetaReasseguro = ArrodoneixDosDecimals(d.primaCedida - r.comissioTotal);
    return r;
}
