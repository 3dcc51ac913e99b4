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

// Adds the lines up: the commission amount rounded after each line, as a
// stored amount holds it; the slices of the ten largest.
void suma(ResumColocacio& r, const Linia& l, Import base, double ordre, double& ponderatCedent,
          double& ponderatDovrel)
{
    r.Colocat += l.percentatge;
    r.ImportCorretatge += base.per(l.percentatge * l.marge / 10000, Arrodoniment::DeuMilesima);
    ponderatCedent += l.comisioCedent * l.percentatge;
    ponderatDovrel += l.comisioDovrelCedent * l.percentatge;
    if (ordre == 0 || r.porcions.size() == MaxPorcions) return;
    const float inici =
        r.porcions.isEmpty() ? 0.0f : r.porcions.last().inici + r.porcions.last().mida;
    r.porcions.append({ColorPorcio(int(r.porcions.size())), inici,
                       float(l.percentatge * 100 / ordre),
                       FormataNumero(l.percentatge, "#0.0000") + "%: " + l.nom});
}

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
    QSqlQuery q =
        c.executa("Select ComisioCedent, ComisioDovrelCedent, ComisioReasseguradora, "
                  "ComisioDovrel, Percentatge, NomReasseguradora, NomDovrel "
                  "From ColocacioComu Where Codi = ? Order By Coalesce(Percentatge, 0) Desc",
                  {codi});
    if (!q.isActive()) return c.lastFailure();
    const Import base = prima.esZero() ? Import::deDeumilesimes(100 * Import::Escala) : prima;
    ResumColocacio r;
    double ponderatCedent = 0;
    double ponderatDovrel = 0;
    try {
        while (q.next())
            suma(r, llegeixLinia(q), base, ordre, ponderatCedent, ponderatDovrel);
        r.PrimaOrdre = prima.perPercentatge(ordre, Arrodoniment::Centim);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    if (r.Colocat == 0) {
        r.ImportCorretatge = {};
        return r;
    }
    r.Corretatge = r.ImportCorretatge.aDouble() * 10000 / (base.aDouble() * r.Colocat);
    if (prima.esZero()) r.ImportCorretatge = {};
    r.ComisioCedent = ponderatCedent / r.Colocat;
    r.ComisioDovrel = ponderatDovrel / r.Colocat;
    return r;
}
