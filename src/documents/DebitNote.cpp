#include "documents/DebitNote.h"

#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "foundation/Numeros.h"
#include "platform/Regional.h"

namespace {

const QStringList Camps = {"DataActual",     "Codi",
                           "Tipus",          "TipusAngles",
                           "NomCedent",      "NomCedentDovrel",
                           "Assegurat",      "NomRam",
                           "NomRamAngles",   "Vigencia",
                           "VigenciaAngles", "ClausulaPagament",
                           "Ordre",          "PrimaTotal",
                           "NomDesti",       "ContacteDesti",
                           "AdrecaDesti",    "CPDesti",
                           "PoblacioDesti",  "ProvinciaDesti",
                           "PaisDesti",      "NomReasseguradoraDovrel",
                           "NomRIDovrel",    "ComisioCedentDovrel",
                           "Percentatge",    "PrimaCedida",
                           "ImportComisio",  "PrimaNeta",
                           "Darrer"};
constexpr int CampsLinia = 7; // from NomReasseguradoraDovrel to PrimaNeta

// The contract's terms and the addressee: the values every record starts with.
Result<QStringList> valorsComuns(Connexio& c, const QSqlQuery& h, const QString& codi,
                                 const QDate& avui)
{
    const auto v = [&h](const char* camp) { return h.value(QLatin1String(camp)); };
    const bool facOblig = v("FacultatiuObligatori").toInt() != 0;
    Result<AdrecaEnviament> desti = DestinatariContracte(c, h);
    if (!desti) return desti.failure();
    const std::optional<Import> prima = Import::deValor(v("PrimaTotal"));
    return QStringList{FormataData(avui, FormatDataCurta),
                       codi,
                       DescripcioNegoci(codi, facOblig),
                       DescripcioNegociAngles(codi, facOblig),
                       NomCompanyia(c, TextDe(v("CodiCedent")).trimmed()),
                       NomCompanyia(c, CodiCedentDovrel(h)),
                       TextDe(v("Assegurat")),
                       TextDe(v("NomRam")),
                       TextDe(v("NomRamAngles")),
                       VigenciaContracte(h, "a las ", " hasta las ", "H del", FormatDataLlarga),
                       VigenciaContracte(h, "from ", " until ", "H of", u"mm/dd/yy"),
                       TextDe(v("ClausulaPagament")),
                       PercentatgeDocument(NombreDe(v("Ordre"))),
                       prima ? prima->formata(FormatImportDocument) : QString()} +
           ValorsDestinatari(*desti);
}

// A placement line: who takes it, its cedent-side rate and share, and the
// premium it is ceded, its commission and the net. A rate or share that is
// not there counts 0.
QStringList valorsLinia(Connexio& c, const QSqlQuery& l, const Import& prima)
{
    const QString reasseguradora = TextDe(l.value("CodiReasseguradora")).trimmed();
    const QString dovrel = TextDe(l.value("CodiDovrel")).trimmed();
    const bool ambDovrel = TeValor(dovrel);
    const bool ambReasseguradora = TeValor(reasseguradora);
    const std::optional<double> cedent = NombreDe(l.value("ComisioCedent"));
    const std::optional<double> taxa =
        cedent
            ? std::optional<double>(*cedent + NombreDe(l.value("ComisioDovrelCedent")).value_or(0))
            : std::nullopt;
    const std::optional<double> part = NombreDe(l.value("Percentatge"));
    const Import cedida = prima.perPercentatge(part.value_or(0), Arrodoniment::DeuMilesima);
    const Import comisio = cedida.perPercentatge(taxa.value_or(0), Arrodoniment::DeuMilesima);
    return {NomCompanyia(c, ambDovrel && !ambReasseguradora ? dovrel : reasseguradora),
            ambDovrel && ambReasseguradora ? NomCompanyia(c, dovrel) : QString(),
            PercentatgeDocument(taxa),
            PercentatgeDocument(part),
            cedida.formata(FormatImportDocument),
            comisio.formata(FormatImportDocument),
            (cedida - comisio).formata(FormatImportDocument)};
}

} // namespace

Result<MergeData> DadesDebitNote(Connexio& c, const QString& codiContracte, const QDate& avui)
{
    // A branch missing from its table leaves only its English name empty.
    Result<QSqlQuery> h = LlegeixContracte(c,
                                           "SELECT CapcaComu.*, Rams.NomRamAngles FROM CapcaComu "
                                           "LEFT JOIN Rams ON CapcaComu.CodiRam = Rams.CodiRam "
                                           "WHERE CapcaComu.Codi = ?",
                                           codiContracte);
    if (!h) return h.failure();
    Result<QStringList> comuns = valorsComuns(c, *h, codiContracte, avui);
    if (!comuns) return comuns.failure();
    const Import prima = Import::deValor(h->value("PrimaTotal")).value_or(Import{});
    Result<QList<QStringList>> linies = LiniesColocacio(
        c, codiContracte, [&](const QSqlQuery& l) { return valorsLinia(c, l, prima); });
    if (!linies) return linies.failure();
    return RegistresAmbDarrer(Camps, *comuns, *linies, CampsLinia);
}

Result<> GeneraDebitNote(Sessio& s, const ContracteDocuments& contracte, Notices& avisos)
{
    return CombinaDocumentContracte(
        s, contracte, "DebitNote", s.config.DocDocDebitNote,
        DadesDebitNote(s.connexio(), contracte.CodiContracte, s.rellotge.avui()), avisos);
}
