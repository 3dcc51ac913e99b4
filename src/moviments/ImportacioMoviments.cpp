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

#include <QSqlQuery>

namespace {

// The import's breakdown: lines by percentage, no sub-agents, no history.
const ReglesDesglos Regles{ReglesDesglos::Ordre::PerPercentatge, false, false};

const QStringList ColumnesMoviment{"Codi",
                                   "NumMoviment",
                                   "DataAlta",
                                   "Modificable",
                                   "Cobrat",
                                   "Pagat",
                                   "Liquidat",
                                   "Anulat",
                                   "idMEC",
                                   "VeureDesglos",
                                   "CodiCedent",
                                   "CodiDovrel",
                                   "DataInicial",
                                   "DataFinal",
                                   "ImportTotal",
                                   "SumaAssegurada",
                                   "FormaPagament",
                                   "ImportCarrecContracte",
                                   "Referencia",
                                   "ConcepteCostos",
                                   "Observacions",
                                   "CanviSigne",
                                   "TipusComunicacio",
                                   "Tipus",
                                   "Concepte",
                                   "Corretatge",
                                   "EsLiquida",
                                   "TipusBorder",
                                   "TipusAcumulacio",
                                   "CalFerSuplements",
                                   "SumaAsseguradaSuma",
                                   "ImportTotalSuma",
                                   "TipusLiquidacio",
                                   "DuplicatEn"};

// The bordereau and settled amounts start at the columns' default, 0.
const QStringList ColumnesDesglos{
    "Codi",      "NumMoviment", "CodiReasseguradora", "CodiDovrel", "idMED", "NomReasseguradora",
    "NomDovrel", "ImportMov",   "RetencioCed",        "RetencioRea"};

QVariant marca(bool b)
{
    return b ? 1 : 0;
}

QVariant dataOpcional(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant textOpcional(const std::optional<QString>& t)
{
    return t ? QVariant(*t) : QVariant();
}

// The type whose code has the definition's number as its numeric value ("1"
// or "01" for 1): the code is text, the definition keeps a number.
Result<std::optional<TipusMoviment>> tipusPerNumero(Connexio& c, int numero)
{
    RowSet rs(c, "SELECT * FROM TipusMovimentsEconomics ORDER BY CodiTipus");
    if (!rs.obre()) return rs.failure();
    for (bool fila = rs.moveFirst(); fila && !rs.eof(); fila = rs.moveNext()) {
        bool esNumero = false;
        const int codi = rs.valor("CodiTipus").toString().trimmed().toInt(&esNumero);
        if (esNumero && codi == numero) return std::optional<TipusMoviment>(TipusDeFila(rs));
    }
    return std::optional<TipusMoviment>();
}

} // namespace

struct ImportacioMoviments::Context {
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
    Result<Context> ctx = prepara(d);
    if (!ctx) return ctx.failure();
    QString error;
    const std::unique_ptr<SheetRowCursor> full = openActiveSheet(fitxer, &error);
    if (!full) return Failure(error);
    const Result<QList<FilaExcel>> files = LlegeixFilesExcel(*full, d);
    if (!files) return files.failure();
    if (files->isEmpty()) return 0;
    return escriu(*ctx, *files);
}

// What every movement of the import shares, read before the worksheet.
Result<ImportacioMoviments::Context> ImportacioMoviments::prepara(const DefinicioExcel& d)
{
    if (const QString error = ErrorDefinicio(d); !error.isEmpty()) return Failure(error);
    Connexio& c = s_.connexio();
    Context ctx;
    ctx.d = d;
    const Result<std::optional<TipusMoviment>> tipus = tipusPerNumero(c, d.TipusMoviment);
    if (!tipus) return tipus.failure();
    if (!tipus->has_value()) return Failure(MissatgeTipusIncorrecte());
    ctx.tipus = **tipus;
    QSqlQuery q = c.executa("SELECT CodiCedent, CodiDovrel FROM CapcaComu WHERE Codi = ?", {codi_});
    if (!q.isActive()) return c.lastFailure();
    if (!q.next()) return Failure(QStringLiteral("No existe el contrato %1").arg(codi_));
    ctx.CodiCedent = q.value(0);
    ctx.CodiDovrel = q.value(1).isNull() ? QVariant(QStringLiteral("")) : q.value(1);
    Result<ColocacioDesglos> colocacio = LlegeixColocacio(c, codi_, Regles);
    if (!colocacio) return colocacio.failure();
    // Every share divides by the placed percentage.
    if (!colocacio->linies.isEmpty() && colocat_ == 0)
        return Failure(GravacioMoviment::MissatgeSenseColocat());
    ctx.colocacio = std::move(colocacio.value());
    return ctx;
}

namespace {

QVariantList filaMoviment(const FilaExcel& f, const QVariantList& comuns, const TipusMoviment& t)
{
    // A negative total turns the direction of the money round; a payment
    // control then has nothing to wait for.
    const bool negatiu = f.ImportTotal < Import();
    QVariantList fila = comuns;
    fila << dataOpcional(f.DataInicial) << dataOpcional(f.DataFinal)
         << f.ImportTotal.abs().variant() << f.SumaAssegurada.variant() << f.FormaPagament
         << f.ImportCarrecContracte.variant() << f.Referencia << textOpcional(f.ConcepteCostos)
         << textOpcional(f.Observacions) << marca(negatiu ? !t.CanviSigne : t.CanviSigne)
         << (negatiu && t.TipusComunicacio == "P" ? QStringLiteral("N") : t.TipusComunicacio);
    return fila;
}

} // namespace

Result<int> ImportacioMoviments::escriu(const Context& ctx, const QList<FilaExcel>& files)
{
    Connexio& c = s_.connexio();
    const QList<LiniaDesglos>& linies = ctx.colocacio.linies;
    const int n = int(files.size());
    // The shares first: an amount that does not fit stops the import before
    // any number is taken.
    QList<ImportsDesglos> imports;
    try {
        for (const FilaExcel& f : files)
            for (const LiniaDesglos& l : linies)
                imports << CalculaDesglos(
                    {codi_, 0, f.ImportCarrecContracte, colocat_, ctx.tipus.Corretatge, false}, l,
                    ctx.colocacio);
    } catch (const ErrorImport& e) {
        return Failure(QString::fromUtf8(e.what()));
    }
    // On SQLite a counter waits for any transaction open on the database:
    // the numbers are taken before the import's own.
    const int primerMEC = BlocComptador(c, s_.dialegs, comptadors::idMEC, n);
    if (primerMEC < 0) return Failure();
    const int primerMED =
        imports.isEmpty() ? 0
                          : BlocComptador(c, s_.dialegs, comptadors::idMED, int(imports.size()));
    if (primerMED < 0) return Failure();
    BlocNumeros idMEC(primerMEC, n), idMED(primerMED, int(imports.size()));

    Transaccio tx(c);
    if (!tx.ok()) return c.lastFailure();
    const QVariant darrer =
        c.valor("SELECT MAX(NumMoviment) FROM MovimentsEconomics WHERE Codi = ?", {codi_});
    if (!c.lastFailure().text().isEmpty()) return c.lastFailure();
    const int primerNum = darrer.toInt() + 1;

    const TipusMoviment& t = ctx.tipus;
    const DefinicioExcel& d = ctx.d;
    InsercioMassiva moviments(c, "MovimentsEconomics", ColumnesMoviment);
    for (int i = 0; i < n; ++i) {
        const QVariantList comuns{
            codi_, primerNum + i,  s_.rellotge.avui(), 1, 0, 0, 0, 0, idMEC.pren(),
            1,     ctx.CodiCedent, ctx.CodiDovrel};
        QVariantList fila = filaMoviment(files[i], comuns, t);
        fila << t.CodiTipus << t.Descripcio << marca(t.Corretatge) << marca(t.EsLiquida)
             << t.TipusBorder << t.TipusAcumulacio << marca(d.CalFerSuplements)
             << marca(d.SumaAsseguradaSuma) << marca(d.ImportTotalSuma) << d.TipusLiquidacio << 0;
        if (!moviments.afegeix(fila)) return Failure(moviments.error());
    }
    if (!moviments.buida()) return Failure(moviments.error());

    // Breakdown rows after every movement: each refers to its movement.
    InsercioMassiva desglos(c, "MovimentsEconomicsDesglos", ColumnesDesglos);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < linies.size(); ++j) {
            const LiniaDesglos& l = linies[j];
            const ImportsDesglos& imp = imports[i * linies.size() + j];
            QVariantList fila{codi_,        primerNum + i,       l.CodiReasseguradora, l.CodiDovrel,
                              idMED.pren(), l.NomReasseguradora, l.NomDovrel};
            fila << imp.ImportMov.variant() << imp.RetencioCed.variant()
                 << imp.RetencioRea.variant();
            if (!desglos.afegeix(fila)) return Failure(desglos.error());
        }
    if (!desglos.buida() || !tx.confirma())
        return desglos.error().isEmpty() ? c.lastFailure() : Failure(desglos.error());
    return n;
}
