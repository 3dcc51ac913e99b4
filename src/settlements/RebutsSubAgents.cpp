#include "settlements/RebutsSubAgents.h"

#include "db/Connexio.h"
#include "foundation/Documents.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Regional.h"

#include <QSqlQuery>
#include <tuple>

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

// One sub-agent's receipt: its lines stamped, then the document merged, in
// one transaction; the stamps stay only with a document written.
class Rebut {
public:
    Rebut(Sessio& s, const QList<LiniaRebut>& linies, bool respectaExistents, DocumentsFets& fets)
        : s_(s)
        , c_(s.connexio())
        , linies_(linies)
        , respecta_(respectaExistents)
        , fets_(fets)
    {
    }

    void genera()
    {
        const QDate avui = s_.rellotge.avui();
        const Result<MergeData> registres = RegistresRebut(linies_);
        if (!registres) return noFet(registres.failure().message());
        Transaccio tx(c_);
        if (!tx.ok()) return noFet(tx.failure().message());
        const Result<bool> segellades = segella(avui);
        if (!segellades) return noFet(segellades.failure().message());
        if (!*segellades) return noFet("sus comisiones ya figuran en otro recibo");
        const QString codi = codiSubAgent(linies_.first().CodiSubAgent) + '.' +
                             avui.toString(QStringLiteral("yyyy-MM-dd"));
        DocumentsFets fet = CombinaDocument(s_, codi, PlantillaRebut, s_.config.DocRebutComis,
                                            *registres, avui.year(), respecta_, respecta_);
        // Only a receipt written stamps its lines; a stamp that does not land
        // takes the receipt back.
        const bool escrit = fet.darrer() == DocumentFet::Estat::Escrit;
        if (const Result<> confirmada = escrit ? tx.confirma() : Result<>(); !confirmada) {
            fet.retira();
            noFet(confirmada.failure().message());
        }
        fets_ += fet;
    }

private:
    // False when another run stamped one of the lines since they were read.
    // One statement stamps the lines of one settlement entry (up to 100 of
    // them), found by the key's leading columns and their shares.
    Result<bool> segella(const QDate& avui)
    {
        constexpr qsizetype PerSentencia = 100;
        for (qsizetype i = 0; i < linies_.size();) {
            const LiniaRebut& primera = linies_[i];
            QVariantList valors{avui, primera.CodiBanc, primera.NumApunt, primera.CodiSubAgent};
            QStringList comodins;
            for (; i < linies_.size() && comodins.size() < PerSentencia &&
                   linies_[i].CodiBanc == primera.CodiBanc &&
                   linies_[i].NumApunt == primera.NumApunt;
                 ++i) {
                comodins << "?";
                valors << linies_[i].idMED;
            }
            const Result<qsizetype> segellades = c_.escriuFiles(
                "UPDATE MovimentsFinancersDetallSubAgent SET DataCartaSaldo = ? WHERE CodiBanc = ?"
                " AND NumApunt = ? AND CodiSubAgent = ? AND DataCartaSaldo IS NULL AND idMED IN (" +
                    comodins.join(", ") + ")",
                valors);
            if (!segellades) return segellades.failure();
            if (*segellades != comodins.size()) return false;
        }
        return true;
    }

    void noFet(const QString& motiu)
    {
        fets_.avisos << Notice{Notice::Kind::Error, "No se ha generado el recibo del subagente " +
                                                        codiSubAgent(linies_.first().CodiSubAgent) +
                                                        ": " + motiu};
    }

    Sessio& s_;
    Connexio& c_;
    const QList<LiniaRebut>& linies_;
    const bool respecta_;
    DocumentsFets& fets_;
};

} // namespace

Result<PeriodeCartes> PeriodeRebuts(Connexio& c)
{
    const Result<std::optional<QString>> guardat = Parametre(c, ClauDataRebuts);
    if (!guardat) return guardat.failure();
    return PeriodeSeguent(guardat->value_or(QString()), DarrerRebutPerDefecte);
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

DocumentsFets GeneraRebuts(Sessio& s, const QList<LiniaRebut>& linies, bool respectaExistents)
{
    if (linies.isEmpty()) return {};
    if (const Result<QString> model = PlantillaDocument(s, PlantillaRebut + ".docx"); !model)
        return DocumentsFets::Fallida(model.failure());
    DocumentsFets fets;
    for (qsizetype i = 0; i < linies.size();) {
        qsizetype fi = i;
        while (fi < linies.size() && linies[fi].CodiSubAgent == linies[i].CodiSubAgent)
            ++fi;
        const QList<LiniaRebut> delSubAgent = linies.mid(i, fi - i);
        Rebut(s, delSubAgent, respectaExistents, fets).genera();
        i = fi;
    }
    return fets;
}
