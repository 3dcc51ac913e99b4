/*
 * Turns worksheet rows into movements of one contract, each with its breakdown rows, through bulk
 * inserts under one transaction. importa has prepara gather what the rows share (definition, type,
 * contract codes, placement), then reads the sheet and hands both to escriu. There the order
 * matters: the shares are calculated, the counter numbers are taken, and only then does the
 * transaction open and the movements go in ahead of their breakdown. A failure at one step returns
 * at once, so the later steps do not start. Notices from the counters gather in avisos_.
 */
#include "ImportacioMoviments.h"

#include "Desglos.h"
#include "GravacioMoviment.h"
#include "ReglesEditorMoviment.h"
#include "db/Connexio.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Sessio.h"
#include "platform/office/SheetRowCursor.h"

#include <QSqlRecord>

namespace {

// The import's breakdown: lines by percentage, no sub-agents, no history.
const ReglesDesglos Regles{ReglesDesglos::Ordre::PerPercentatge, false, false};

// The import writes its flags 1 and 0, which every reader takes as set and unset.
QVariant marcaImport(bool b)
{
    return b ? 1 : 0;
}

// A missing text becomes a null value, while a text that is present but empty stays an empty text.
QVariant textOpcional(const std::optional<QString>& t)
{
    return t ? QVariant(*t) : QVariant();
}

// The type whose code has the definition's number as its numeric value ("1"
// or "01" for 1): the code is text, the definition keeps a number.
Result<std::optional<TipusMoviment>> tipusPerNumero(Connexio& c, int numero)
{
    // The order settles ties: where both "01" and "1" exist, "01" comes first and is the one
    // returned.
    RowSet rs(c, "SELECT * FROM TipusMovimentsEconomics ORDER BY CodiTipus");
    if (!rs.obre()) return rs.failure();
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext()) {
        bool esNumero = false;
        const int codi = rs.valor("CodiTipus").toString().trimmed().toInt(&esNumero);
        // toInt gives 0 for a code that is no number, so without esNumero a definition number of 0
        // would match a code made of letters.
        if (esNumero && codi == numero) return std::optional<TipusMoviment>(TipusDeFila(rs));
    }
    // No match is a success without a value, which lets prepara tell it from a failed read and
    // answer with its own message.
    return std::optional<TipusMoviment>();
}

} // namespace

// What every movement of an import shares, read before the worksheet.
struct ContextImportacio {
    QString Codi;
    DefinicioExcel d;
    TipusMoviment tipus;
    QVariant CodiCedent, CodiDovrel;
    ColocacioDesglos colocacio;
};

ImportacioMoviments::ImportacioMoviments(Sessio& s, QString codiContracte, double colocat)
    : s_(s)
    , codi_(std::move(codiContracte))
    , colocat_(colocat)
{
}

QString ImportacioMoviments::MissatgeFinal()
{
    return QStringLiteral("Importación de excel finalizada");
}

QString ImportacioMoviments::MissatgeTipusIncorrecte()
{
    return QStringLiteral(
        "Tipo de movimeniento incorrecto en la definición de importación de Excel");
}

Result<int> ImportacioMoviments::importa(const DefinicioExcel& d, const QString& fitxer)
{
    // The definition, the type and the contract are checked before the file is opened, so an error
    // in them is reported whatever the workbook holds.
    Result<ContextImportacio> ctx = prepara(d);
    if (!ctx) return ctx.failure();
    const Result<std::unique_ptr<SheetRowCursor>> full = openActiveSheet(fitxer);
    if (!full) return full.failure();
    const Result<QList<FilaExcel>> files = LlegeixFilesExcel(**full, d);
    if (!files) return files.failure();
    // Stops before escriu, so an import without rows takes no counter number and opens no
    // transaction.
    if (files->isEmpty()) return 0;
    return escriu(*ctx, *files);
}

Result<ContextImportacio> ImportacioMoviments::prepara(const DefinicioExcel& d)
{
    if (Result<> correcta = ComprovaDefinicioExcel(d); !correcta) return correcta.failure();
    Connexio& c = s_.connexio();
    ContextImportacio ctx;
    ctx.Codi = codi_;
    ctx.d = d;
    const Result<std::optional<TipusMoviment>> tipus = tipusPerNumero(c, d.TipusMoviment);
    if (!tipus) return tipus.failure();
    if (!tipus->has_value()) return Failure(MissatgeTipusIncorrecte());
    ctx.tipus = **tipus;
    const Result<std::optional<QSqlRecord>> contracte =
        c.primera("SELECT CodiCedent, CodiDovrel FROM CapcaComu WHERE Codi = ?", {codi_});
    if (!contracte) return contracte.failure();
    if (!*contracte) return Failure(QStringLiteral("No existe el contrato %1").arg(codi_));
    const QSqlRecord& q = **contracte;
    ctx.CodiCedent = q.value(0);
    // A null CodiDovrel in the contract is written to its movements as an empty text, not as null.
    ctx.CodiDovrel = q.value(1).isNull() ? QVariant(QStringLiteral("")) : q.value(1);
    // A contract without placement lines passes the check below even with colocat_ at 0: its
    // movements are written with no breakdown rows.
    Result<ColocacioDesglos> colocacio = LlegeixColocacio(c, codi_, Regles);
    if (!colocacio) return colocacio.failure();
    // Every share divides by the placed percentage.
    if (!colocacio->linies.isEmpty() && colocat_ == 0)
        return Failure(GravacioMoviment::MissatgeSenseColocat());
    ctx.colocacio = std::move(colocacio.value());
    return ctx;
}

namespace {

using Camps = QList<std::pair<const char*, QVariant>>;

// The numbers of a new movement.
struct Numeros {
    int NumMoviment = 0;
    int idMEC = 0;
};

Camps campsMoviment(const ContextImportacio& ctx, const FilaExcel& f, Numeros n, const QDate& avui)
{
    const TipusMoviment& t = ctx.tipus;
    const DefinicioExcel& d = ctx.d;
    // A negative total turns the direction of the money round, and leaves a
    // payment control nothing to wait for.
    const bool negatiu = f.ImportTotal < Import();
    // A total of -250 under a type with CanviSigne unset and TipusComunicacio "P" is written as
    // ImportTotal 250, CanviSigne 1 and TipusComunicacio "N". Only ImportTotal loses its sign
    // here; SumaAssegurada and ImportCarrecContracte are passed on as read. FormaPagament is just
    // stored: it does not split the row into several movements.
    return {{"Codi", ctx.Codi},
            {"NumMoviment", n.NumMoviment},
            {"DataAlta", avui},
            {"Modificable", 1},
            {"Cobrat", 0},
            {"Pagat", 0},
            {"Liquidat", 0},
            {"Anulat", 0},
            {"idMEC", n.idMEC},
            {"VeureDesglos", 1},
            {"CodiCedent", ctx.CodiCedent},
            {"CodiDovrel", ctx.CodiDovrel},
            {"DataInicial", DataOpcional(f.DataInicial)},
            {"DataFinal", DataOpcional(f.DataFinal)},
            {"ImportTotal", f.ImportTotal.abs().variant()},
            {"SumaAssegurada", f.SumaAssegurada.variant()},
            {"FormaPagament", f.FormaPagament},
            {"ImportCarrecContracte", f.ImportCarrecContracte.variant()},
            {"Referencia", f.Referencia},
            {"ConcepteCostos", textOpcional(f.ConcepteCostos)},
            {"Observacions", textOpcional(f.Observacions)},
            {"CanviSigne", marcaImport(negatiu ? !t.CanviSigne : t.CanviSigne)},
            {"TipusComunicacio",
             negatiu && t.TipusComunicacio == "P" ? QStringLiteral("N") : t.TipusComunicacio},
            {"Tipus", t.CodiTipus},
            {"Concepte", t.Descripcio},
            {"Corretatge", marcaImport(t.Corretatge)},
            {"EsLiquida", marcaImport(t.EsLiquida)},
            {"TipusBorder", t.TipusBorder},
            {"TipusAcumulacio", t.TipusAcumulacio},
            {"CalFerSuplements", marcaImport(d.CalFerSuplements)},
            {"SumaAsseguradaSuma", marcaImport(d.SumaAsseguradaSuma)},
            {"ImportTotalSuma", marcaImport(d.ImportTotalSuma)},
            {"TipusLiquidacio", d.TipusLiquidacio},
            {"DuplicatEn", 0}};
}

// The bordereau and settled amounts start at their columns' default, 0.
Camps campsDesglos(const ContextImportacio& ctx, const LiniaDesglos& l, const ImportsDesglos& i,
                   int numMoviment, int idMED)
{
    // Codi and NumMoviment tie the row to its movement. CodiDovrel is the placement line's own,
    // not the contract's, which goes in the movement row.
    return {{"Codi", ctx.Codi},
            {"NumMoviment", numMoviment},
            {"CodiReasseguradora", l.CodiReasseguradora},
            {"CodiDovrel", l.CodiDovrel},
            {"idMED", idMED},
            {"NomReasseguradora", l.NomReasseguradora},
            {"NomDovrel", l.NomDovrel},
            {"ImportMov", i.ImportMov.variant()},
            {"RetencioCed", i.RetencioCed.variant()},
            {"RetencioRea", i.RetencioRea.variant()}};
}

// Rows of one table given as named values, written through the bulk path:
// the first row's names are the columns.
class FilesTaula {
public:
    FilesTaula(Connexio& c, QString taula)
        : c_(c)
        , taula_(std::move(taula))
    {
    }

    // Names are read from the first row only and later values are matched to them by position. All
    // the rows given to one object must therefore list the same names in the same order, as
    // campsMoviment and campsDesglos each do.
    Result<> afegeix(const Camps& camps)
    {
        QVariantList valors;
        for (const auto& camp : camps)
            valors << camp.second;
        if (!ins_) {
            QStringList noms;
            for (const auto& camp : camps)
                noms << QLatin1StringView(camp.first);
            ins_ = std::make_unique<InsercioMassiva>(c_, taula_, noms);
        }
        return ins_->afegeix(valors);
    }

    // To be called after the last afegeix and before the transaction is confirmed, with its result
    // checked like that of any row. If no row was added there is no insert to finish and it
    // succeeds, as happens with the breakdown of a contract without placement lines.
    Result<> buida()
    {
        if (!ins_) return {};
        return ins_->buida();
    }

private:
    Connexio& c_;
    QString taula_;
    // Null until the first row arrives, because its names are needed to create the insert.
    std::unique_ptr<InsercioMassiva> ins_;
};

// The shares of every line of every row, worked out before anything is taken
// or written; an amount that does not fit stops the import there.
Result<QList<ImportsDesglos>> calculaDesglos(const ContextImportacio& ctx, double colocat,
                                             const QList<FilaExcel>& files)
{
    QList<ImportsDesglos> out;
    // The callers check results and catch nothing, so ErrorImport is turned into a Failure here;
    // otherwise it would leave through importa.
    try {
        for (const FilaExcel& f : files)
            out << CalculaDesglos(
                {ctx.Codi, 0, f.ImportCarrecContracte, colocat, ctx.tipus.Corretatge, false},
                ctx.colocacio);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    return out;
}

} // namespace

Result<int> ImportacioMoviments::escriu(const ContextImportacio& ctx, const QList<FilaExcel>& files)
{
    Connexio& c = s_.connexio();
    const Result<QList<ImportsDesglos>> imports = calculaDesglos(ctx, colocat_, files);
    if (!imports) return imports.failure();
    // On SQLite a counter waits for any transaction open on the database:
    // the numbers are taken before the import's own.
    const int n = int(files.size());
    const int linies = int(ctx.colocacio.linies.size());
    const Result<int> primerMEC = NumeroAmbAvisos(BlocComptador(c, comptadors::idMEC, n), avisos_);
    if (!primerMEC) return primerMEC.failure();
    // Without lines the counter is left alone, and the 0 is not handed out because the breakdown
    // loop has nothing to number.
    const Result<int> primerMED =
        linies == 0 ? Result<int>(0)
                    : NumeroAmbAvisos(BlocComptador(c, comptadors::idMED, n * linies), avisos_);
    if (!primerMED) return primerMED.failure();
    // One idMEC for each movement and one idMED for each pair of movement and line: 4 rows and 3
    // lines need 4 and 12.
    BlocNumeros idMEC(*primerMEC, n), idMED(*primerMED, n * linies);

    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    // Read inside the transaction that inserts. For a contract without movements MAX gives null,
    // which toInt makes 0, so numbering starts at 1; after a highest number of 7, three rows
    // become 8, 9 and 10.
    const Result<std::optional<QVariant>> darrer =
        c.cerca("SELECT MAX(NumMoviment) FROM MovimentsEconomics WHERE Codi = ?", {codi_});
    if (!darrer) return darrer.failure();
    const int primerNum = darrer->value_or(QVariant()).toInt() + 1;
    FilesTaula moviments(c, "MovimentsEconomics");
    for (int i = 0; i < n; ++i)
        if (Result<> r = moviments.afegeix(
                campsMoviment(ctx, files[i], {primerNum + i, idMEC.pren()}, s_.rellotge.avui()));
            !r)
            return r.failure();
    if (Result<> r = moviments.buida(); !r) return r.failure();
    // Breakdown rows after every movement: each refers to its movement.
    FilesTaula desglos(c, "MovimentsEconomicsDesglos");
    // Rows outside and lines inside, the same nesting as the shares in imports; the movement
    // number also comes from i, so both loops must follow the order of files.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < linies; ++j)
            if (Result<> r = desglos.afegeix(campsDesglos(ctx, ctx.colocacio.linies[j],
                                                          (*imports)[i * linies + j], primerNum + i,
                                                          idMED.pren()));
                !r)
                return r.failure();
    if (Result<> r = desglos.buida(); !r) return r.failure();
    // Every return between the opening of the transaction and this point leaves it unconfirmed.
    // The count is handed back only once the confirmation has succeeded.
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return n;
}
