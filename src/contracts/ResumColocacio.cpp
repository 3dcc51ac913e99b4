#include "ResumColocacio.h"

#include "db/Connexio.h"
#include "platform/Regional.h"

#include <QSqlQuery>
#include <array>

namespace {

// A placement line as the summary reads it; a Null counts 0.
struct Linia {
    double percentatge = 0;
    double marge = 0; // what the office keeps of the line, in percent
    double comisioCedent = 0;
    double comisioDovrelCedent = 0;
    QString nom;
};

Linia llegeixLinia(const QSqlQuery& q)
{
    Linia l;
    l.comisioCedent = q.value("ComisioCedent").toDouble();
    l.comisioDovrelCedent = q.value("ComisioDovrelCedent").toDouble();
    l.marge = q.value("ComisioReasseguradora").toDouble() + q.value("ComisioDovrel").toDouble() -
              l.comisioCedent - l.comisioDovrelCedent;
    l.percentatge = q.value("Percentatge").toDouble();
    l.nom = q.value("NomReasseguradora").toString();
    if (l.nom.isEmpty()) l.nom = q.value("NomDovrel").toString();
    return l;
}

// The lines added up, largest first: the commission amount rounded after
// each line, as a stored amount holds it; the slices of the ten largest.
class Suma {
public:
    Suma(Import base, double ordre)
        : base_(base)
        , ordre_(ordre)
    {
    }

    void afegeix(const Linia& l)
    {
        r_.Colocat += l.percentatge;
        r_.ImportCorretatge +=
            base_.per(l.percentatge * l.marge / 10000, Arrodoniment::DeuMilesima);
        ponderatCedent_ += l.comisioCedent * l.percentatge;
        ponderatDovrel_ += l.comisioDovrelCedent * l.percentatge;
        if (ordre_ == 0 || r_.porcions.size() == MaxPorcions) return;
        r_.porcions.append({ColorPorcio(int(r_.porcions.size())), inici_,
                            float(l.percentatge * 100 / ordre_),
                            FormataNumero(l.percentatge, FormatTaxa) + "%: " + l.nom});
        inici_ += r_.porcions.last().mida;
    }

    // The figures: the rate and the weighted commissions are averages by
    // share, all 0 when the shares add up to 0.
    ResumColocacio resultat(Import prima)
    {
        r_.PrimaOrdre = prima.perPercentatge(ordre_, Arrodoniment::Centim);
        if (r_.Colocat == 0) {
            r_.ImportCorretatge = {};
            return r_;
        }
        r_.Corretatge = r_.ImportCorretatge.aDouble() * 10000 / (base_.aDouble() * r_.Colocat);
        if (prima.esZero()) r_.ImportCorretatge = {};
        r_.ComisioCedent = ponderatCedent_ / r_.Colocat;
        r_.ComisioDovrel = ponderatDovrel_ / r_.Colocat;
        return r_;
    }

private:
    Import base_;
    double ordre_;
    ResumColocacio r_;
    double ponderatCedent_ = 0;
    double ponderatDovrel_ = 0;
    float inici_ = 0;
};

} // namespace

QColor ColorPorcio(int posicio)
{
    static constexpr std::array<QRgb, MaxPorcions> colors = {
        qRgb(128, 0, 0),   qRgb(0, 128, 0), qRgb(0, 0, 128), qRgb(128, 128, 0), qRgb(128, 0, 128),
        qRgb(0, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),   qRgb(255, 255, 0)};
    return QColor(colors.at(posicio));
}

Result<ResumColocacio> CalculaResumColocacio(Connexio& c, const QString& codi, double ordre,
                                             Import prima)
{
    // A premium of 0 takes 100 as its base, so that the rate comes out.
    Suma suma(prima.esZero() ? Import::deDeumilesimes(100 * Import::Escala) : prima, ordre);
    try {
        const Result<> llegides = c.recorreEnFlux(
            "Select ComisioCedent, ComisioDovrelCedent, ComisioReasseguradora, "
            "ComisioDovrel, Percentatge, NomReasseguradora, NomDovrel "
            "From ColocacioComu Where Codi = ? Order By Coalesce(Percentatge, 0) Desc",
            {codi}, [&suma](const QSqlQuery& q) { suma.afegeix(llegeixLinia(q)); });
        if (!llegides) return llegides.failure();
        return suma.resultat(prima);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
}
