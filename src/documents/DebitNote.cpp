#include "documents/DebitNote.h"

#include "db/Connexio.h"
#include "db/DataValor.h"
#include "db/Import.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"
#include "foundation/Numeros.h"
#include "foundation/TipusContractes.h"
#include "platform/Regional.h"

#include <QSqlQuery>

#include <optional>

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

const QString FormatImport = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

std::optional<double> nombre(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// A rate or a share, "%" alone for none.
QString percentatge(const std::optional<double>& v)
{
    return (v ? FormataNumero(*v, "#0.0000") : QString()) + '%';
}

// The period of cover, from an hour and a day to an hour and a day.
QString vigencia(const QSqlQuery& h, const char* des, const char* fins, const char* de,
                 QStringView format)
{
    const auto moment = [&](const char* hora, const char* dia) {
        return text(h.value(QLatin1String(hora))) + " H " + de + ' ' +
               FormataData(DataDeValor(h.value(QLatin1String(dia))), format);
    };
    return des + moment("HoraEfecte", "DataEfecte") + fins +
           moment("HoraVenciment", "DataVenciment");
}

// The contract's terms and the addressee: the values every record starts with.
Result<QStringList> valorsComuns(Connexio& c, const QSqlQuery& h, const QString& codi,
                                 const QDate& avui)
{
    const auto v = [&h](const char* camp) { return h.value(QLatin1String(camp)); };
    const bool facOblig = v("FacultatiuObligatori").toInt() != 0;
    const QString cedent = text(v("CodiCedent")).trimmed();
    const QString productor = text(v("CodiDovrel")).trimmed();
    Result<AdrecaEnviament> desti =
        DadesEnviament(c, cedent, text(v("ContacteCedent")), productor, text(v("ContacteDovrel")));
    if (!desti) return desti.failure();
    const std::optional<Import> prima = Import::deValor(v("PrimaTotal"));
    return QStringList{FormataData(avui, FormatDataCurta),
                       codi,
                       DescripcioNegoci(codi, facOblig),
                       DescripcioNegociAngles(codi, facOblig),
                       NomCompanyia(c, cedent),
                       NomCompanyia(c, TeValor(productor) ? productor : cedent),
                       text(v("Assegurat")),
                       text(v("NomRam")),
                       text(v("NomRamAngles")),
                       vigencia(h, "a las ", " hasta las ", "del", FormatDataLlarga),
                       vigencia(h, "from ", " until ", "of", u"mm/dd/yy"),
                       text(v("ClausulaPagament")),
                       percentatge(nombre(v("Ordre"))),
                       prima ? prima->formata(FormatImport) : QString(),
                       desti->Nom,
                       desti->Contacte,
                       desti->Adreca,
                       desti->CP,
                       desti->Poblacio,
                       desti->Provincia,
                       desti->Pais};
}

// A placement line: who takes it, its cedent-side rate and share, and the
// premium it is ceded, its commission and the net. A rate or share that is
// not there counts 0.
QStringList valorsLinia(Connexio& c, const QSqlQuery& l, const Import& prima)
{
    const QString reasseguradora = text(l.value("CodiReasseguradora")).trimmed();
    const QString dovrel = text(l.value("CodiDovrel")).trimmed();
    const bool ambDovrel = TeValor(dovrel);
    const bool ambReasseguradora = TeValor(reasseguradora);
    const std::optional<double> cedent = nombre(l.value("ComisioCedent"));
    const std::optional<double> taxa =
        cedent ? std::optional<double>(*cedent + nombre(l.value("ComisioDovrelCedent")).value_or(0))
               : std::nullopt;
    const std::optional<double> part = nombre(l.value("Percentatge"));
    const Import cedida = prima.perPercentatge(part.value_or(0), Arrodoniment::DeuMilesima);
    const Import comisio = cedida.perPercentatge(taxa.value_or(0), Arrodoniment::DeuMilesima);
    return {NomCompanyia(c, ambDovrel && !ambReasseguradora ? dovrel : reasseguradora),
            ambDovrel && ambReasseguradora ? NomCompanyia(c, dovrel) : QString(),
            percentatge(taxa),
            percentatge(part),
            cedida.formata(FormatImport),
            comisio.formata(FormatImport),
            (cedida - comisio).formata(FormatImport)};
}

} // namespace

Result<MergeData> DadesDebitNote(Connexio& c, const QString& codiContracte, const QDate& avui)
{
    // A branch missing from its table leaves only its English name empty.
    QSqlQuery h = c.executa("SELECT CapcaComu.*, Rams.NomRamAngles FROM CapcaComu "
                            "LEFT JOIN Rams ON CapcaComu.CodiRam = Rams.CodiRam "
                            "WHERE CapcaComu.Codi = ?",
                            {codiContracte});
    if (!h.isActive()) return c.lastFailure();
    if (!h.next()) return ContracteInexistent(codiContracte);
    Result<QStringList> comuns = valorsComuns(c, h, codiContracte, avui);
    if (!comuns) return comuns.failure();
    const Import prima = Import::deValor(h.value("PrimaTotal")).value_or(Import{});
    QSqlQuery linies = c.executa("SELECT CodiReasseguradora, CodiDovrel, ComisioCedent, "
                                 "ComisioDovrelCedent, Percentatge FROM ColocacioComu "
                                 "WHERE Codi = ? ORDER BY CodiReasseguradora, CodiDovrel",
                                 {codiContracte});
    if (!linies.isActive()) return c.lastFailure();
    MergeData dades{Camps, {}};
    while (linies.next())
        dades.rows.append(*comuns + valorsLinia(c, linies, prima) << "N");
    if (dades.rows.isEmpty()) dades.rows.append(*comuns + QStringList(CampsLinia) << "N");
    dades.rows.last().last() = "S";
    return dades;
}

Result<> GeneraDebitNote(Sessio& s, const ContracteDocuments& contracte, Notices& avisos)
{
    Result<MergeData> dades =
        DadesDebitNote(s.connexio(), contracte.CodiContracte, s.rellotge.avui());
    if (!dades) return dades.failure();
    const Combinacio fet =
        CombinaDocument(s, CodiDocumentContracte(contracte.CodiContracte), "DebitNote",
                        s.config.DocDocDebitNote, *dades, contracte.CodiAny, true, true);
    avisos += fet.avisos;
    return {};
}
