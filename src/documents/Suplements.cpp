#include "documents/Suplements.h"

#include "db/Import.h"
#include "documents/RegistresContracte.h"
#include "foundation/Numeros.h"
#include "foundation/TipusContractes.h"
#include "platform/Regional.h"

#include <functional>

namespace {

const QStringList CampsSuplement =
    CampsTermes + CampsDestinatari + CampsLiniaNota + QStringList{"NumMoviment", "Darrer"};
const QStringList CampsEndorsement =
    CampsTermes + QStringList{"NomReasseguradoraDovrel",
                              "ComisioCedentDovrel",
                              "Percentatge",
                              "PrimaCedida",
                              "ImportComisio",
                              "PrimaNeta",
                              "NumMoviment",
                              "ObservMov",
                              "ConcepteMov",
                              "RefReadovrel",
                              "Darrer"};

// The rows of a movement arrive together, in a stable order: the documents
// are cut at each change of movement. The breakdown row's intermediary is
// CDRea, the contract's producer CodiDovrel.
const QString ColumnesMoviments = QStringLiteral(
    "SELECT CC.FacultatiuObligatori, CC.CodiCedent, CC.CodiDovrel, CC.Assegurat,"
    " CC.NomRam, CC.ClausulaPagament, CC.Ordre, Rams.NomRamAngles, MEC.NumMoviment,"
    " MEC.DataInicial, MEC.DataFinal, MEC.ImportTotal, MED.CodiReasseguradora,"
    " MED.CodiDovrel AS CDRea, MED.ImportMov, MED.RetencioCed");
const QString TaulesMoviments =
    QStringLiteral(" FROM CapcaComu CC JOIN Rams ON CC.CodiRam = Rams.CodiRam"
                   " JOIN MovimentsEconomics MEC ON MEC.Codi = CC.Codi"
                   " JOIN MovimentsEconomicsDesglos MED ON MED.Codi = MEC.Codi"
                   " AND MED.NumMoviment = MEC.NumMoviment");
const QString CondicioMoviments =
    QStringLiteral(" WHERE CC.Codi = ? AND MEC.CalFerSuplements <> 0 %1"
                   " ORDER BY MEC.NumMoviment, MED.idMED");
// A breakdown row without its placement line is left out of the endorsement.
const QString SqlEndorsement =
    ColumnesMoviments +
    ", Co.ReferenciaReasseguradora, Co.ReferenciaDovrel, Co.Percentatge, MEC.Concepte,"
    " MEC.Observacions" +
    TaulesMoviments +
    " JOIN ColocacioComu Co ON Co.Codi = MED.Codi"
    " AND Co.CodiReasseguradora = MED.CodiReasseguradora AND Co.CodiDovrel = MED.CodiDovrel" +
    CondicioMoviments.arg(QString());

// `part` × 100 / `total` as a rate; empty when the total is 0 or missing.
QString quocient(const QVariant& part, const QVariant& total)
{
    const std::optional<double> t = NombreDe(total);
    if (!t || *t == 0) return {};
    const std::optional<double> p = NombreDe(part);
    return PercentatgeDocument(p ? std::optional<double>(*p * 100 / *t) : std::nullopt);
}

QString codiSiTe(const QVariant& v)
{
    const QString codi = TextDe(v).trimmed();
    return TeValor(codi) ? codi : QString();
}

// Fields 1 to 14: the contract's terms, the movement's period and total.
Result<QStringList> termes(NomsCompanyies& noms, const QSqlQuery& q, const QString& codi,
                           const QDate& avui)
{
    const QDate inici = q.value("DataInicial").toDate();
    const QDate fi = q.value("DataFinal").toDate();
    return TermesContracte(noms, q, codi, avui,
                           "del " + FormataData(inici, FormatDataLlarga) + " hasta el " +
                               FormataData(fi, FormatDataLlarga),
                           "from " + FormataData(inici, u"mm/dd/yy") + " until " +
                               FormataData(fi, u"mm/dd/yy"),
                           q.value("ImportTotal"));
}

// The row's ceded premium, its commission and the net, blank where both are
// Null; one that cannot be read fails the document.
Result<QStringList> imports(const QSqlQuery& q)
{
    const Result<std::optional<Import>> cedida = LlegeixImportOpcional(q.value("ImportMov"));
    if (!cedida) return cedida.failure();
    const Result<std::optional<Import>> comisio = LlegeixImportOpcional(q.value("RetencioCed"));
    if (!comisio) return comisio.failure();
    const auto text = [](const std::optional<Import>& i) {
        return i ? i->formata(FormatImportDocument) : QString();
    };
    const QString neta = *cedida || *comisio
                             ? text(cedida->value_or(Import{}) - comisio->value_or(Import{}))
                             : QString();
    return QStringList{text(*cedida), text(*comisio), neta};
}

QString numeroMoviment(const QSqlQuery& q)
{
    return QString::number(q.value("NumMoviment").toLongLong());
}

// The supplement's row after the terms and the addressee: who takes the
// row (the reinsurer, through its intermediary), the rates and the amounts.
Result<QStringList> filaSuplement(NomsCompanyies& noms, const QSqlQuery& q)
{
    const Result<QStringList> quiLaPren =
        NomsLinia(noms, codiSiTe(q.value("CodiReasseguradora")), codiSiTe(q.value("CDRea")));
    if (!quiLaPren) return quiLaPren;
    const Result<QStringList> valors = imports(q);
    if (!valors) return valors;
    return *quiLaPren +
           QStringList{quocient(q.value("RetencioCed"), q.value("ImportMov")),
                       quocient(q.value("ImportMov"), q.value("ImportTotal"))} +
           *valors + QStringList{numeroMoviment(q)};
}

// The endorsement's row after the terms: the intermediary in front when
// there is one, else the reinsurer, with its reference; the share not
// ordered to the office; the placement's share; the amounts; the movement's
// number, observations and concept.
Result<QStringList> filaEndorsement(NomsCompanyies& noms, const QSqlQuery& q)
{
    const QString dovrel = codiSiTe(q.value("CDRea"));
    const std::optional<double> ordre = NombreDe(q.value("Ordre"));
    const Result<QString> nom =
        noms.nom(dovrel.isEmpty() ? codiSiTe(q.value("CodiReasseguradora")) : dovrel);
    if (!nom) return nom.failure();
    const Result<QStringList> valors = imports(q);
    if (!valors) return valors;
    return QStringList{
               *nom,
               PercentatgeDocument(ordre ? std::optional<double>(100 - *ordre) : std::nullopt),
               PercentatgeDocument(NombreDe(q.value("Percentatge")))} +
           *valors +
           QStringList{
               numeroMoviment(q), TextDe(q.value("Observacions")), TextDe(q.value("Concepte")),
               TextDe(q.value(dovrel.isEmpty() ? "ReferenciaReasseguradora" : "ReferenciaDovrel"))};
}

using ValorsMoviment = std::function<Result<QStringList>(const QSqlQuery& q)>;

// The rows of the statement, one document a movement: the values `comuns`
// makes from the movement's first row, then each row's, "Darrer" closing
// each record.
Result<QList<SuplementMoviment>> perMoviment(Connexio& c, const QString& sql,
                                             const QString& codiContracte, const QStringList& camps,
                                             const ValorsMoviment& comuns,
                                             const ValorsMoviment& fila)
{
    if (Result<QSqlQuery> h =
            LlegeixContracte(c, "SELECT Codi FROM CapcaComu WHERE Codi = ?", codiContracte);
        !h)
        return h.failure();
    Result<QSqlQuery> llegida = c.consulta(sql, {codiContracte});
    if (!llegida) return llegida.failure();
    QSqlQuery& q = llegida.value();
    QList<SuplementMoviment> out;
    QStringList valorsMoviment;
    QList<QStringList> files;
    const auto tanca = [&] {
        if (!files.isEmpty())
            out.last().dades =
                RegistresAmbDarrer(camps, valorsMoviment, files, int(files.first().size()));
    };
    while (q.next()) {
        const int numero = q.value("NumMoviment").toInt();
        if (out.isEmpty() || out.last().NumMoviment != numero) {
            tanca();
            Result<QStringList> v = comuns(q);
            if (!v) return v.failure();
            valorsMoviment = *v;
            files.clear();
            out.append(SuplementMoviment{numero, {}});
        }
        Result<QStringList> valors = fila(q);
        if (!valors) return valors.failure();
        files.append(std::move(valors.value()));
    }
    if (Result<> llegides = LecturaCompleta(c, q); !llegides) return llegides.failure();
    tanca();
    return out;
}

// One document a movement, under the contract's document code, "." and the
// movement's number in four digits; one that exists is skipped silently. A
// missing template makes none, and is told once.
DocumentsFets combinaPerMoviment(Sessio& s, const ContracteDocuments& contracte,
                                 const Result<QList<SuplementMoviment>>& moviments,
                                 const QString& plantilla, const QString& carpeta)
{
    if (!moviments) return DocumentsFets::Fallida(moviments.failure());
    if (moviments->isEmpty()) return {};
    if (const Result<QString> model = PlantillaDocument(s, plantilla + ".docx"); !model)
        return DocumentsFets::Fallida(model.failure());
    DocumentsFets fets;
    for (const SuplementMoviment& m : *moviments) {
        const QString codi = CodiDocumentContracte(contracte.CodiContracte) + '.' +
                             QString("%1").arg(m.NumMoviment, 4, 10, QLatin1Char('0'));
        fets +=
            CombinaDocument(s, codi, plantilla, carpeta, m.dades, contracte.CodiAny, true, false);
    }
    return fets;
}

DocumentsFets generaSuplements(Sessio& s, const ContracteDocuments& contracte, bool debit)
{
    return combinaPerMoviment(
        s, contracte,
        DadesSuplements(s.connexio(), contracte.CodiContracte, s.rellotge.avui(), debit),
        debit ? "DebitNoteSupl" : "CreditNoteSupl", s.config.DocDocDebitNote);
}

} // namespace

Result<QList<SuplementMoviment>> DadesSuplements(Connexio& c, const QString& codiContracte,
                                                 const QDate& avui, bool debit)
{
    NomsCompanyies noms(c);
    std::optional<QStringList> desti;
    const QString sql =
        ColumnesMoviments + TaulesMoviments +
        CondicioMoviments.arg(debit ? "AND MEC.CanviSigne = 0" : "AND MEC.CanviSigne <> 0");
    // The addressee, the same for every movement: the producer when there
    // is one, else the cedent, with the company's contact for documents only.
    const auto comuns = [&](const QSqlQuery& q) -> Result<QStringList> {
        if (!desti) {
            Result<AdrecaEnviament> a =
                DadesEnviament(c, TextDe(q.value("CodiCedent")).trimmed(), {},
                               codiSiTe(q.value("CodiDovrel")), {});
            if (!a) return a.failure();
            desti = ValorsDestinatari(*a);
        }
        Result<QStringList> t = termes(noms, q, codiContracte, avui);
        if (!t) return t;
        return *t + *desti;
    };
    return perMoviment(c, sql, codiContracte, CampsSuplement, comuns,
                       [&](const QSqlQuery& q) { return filaSuplement(noms, q); });
}

Result<QList<SuplementMoviment>> DadesRIEndorsement(Connexio& c, const QString& codiContracte,
                                                    const QDate& avui)
{
    NomsCompanyies noms(c);
    return perMoviment(
        c, SqlEndorsement, codiContracte, CampsEndorsement,
        [&](const QSqlQuery& q) { return termes(noms, q, codiContracte, avui); },
        [&](const QSqlQuery& q) { return filaEndorsement(noms, q); });
}

DocumentsFets GeneraDebitNoteSupl(Sessio& s, const ContracteDocuments& contracte)
{
    return generaSuplements(s, contracte, true);
}

DocumentsFets GeneraCreditNoteSupl(Sessio& s, const ContracteDocuments& contracte)
{
    return generaSuplements(s, contracte, false);
}

DocumentsFets GeneraRIEndorsement(Sessio& s, const ContracteDocuments& contracte)
{
    return combinaPerMoviment(
        s, contracte, DadesRIEndorsement(s.connexio(), contracte.CodiContracte, s.rellotge.avui()),
        "RIEndorsement", s.config.DocCoverNote);
}
