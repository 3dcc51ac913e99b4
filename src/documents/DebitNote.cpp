#include "documents/DebitNote.h"

#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "platform/Regional.h"

namespace {

const QStringList Camps =
    CampsTermes + CampsDestinatari + CampsLiniaNota + QStringList{"Darrer"};

// The contract's terms and the addressee: the values every record starts with.
Result<QStringList> valorsComuns(Connexio& c, NomsCompanyies& noms, const QSqlQuery& h,
                                 const QString& codi, const QDate& avui)
{
    Result<AdrecaEnviament> desti = DestinatariContracte(c, h);
    if (!desti) return desti.failure();
    Result<QStringList> termes = TermesContracte(
        noms, h, codi, avui,
        VigenciaContracte(h, "a las ", " hasta las ", "H del", FormatDataLlarga),
        VigenciaContracte(h, "from ", " until ", "H of", u"mm/dd/yy"), h.value("PrimaTotal"));
    if (!termes) return termes;
    return *termes + ValorsDestinatari(*desti);
}

// A placement line: who takes it, its cedent-side rate and share, and the
// premium it is ceded, its commission and the net. A rate or share that is
// not there counts 0. Each amount is rounded once, to the cent, as the
// movement's breakdown rounds the same share: the row adds up, and agrees
// with the endorsement, the bordereau and the notices.
Result<QStringList> valorsLinia(NomsCompanyies& noms, const QSqlQuery& l, const Import& prima)
{
    const std::optional<double> cedent = NombreDe(l.value("ComisioCedent"));
    const std::optional<double> taxa =
        cedent
            ? std::optional<double>(*cedent + NombreDe(l.value("ComisioDovrelCedent")).value_or(0))
            : std::nullopt;
    const std::optional<double> part = NombreDe(l.value("Percentatge"));
    const Import cedida = prima.perPercentatge(part.value_or(0), Arrodoniment::Centim);
    const Import comisio = cedida.perPercentatge(taxa.value_or(0), Arrodoniment::Centim);
    const Result<QStringList> quiLaPren =
        NomsLinia(noms, TextDe(l.value("CodiReasseguradora")).trimmed(),
                  TextDe(l.value("CodiDovrel")).trimmed());
    if (!quiLaPren) return quiLaPren;
    return *quiLaPren + QStringList{PercentatgeDocument(taxa), PercentatgeDocument(part),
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
    NomsCompanyies noms(c);
    Result<QStringList> comuns = valorsComuns(c, noms, *h, codiContracte, avui);
    if (!comuns) return comuns.failure();
    const Result<Import> prima = LlegeixImport(h->value("PrimaTotal"));
    if (!prima) return prima.failure();
    Result<QList<QStringList>> linies = LiniesColocacio(
        c, codiContracte, [&](const QSqlQuery& l) { return valorsLinia(noms, l, *prima); });
    if (!linies) return linies.failure();
    return RegistresAmbDarrer(Camps, *comuns, *linies, int(CampsLiniaNota.size()));
}

DocumentsFets GeneraDebitNote(Sessio& s, const ContracteDocuments& contracte)
{
    return CombinaDocumentContracte(
        s, contracte, "DebitNote", s.config.DocDocDebitNote,
        DadesDebitNote(s.connexio(), contracte.CodiContracte, s.rellotge.avui()));
}
