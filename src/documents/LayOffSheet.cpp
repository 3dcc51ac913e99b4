#include "documents/LayOffSheet.h"

#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"

namespace {

const QStringList CampsLayOff =
    QStringLiteral("DataActual,Codi,Assegurat,NomCedent,NomCedentDovrel,ContacteCedentDovrel,"
                   "Vigencia,PrimaTotal,ComisioCedentDovrel,SumaAssegurada,ImportCorretatge,"
                   "Ordre,ObservacionsGlobal,NomReasseguradoraDovrel,PaisReasseguradoraDovrel,"
                   "ComisioReasseguradoraDovrel,ReferenciaReasseguradora,Percentatge,Darrer")
        .split(',');
constexpr int CampsLiniaLayOff = 6; // from ObservacionsGlobal to Percentatge

// A rate to which another is added when `afegida` says so, Null counting 0
// in the sum; none when the first is Null.
std::optional<double> sumaTaxes(const QVariant& taxa, bool afegida, const QVariant& altra)
{
    const std::optional<double> primera = NombreDe(taxa);
    if (!primera || !afegida) return primera;
    return *primera + NombreDe(altra).value_or(0);
}

// The premium and the cedent's commission read "Null" when they are nothing.
bool esNul(const QVariant& v)
{
    return NombreDe(v).value_or(0) == 0;
}

QStringList valorsComunsLayOff(Connexio& c, const QSqlQuery& h, const QString& codi,
                               const QDate& avui)
{
    const auto v = [&h](const char* camp) { return h.value(QLatin1String(camp)); };
    const bool productor = TeProductor(h);
    return {FormataData(avui, FormatDataCurta),
            codi,
            TextDe(v("Assegurat")),
            NomCompanyia(c, TextDe(v("CodiCedent")).trimmed()),
            NomCompanyia(c, CodiCedentDovrel(h)),
            TextDe(v(productor ? "ContacteDovrel" : "ContacteCedent")),
            VigenciaContracte(h, "a las ", " hasta las ", "del", FormatDataLlarga),
            esNul(v("PrimaTotal"))
                ? QStringLiteral("Null")
                : Import::deValor(v("PrimaTotal"))->formata(FormatImportDocument),
            esNul(v("ComisioCedent"))
                ? QStringLiteral("Null")
                : PercentatgeDocument(sumaTaxes(v("ComisioCedent"), productor, v("ComisioDovrel"))),
            TextDe(v("SumaAssegurada")),
            ImportDocument(v("ImportCorretatge")),
            PercentatgeDocument(NombreDe(v("Ordre")))};
}

// A placement line: the intermediary's values on a line that goes through
// one, else the reinsurer's.
QStringList valorsLiniaLayOff(Connexio& c, const QSqlQuery& l, ObservacionsGlobals& observacions)
{
    const auto v = [&l](const char* camp) { return l.value(QLatin1String(camp)); };
    const bool dovrel = TeValor(v("CodiDovrel"));
    observacions.afegeix(NomCompanyia(c, TextDe(v("CodiReasseguradora")).trimmed()),
                         v("Observacions"));
    return {observacions.text(),
            NomBreuFitxer(c, TextDe(v(dovrel ? "CodiDovrel" : "CodiReasseguradora")).trimmed()),
            TextDe(v(dovrel ? "PaisDovrel" : "PaisReasseguradora")),
            PercentatgeDocument(sumaTaxes(v("ComisioReasseguradora"), dovrel, v("ComisioDovrel"))),
            TextDe(v(dovrel ? "ReferenciaDovrel" : "ReferenciaReasseguradora")),
            PercentatgeDocument(NombreDe(v("Percentatge")))};
}

} // namespace

Result<MergeData> DadesLayOffSheet(Connexio& c, const QString& codiContracte, const QDate& avui)
{
    Result<QSqlQuery> h =
        LlegeixContracte(c, "SELECT * FROM CapcaComu WHERE Codi = ?", codiContracte);
    if (!h) return h.failure();
    ObservacionsGlobals observacions;
    Result<QList<QStringList>> linies = LiniesColocacio(c, codiContracte, [&](const QSqlQuery& l) {
        return valorsLiniaLayOff(c, l, observacions);
    });
    if (!linies) return linies.failure();
    return RegistresAmbDarrer(CampsLayOff, valorsComunsLayOff(c, *h, codiContracte, avui), *linies,
                              CampsLiniaLayOff);
}

Result<> GeneraLayOffSheet(Sessio& s, const ContracteDocuments& contracte, Notices& avisos)
{
    return CombinaDocumentContracte(
        s, contracte, "LayOffSheet", s.config.DocLayOffSheet,
        DadesLayOffSheet(s.connexio(), contracte.CodiContracte, s.rellotge.avui()), avisos);
}
