/*
 * Keeps one table of the document kinds a bordereau can have, and works from its rows: finding the
 * documents already on disk and running the kind's generator. A row carries what both need, namely
 * the file name, the configuration member holding the folder, the form of the name code and the
 * generator. A search turns the bordereau into name codes first and then looks for each in that
 * folder; generation goes straight to the row's function.
 */
#include "documents/TipusDocumentsBorder.h"

#include "documents/BordereauxLlibres.h"
#include "documents/CartaEnviament.h"
#include "documents/CompteAgrupat.h"
#include "documents/CompteFinancerCedent.h"
#include "documents/CompteFinancerReas.h"
#include "documents/ComptesTecnics.h"
#include "foundation/Companyies.h"
#include "foundation/Documents.h"

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Row order matters: OpcioTipusBorder returns fixed positions in it.
const TipusDocumentsBorder& TipusDocumentsBordereaux()
{
    using D = DadesConfiguracio;
    using C = CodiDocumentBorder;
    static const TipusDocumentsBorder tipus = {{
        {"Bordereaux de primas", "BordereauxPrimes", &D::DocBordereauxPrimes, true,
         C::PartsTipusRam, false, false, GeneraBordereauxPrimes},
        {"Bordereaux de siniestros", "BordereauxSinistres", &D::DocBordereauxSinistres, true,
         C::PartsTipusRam, false, false, GeneraBordereauxSinistres},
        {"Cuentas Técnicas", "CuentasTecnica?", &D::DocComptesTecnics, false, C::PartsTipusRam,
         true, false, GeneraCuentasTecnicas},
        {"Cuenta Financiera de cedente", "CuentasFinancierasCedente", &D::DocSaldosCedent, false,
         C::TipusRam, true, true, GeneraCuentasFinancierasCedente},
        {"Cuentas Financieras de reaseguradoras por ramo", "CuentasFinancierasRea?",
         &D::DocCompteFinancer, false, C::PartsTipusRam, true, true, GeneraCuentasFinancierasReas},
        {"Cuentas Financieras de reaseguradoras agrupadas", "CompteFinancerAgrupat",
         &D::DocCompteFinancer, true, C::Data, true, false, GeneraCompteAgrupat},
        {"Carta envío bordereaux", nullptr, nullptr, false, C::Data, false, false,
         GeneraCartaEnviament},
        {"Bordereaux de reservas siniestros", "BordereauxReserves", &D::DocBordereauxSinistres,
         true, C::PartsTipusRam, false, false, GeneraBordereauxReserves},
    }};
    return tipus;
}

// The positions of the premium, claims and reserves bordereaux in the table. The match is exact,
// so a blank or a lowercase "p" also gives 7; moving a row means changing these numbers.
int OpcioTipusBorder(const QString& tipusBorder)
{
    if (tipusBorder == QLatin1String("P")) return 0;
    if (tipusBorder == QLatin1String("S")) return 1;
    return 7;
}

namespace {

// The name codes that find the kind's documents, the cedent named as the
// documents name it (NomsCompanyies::nomFitxer): the cedent's statements
// are found under their plain name and under the one naming their producer.
Result<QStringList> codisDocumentBorder(Sessio& s, const BorderActual& b, CodiDocumentBorder codi)
{
    const Result<QString> llegit = NomsCompanyies(s.connexio()).nomFitxer(b.CodiCedent);
    if (!llegit) return llegit.failure();
    const QString& cedent = *llegit;
    const QString data = b.DataBorder.toString("yyyyMMdd");
    const QString tipusRam = '.' + b.Tipus + '.' + b.CodiRam + '.' + data;
    // For cedent ABC, type X, branch 12 and 5 March 2024, PartsTipusRam gives
    // "ABC.*.X.12.20240305", TipusRam adds "ABC.X.12.20240305" before it, and Data gives
    // "ABC.*.20240305".
    switch (codi) {
    case CodiDocumentBorder::PartsTipusRam:
        return QStringList{cedent + ".*" + tipusRam};
    case CodiDocumentBorder::TipusRam:
        return QStringList{cedent + tipusRam, cedent + ".*" + tipusRam};
    case CodiDocumentBorder::Data:
        break;
    }
    return QStringList{cedent + ".*." + data};
}

} // namespace

Result<QStringList> DocumentsBorder(Sessio& s, const BorderActual& border,
                                    const TipusDocumentBorder& tipus)
{
    // Must come before the search: a row without a name has a null folder member too, which cannot
    // be applied to the configuration.
    if (!tipus.nom) return QStringList();
    const Result<QStringList> codis = codisDocumentBorder(s, border, tipus.codi);
    if (!codis) return codis;
    const DadesConfiguracio config = ConfiguracioDocuments(s);
    const QStringList extensions =
        tipus.llibre ? QStringList{".xlsx", ".xls"} : QStringList{".docx", ".doc"};
    QStringList documents;
    for (const QString& codi : *codis)
        for (const QString& document :
             CercaDocuments(config, codi, tipus.nom, config.*tipus.carpeta,
                            AnyDocumentsBorder(border), extensions))
            if (!documents.contains(document)) documents << document;
    documents.sort();
    return documents;
}

bool TeGenerador(const TipusDocumentBorder& tipus)
{
    return !std::holds_alternative<std::nullptr_t>(tipus.genera);
}

DocumentsFets GeneraDocumentsBorder(const TipusDocumentBorder& tipus, Sessio& s,
                                    const BorderActual& border, const Asks& pregunta)
{
    return CalculaDocuments([&]() -> DocumentsFets {
        // The alternative held by the row decides whether the question callback is passed on; a
        // row holding nullptr matches neither and yields an empty result.
        if (const auto* genera = std::get_if<GeneradorBorder>(&tipus.genera))
            return (*genera)(s, border);
        if (const auto* genera = std::get_if<GeneradorBorderPregunta>(&tipus.genera))
            return (*genera)(s, border, pregunta);
        return {};
    });
}
