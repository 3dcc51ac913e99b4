#include "settlements/RebutsSubAgents.h"

#include "db/Connexio.h"
#include "foundation/Documents.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlQuery>
#include <algorithm>
#include <future>
#include <tuple>
#include <vector>

namespace {

const QString FormatImportRebut = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

const QStringList CampsRebut{"NomSub",    "AdrecaSub", "CPSub", "PoblacioSub", "ProvinciaSub",
                             "PaisSub",   "NIFSub",    "Codi",  "NomRam",      "DataEfecte",
                             "Assegurat", "Comissio",  "Total", "PercentIRPF", "ImportIRPF",
                             "Net",       "Darrer"};

const QString SqlLinies = QStringLiteral(
    "SELECT Sub.NomSubAgent, Sub.Adreca, Sub.CP, Sub.Poblacio, Sub.Provincia, Sub.Pais,"
    " Sub.NIF, MEC.Referencia, Cap.NomRam, Cap.DataEfecte, Cap.NomCedent, MFS.CodiSubAgent,"
    " MFS.Comissio, MFS.ImportIRPF, MFS.CodiBanc, MFS.NumApunt, MFS.idMED"
    " FROM MovimentsFinancersDetallSubAgent MFS"
    " JOIN MovimentsFinancers MF ON MF.CodiBanc = MFS.CodiBanc AND MF.NumApunt = MFS.NumApunt"
    " JOIN SubAgents Sub ON Sub.CodiSubAgent = MFS.CodiSubAgent"
    " JOIN MovimentsEconomicsDesglos MED ON MED.idMED = MFS.idMED"
    " JOIN MovimentsEconomics MEC ON MEC.Codi = MED.Codi AND MEC.NumMoviment = MED.NumMoviment"
    " JOIN CapcaComu Cap ON Cap.Codi = MED.Codi"
    " WHERE MFS.DataCartaSaldo IS NULL AND MF.Finalitzat <> 0"
    " ORDER BY MFS.CodiSubAgent, MFS.CodiBanc, MFS.NumApunt, MFS.idMED");

QString textRebut(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString codiSubAgent(qint32 codi)
{
    return QStringLiteral("%1").arg(codi, 5, 10, QLatin1Char('0'));
}

bool mateixGrup(const LiniaRebut& a, const LiniaRebut& b)
{
    return a.CodiBanc == b.CodiBanc && a.NumApunt == b.NumApunt && a.CodiSubAgent == b.CodiSubAgent;
}

// Stamps the lines, of one receipt or of several; false when another run
// stamped one of them since they were read. One statement stamps up to 500
// lines, those of each settlement entry and sub-agent found by the key's
// leading columns and their shares.
Result<bool> segellaLinies(Connexio& c, const QDate& avui, const QList<LiniaRebut>& linies)
{
    constexpr qsizetype PerSentencia = 500;
    for (qsizetype i = 0; i < linies.size();) {
        const qsizetype fi = std::min(linies.size(), i + PerSentencia);
        const qsizetype quantes = fi - i;
        QVariantList valors{avui};
        QStringList grups;
        while (i < fi) {
            const LiniaRebut& primera = linies[i];
            valors << primera.CodiBanc << primera.NumApunt << primera.CodiSubAgent;
            QStringList comodins;
            for (; i < fi && mateixGrup(linies[i], primera); ++i) {
                comodins << "?";
                valors << linies[i].idMED;
            }
            grups << "(CodiBanc = ? AND NumApunt = ? AND CodiSubAgent = ? AND idMED IN (" +
                         comodins.join(", ") + "))";
        }
        const QString sql = "UPDATE MovimentsFinancersDetallSubAgent SET DataCartaSaldo = ?"
                            " WHERE DataCartaSaldo IS NULL AND (" +
                            grups.join(" OR ") + ")";
        const Result<qsizetype> segellades = c.escriuFiles(sql, valors);
        if (!segellades) return segellades.failure();
        if (*segellades != quantes) return false;
    }
    return true;
}

// One sub-agent's receipt: its lines stamped and the document merged, in
// one transaction, its own or one it shares with other receipts; the stamps
// stay only with a document written.
class Rebut {
public:
    Rebut(Sessio& s, QList<LiniaRebut> linies, bool respectaExistents)
        : s_(s)
        , c_(s.connexio())
        , linies_(std::move(linies))
        , respecta_(respectaExistents)
    {
    }

    // In a transaction of its own: a receipt not written or whose stamps do
    // not land is told, with why.
    DocumentsFets genera() const
    {
        DocumentsFets fets;
        const QDate avui = s_.rellotge.avui();
        Transaccio tx(c_);
        if (!tx.ok()) return noFet(fets, tx.failure().message());
        DocumentsFets fet = segellaICombina(avui, fets);
        const bool escrit = fet.darrer() == DocumentFet::Estat::Escrit;
        if (const Result<> confirmada = escrit ? tx.confirma() : Result<>(); !confirmada) {
            fet.retira();
            noFet(fets, confirmada.failure().message());
        }
        return fets += fet;
    }

    // Inside the caller's transaction: the receipt's document, or none when
    // its lines could not be stamped, with why in `avisos`.
    DocumentsFets segellaICombina(const QDate& avui, DocumentsFets& avisos) const
    {
        const Result<MergeData> registres = RegistresRebut(linies_);
        const Result<bool> segellades =
            registres ? segellaLinies(c_, avui, linies_) : registres.failure();
        if (segellades && *segellades) return combina(avui, *registres);
        noFet(avisos, segellades ? QStringLiteral("sus comisiones ya figuran en otro recibo")
                                 : segellades.failure().message());
        return {};
    }

    // The receipt's document from its stamped records. It uses no connection,
    // so that several receipts are merged at once.
    DocumentsFets combina(const QDate& avui, const MergeData& registres) const
    {
        const QString codi = codiSubAgent(linies_.first().CodiSubAgent) + '.' +
                             avui.toString(QStringLiteral("yyyy-MM-dd"));
        return CombinaDocument(s_, codi, PlantillaRebut, s_.config.DocRebutComis, registres,
                               avui.year(), respecta_, respecta_);
    }

    const QList<LiniaRebut>& linies() const { return linies_; }

private:
    DocumentsFets& noFet(DocumentsFets& fets, const QString& motiu) const
    {
        fets.avisos << Notice{Notice::Kind::Error, "No se ha generado el recibo del subagente " +
                                                       codiSubAgent(linies_.first().CodiSubAgent) +
                                                       ": " + motiu};
        return fets;
    }

    Sessio& s_;
    Connexio& c_;
    const QList<LiniaRebut> linies_;
    const bool respecta_;
};

// Receipts that share one transaction: on a server, a receipt's BEGIN and
// COMMIT would be two of its three round trips.
constexpr qsizetype RebutsPerTransaccio = 10;

// How far a transaction of several receipts went: how many receipts it went
// through, and whether they landed.
struct Tanda {
    qsizetype rebuts = 0;
    bool confirmada = false;
};

// Writes the receipts from `primer` in one transaction, all of them or none:
// their lines stamped together, then their documents merged side by side,
// each on a thread of its own. Those that did not land are the receipts up
// to the first that was not written, or all of them when a line was stamped
// meanwhile or the commit failed: the documents written are taken back, for
// each of those receipts to go again in a transaction of its own, which
// tells what became of it.
Tanda generaJunts(Sessio& s, const std::vector<Rebut>& rebuts, qsizetype primer,
                  DocumentsFets& fets)
{
    const qsizetype fi = std::min(primer + RebutsPerTransaccio, qsizetype(rebuts.size()));
    const QDate avui = s.rellotge.avui();
    Transaccio tx(s.connexio());
    if (!tx.ok()) return {fi - primer, false};
    std::vector<MergeData> registres;
    QList<LiniaRebut> linies;
    for (qsizetype i = primer; i < fi; ++i) {
        Result<MergeData> r = RegistresRebut(rebuts[size_t(i)].linies());
        if (!r) return {i + 1 - primer, false};
        registres.push_back(std::move(r.value()));
        linies += rebuts[size_t(i)].linies();
    }
    if (const Result<bool> segellades = segellaLinies(s.connexio(), avui, linies);
        !segellades || !*segellades)
        return {fi - primer, false};
    std::vector<std::future<DocumentsFets>> combinant;
    for (size_t k = 0; k < registres.size(); ++k)
        combinant.push_back(std::async(std::launch::async, [&rebuts, &registres, &avui, primer, k] {
            return rebuts[size_t(primer) + k].combina(avui, registres[k]);
        }));
    DocumentsFets junts;
    qsizetype primerNoEscrit = -1; // the first receipt not written
    for (size_t k = 0; k < combinant.size(); ++k) {
        const DocumentsFets fet = combinant[k].get();
        junts += fet;
        if (primerNoEscrit < 0 && fet.darrer() != DocumentFet::Estat::Escrit)
            primerNoEscrit = qsizetype(k);
    }
    if (primerNoEscrit >= 0 || !tx.confirma()) {
        junts.retira();
        return {primerNoEscrit >= 0 ? primerNoEscrit + 1 : fi - primer, false};
    }
    fets += junts;
    return {fi - primer, true};
}

} // namespace

Result<PeriodeCartes> PeriodeRebuts(Connexio& c, const QDate& avui)
{
    const Result<std::optional<QString>> guardat = Parametre(c, ClauDataRebuts);
    if (!guardat) return guardat.failure();
    return PeriodeSeguent(guardat->value_or(QString()), avui);
}

Result<QList<LiniaRebut>> LiniesRebuts(Connexio& c)
{
    QList<LiniaRebut> out;
    const Result<> llegides = c.recorreEnFlux(SqlLinies, {}, [&out](const QSqlQuery& q) -> Result<> {
        LiniaRebut l;
        for (int i = 0; i < 7; ++i)
            l.subAgent << textRebut(q.value(i));
        l.Referencia = textRebut(q.value(7));
        l.NomRam = textRebut(q.value(8));
        l.DataEfecte = q.value(9).toDate();
        l.NomCedent = textRebut(q.value(10));
        l.CodiSubAgent = q.value(11).toInt();
        const auto imports = LlegeixImports({q.value(12), q.value(13)});
        if (!imports) return imports.failure();
        std::tie(l.Comissio, l.ImportIRPF) = std::tuple_cat(*imports);
        l.CodiBanc = q.value(14).toInt();
        l.NumApunt = q.value(15).toInt();
        l.idMED = q.value(16).toInt();
        out << l;
        return {};
    });
    if (!llegides) return llegides.failure();
    return out;
}

QString PercentatgeIRPF(Import comissions, Import irpf)
{
    const qint64 c = comissions.deumilesimes();
    if (c == 0) return FormataNumero(0, FormatTaxa);
    // Hundredths of a per cent: 10000 * irpf / comissions, an exact half to the even one.
    const __int128 num = __int128(irpf.deumilesimes()) * 10000 * (c < 0 ? -1 : 1);
    const __int128 den = c < 0 ? -__int128(c) : __int128(c);
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0)) q += 1;
    return FormataNumero(double(qint64(q)) / 100, FormatTaxa);
}

Result<MergeData> RegistresRebut(const QList<LiniaRebut>& linies)
{
    return CalculaImport([&]() -> Result<MergeData> {
        Import comissions, irpf;
        for (const LiniaRebut& l : linies) {
            comissions += l.Comissio;
            irpf += l.ImportIRPF;
        }
        const QStringList totals{comissions.formata(FormatImportRebut),
                                 PercentatgeIRPF(comissions, irpf),
                                 irpf.formata(FormatImportRebut),
                                 (comissions - irpf).formata(FormatImportRebut)};
        MergeData dades{CampsRebut, {}};
        for (qsizetype i = 0; i < linies.size(); ++i) {
            const LiniaRebut& l = linies[i];
            dades.rows << l.subAgent +
                              QStringList{l.Referencia, l.NomRam,
                                          l.DataEfecte.toString("dd/MM/yyyy"), l.NomCedent,
                                          l.Comissio.formata(FormatImportRebut)} +
                              totals + QStringList{i + 1 == linies.size() ? "S" : "N"};
        }
        return dades;
    });
}

TiradaFeta GeneraRebuts(Sessio& s, const QList<LiniaRebut>& linies, bool respectaExistents)
{
    std::vector<Rebut> rebuts;
    for (qsizetype i = 0; i < linies.size();) {
        qsizetype fi = i;
        while (fi < linies.size() && linies[fi].CodiSubAgent == linies[i].CodiSubAgent)
            ++fi;
        rebuts.emplace_back(s, linies.mid(i, fi - i), respectaExistents);
        i = fi;
    }
    TiradaFeta fets;
    fets.noEscrits = qsizetype(rebuts.size());
    if (rebuts.empty()) return fets;
    if (const Result<QString> model = PlantillaDocument(s, PlantillaRebut + ".docx"); !model) {
        fets.falla(model.failure());
        return fets;
    }
    for (qsizetype i = 0; i < qsizetype(rebuts.size());) {
        const Tanda tanda = generaJunts(s, rebuts, i, fets);
        if (!tanda.confirmada)
            for (qsizetype j = i; j < i + tanda.rebuts; ++j)
                fets += rebuts[j].genera();
        i += tanda.rebuts;
    }
    // Each receipt is one document at most: written, or one there already.
    for (const DocumentFet& d : std::as_const(fets.documents))
        if (d.estat != DocumentFet::Estat::Fallit) --fets.noEscrits;
    return fets;
}
