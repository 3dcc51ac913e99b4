/*
 * Turns a contract and its placement lines into the records of the lay-off sheet and has them
 * merged into the document. The contract is read first, then its lines, then the values common to
 * the records; a failure at any of these steps ends the work and is handed on. One company-name
 * lookup serves both the lines and the common values, and one store of observations is carried
 * from line to line, so the order in which lines are read shows in the result.
 */
#include "documents/LayOffSheet.h"

#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"

namespace {

// The names must keep the order in which the values are built: twelve from valorsComunsLayOff, six
// from valorsLiniaLayOff, then Darrer. A field added here needs its value at the same place there.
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
    // A rate of 20 and another of 2.5 give 22.5 when `afegida` is set and 20 when it is not; a
    // Null first rate gives none, even if the other has a value.
    if (!primera || !afegida) return primera;
    return *primera + NombreDe(altra).value_or(0);
}

// The premium and the cedent's commission read "Null" when they are nothing.
bool esNul(const QVariant& v)
{
    // Null and 0 are treated alike.
    return NombreDe(v).value_or(0) == 0;
}

Result<QStringList> valorsComunsLayOff(NomsCompanyies& noms, const QSqlQuery& h,
                                       const QString& codi, const QDate& avui)
{
    const auto v = [&h](const char* camp) { return h.value(QLatin1String(camp)); };
    // A producer changes two values below: the contact is the producer's, and its commission is
    // added to the cedent's.
    const bool productor = TeProductor(h);
    const Result<QString> cedent = noms.nom(TextDe(v("CodiCedent")).trimmed());
    if (!cedent) return cedent.failure();
    const Result<QString> cedentDovrel = noms.nom(CodiCedentDovrel(h));
    if (!cedentDovrel) return cedentDovrel.failure();
    // An amount that cannot be read ends the sheet here, before it could be taken for nothing and
    // printed as "Null".
    const Result<Import> prima = LlegeixImport(v("PrimaTotal"));
    if (!prima) return prima.failure();
    const Result<QString> corretatge = ImportDocument(v("ImportCorretatge"));
    if (!corretatge) return corretatge.failure();
    return QStringList{
        FormataData(avui, FormatDataCurta),
        codi,
        TextDe(v("Assegurat")),
        *cedent,
        *cedentDovrel,
        TextDe(v(productor ? "ContacteDovrel" : "ContacteCedent")),
        VigenciaContracte(h, "a las ", " hasta las ", "del", FormatDataLlarga),
        esNul(v("PrimaTotal")) ? QStringLiteral("Null") : prima->formata(FormatImportDocument),
        esNul(v("ComisioCedent"))
            ? QStringLiteral("Null")
            : PercentatgeDocument(sumaTaxes(v("ComisioCedent"), productor, v("ComisioDovrel"))),
        TextDe(v("SumaAssegurada")),
        *corretatge,
        PercentatgeDocument(NombreDe(v("Ordre")))};
}

// A placement line: the intermediary's values on a line that goes through
// one, else the reinsurer's.
Result<QStringList> valorsLiniaLayOff(NomsCompanyies& noms, const QSqlQuery& l,
                                      ObservacionsGlobals& observacions)
{
    const auto v = [&l](const char* camp) { return l.value(QLatin1String(camp)); };
    // This one test picks the name, country and reference, and whether the intermediary's
    // commission is added: 10 and 1.5 print as 11.5 on a line that goes through one, as 10 on a
    // direct line.
    const bool dovrel = TeValor(v("CodiDovrel"));
    const Result<QString> reasseguradora = noms.nom(TextDe(v("CodiReasseguradora")).trimmed());
    if (!reasseguradora) return reasseguradora.failure();
    const Result<QString> nomBreu =
        noms.nomBreuFitxer(TextDe(v(dovrel ? "CodiDovrel" : "CodiReasseguradora")).trimmed());
    if (!nomBreu) return nomBreu.failure();
    // The observations go under the reinsurer's name even when the record shows the intermediary.
    // They must be added before text() is taken below, or the record would lack its own line's.
    observacions.afegeix(*reasseguradora, v("Observacions"));
    return QStringList{
        observacions.text(),
        *nomBreu,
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
    NomsCompanyies noms(c);
    ObservacionsGlobals observacions;
    // The lambda holds `noms` and `observacions` by reference, so each line adds to what the
    // earlier ones left.
    Result<QList<QStringList>> linies = LiniesColocacio(c, codiContracte, [&](const QSqlQuery& l) {
        return valorsLiniaLayOff(noms, l, observacions);
    });
    if (!linies) return linies.failure();
    const Result<QStringList> comuns = valorsComunsLayOff(noms, *h, codiContracte, avui);
    if (!comuns) return comuns.failure();
    return RegistresAmbDarrer(CampsLayOff, *comuns, *linies, CampsLiniaLayOff);
}

DocumentsFets GeneraLayOffSheet(Sessio& s, const ContracteDocuments& contracte)
{
    // The records are an argument, so they are read before CombinaDocumentContracte starts, and a
    // failure to read them reaches it inside the Result.
    return CombinaDocumentContracte(
        s, contracte, "LayOffSheet", s.config.DocLayOffSheet,
        DadesLayOffSheet(s.connexio(), contracte.CodiContracte, s.rellotge.avui()));
}
