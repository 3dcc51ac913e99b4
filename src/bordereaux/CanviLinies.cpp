#include "bordereaux/CanviLinies.h"

#include "bordereaux/RecollidaLinies.h"
#include "db/Connexio.h"
#include "db/InsercioMassiva.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace {

// "CodiBanc = ? AND NumApunt = ?", the header's lines: the names are the
// program's own, the values bound in the same order.
QString condicioCapcalera(const TaulaLinies& t)
{
    QStringList parts;
    for (const QString& camp : t.clau)
        parts << camp + " = ?";
    return parts.join(QStringLiteral(" AND "));
}

// "CodiBanc = ? AND NumApunt = ? AND idMED = ?", one of them.
QString condicioLinia(const TaulaLinies& t)
{
    return condicioCapcalera(t) + QStringLiteral(" AND idMED = ?");
}

QVariantList valorsLinia(const LiniesCapcalera& l, const QVariant& idMED)
{
    return QVariantList(l.clau) << idMED;
}

// The header's own check, inside the change's transaction.
Result<> capcaleraOberta(Connexio& c, const LiniesCapcalera& l)
{
    if (!l.taula->oberta) return {};
    return l.taula->oberta(c, l.clau);
}

} // namespace

Result<> SotaPunt(Connexio& c, const std::function<Result<>()>& feina)
{
    Transaccio punt(c);
    if (!punt.ok()) return punt.failure();
    if (Result<> r = feina(); !r) return r;
    return punt.confirma();
}

Failure DescartaEdicio(RowSet& rs)
{
    const Failure why = rs.failure();
    rs.cancelBatch();
    return why;
}

const RebutEditable* TaulaLinies::rebut(int columna) const
{
    for (const RebutEditable& r : rebuts)
        if (r.columna == columna) return &r;
    return nullptr;
}

const TaxaEditable* TaulaLinies::taxa(int columna) const
{
    for (const TaxaEditable& t : taxes)
        if (t.columna == columna) return &t;
    return nullptr;
}

const TaulaLinies& TaulaBorders()
{
    static const TaulaLinies t{
        "BordersMoviments",
        {"idBorder"},
        {{16, "Nuevo Importe Bordereau", "ImportBorder", "IBPendent", "IBDiferencia"},
         {20, "Nueva comisión de la cedente", "RetencioCedent", "RCPendent", "RCDiferencia"},
         {32, "Nueva comisión a la reaseguradora", "RetencioReasseguradora", "RRPendent",
          "RRDiferencia"}}};
    return t;
}

Result<> CanviaLinia(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const std::function<Result<>(RowSet&)>& canvia)
{
    const TaulaLinies& t = *linies.taula;
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> oberta = capcaleraOberta(c, linies); !oberta) return oberta;
    RowSet linia(c, "SELECT * FROM " + t.taula + " WHERE " + condicioLinia(t),
                 valorsLinia(linies, idMED));
    if (!linia.obre()) return linia.failure();
    if (!linia.teFila()) return Failure(RowSet::errorConflicte());
    // A difference beyond what an amount holds refuses the change, unsaved.
    if (Result<> canviada = CalculaImport([&] { return canvia(linia); }); !canviada)
        return canviada;
    if (Result<> desada = GravaAmbHistoric(s, linia, t.taula, true); !desada) return desada;
    return tx.confirma();
}

namespace {

// Lines a statement of the bulk verification writes: few statements, and
// few bound values in each.
constexpr int LiniesPerSentencia = 200;

Result<> verifica(RowSet& linia)
{
    return linia.setValors({{"Verificat", 1}});
}

// Verificat set to 1 on the lines that the engine still holds with `abans`
// in it, a batch a statement; fails when any of them is gone or was changed
// meanwhile (fewer rows written than lines named).
Result<> escriuVerificades(Connexio& c, const LiniesCapcalera& linies, const QVariant& abans,
                           const QVariantList& idMEDs)
{
    const TaulaLinies& t = *linies.taula;
    const QString sql = "UPDATE " + t.taula + " SET Verificat = 1 WHERE " + condicioCapcalera(t) +
                        " AND " + c.dialecte().IgualNull("Verificat") + " AND idMED IN (";
    for (qsizetype i = 0; i < idMEDs.size(); i += LiniesPerSentencia) {
        const QVariantList tros = idMEDs.mid(i, LiniesPerSentencia);
        const Result<qsizetype> escrites =
            c.escriuFiles(sql + QStringList(tros.size(), "?").join(", ") + ')',
                          linies.clau + QVariantList{abans} + tros);
        if (!escrites) return escrites.failure();
        if (*escrites != tros.size()) return Failure(RowSet::errorConflicte());
    }
    return {};
}

// Where each line of the row set stands, by its idMED.
QHash<qlonglong, int> posicionsPerLinia(const RowSet& linies)
{
    const int camp = linies.indexCamp(QStringLiteral("idMED"));
    QHash<qlonglong, int> posicions;
    for (int i = 0; i < linies.recordCount(); ++i)
        posicions.insert(linies.valorA(i, camp).toLongLong(), i);
    return posicions;
}

// Lines to write, grouped by the value they are changed from (Null apart).
using PerValor = QList<QPair<QVariant, QVariantList>>;

void afegeixAlGrup(PerValor& grups, const QVariant& abans, const QVariant& idMED)
{
    auto grup = std::find_if(grups.begin(), grups.end(), [&](const auto& g) {
        return g.first.isNull() == abans.isNull() && (abans.isNull() || g.first == abans);
    });
    if (grup == grups.end()) grup = grups.insert(grups.end(), {abans, {}});
    grup->second << idMED;
}

// The lines verified from one read of the header's lines: the lines written
// by a few statements, grouped by the value they are changed from, their
// history in batches. A line gone, changed meanwhile or refused fails the
// whole.
Result<int> verificaTotes(Sessio& s, const LiniesCapcalera& linies, const QVariantList& idMEDs)
{
    const TaulaLinies& t = *linies.taula;
    Connexio& c = s.connexio();
    RowSet totes(c, "SELECT * FROM " + t.taula + " WHERE " + condicioCapcalera(t), linies.clau);
    if (!totes.obre()) return totes.failure();
    const QHash<qlonglong, int> posicions = posicionsPerLinia(totes);
    const TaulaHistoric* auditada = TaulaAuditada(s.TaulesHistoric, t.taula);
    std::optional<InsercioMassiva> historic;
    if (auditada) historic.emplace(c, "HistoricModificacions", ColumnesHistoricModificacions());
    PerValor perValor;
    for (const QVariant& idMED : idMEDs) {
        const auto p = posicions.constFind(idMED.toLongLong());
        if (p == posicions.cend() || !totes.setPosicio(*p))
            return Failure(RowSet::errorConflicte());
        if (Result<> posat = verifica(totes); !posat) return posat.failure();
        if (!totes.canviat("Verificat")) continue; // verified already: nothing to write
        if (auditada) {
            const Result<QList<QVariantList>> files = FilesHistoricCanvi(s, *auditada, totes);
            if (!files) return files.failure();
            for (const QVariantList& f : *files)
                if (Result<> afegida = historic->afegeix(f); !afegida) return afegida.failure();
        }
        afegeixAlGrup(perValor, totes.valorOriginal("Verificat"), idMED);
        totes.cancelUpdate(); // the row set only reads: the statements below write
    }
    for (const auto& [abans, grup] : std::as_const(perValor))
        if (Result<> escrites = escriuVerificades(c, linies, abans, grup); !escrites)
            return escrites.failure();
    if (historic)
        if (Result<> escrit = historic->buida(); !escrit) return escrit.failure();
    return int(idMEDs.size());
}

} // namespace

Result<QList<LiniaFallida>> VerificaLinies(Sessio& s, const LiniesCapcalera& linies,
                                           const QVariantList& idMEDs)
{
    Connexio& c = s.connexio();
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> oberta = capcaleraOberta(c, linies); !oberta) return oberta.failure();
    const Result<RecollidaFeta> fetes = DesaLinies(
        c, [&] { return verificaTotes(s, linies, idMEDs); },
        [&]() -> Result<RecollidaFeta> {
            RecollidaFeta una;
            for (const QVariant& idMED : idMEDs) {
                const Result<> desada =
                    SotaPunt(c, [&] { return CanviaLinia(s, linies, idMED, verifica); });
                if (!desada) una.fallides.append({idMED, desada.failure()});
            }
            return una;
        });
    if (!fetes) return fetes.failure();
    if (Result<> confirmada = tx.confirma(); !confirmada) return confirmada.failure();
    return fetes.value().fallides;
}

Result<> CanviaTaxa(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                    const TaxaEditable& taxa, double valor)
{
    return CanviaLinia(s, linies, idMED, [&taxa, valor](RowSet& l) -> Result<> {
        const Result<Import> base = LlegeixImport(l.valor(taxa.base));
        if (!base) return base.failure();
        const Import import = base->perPercentatge(valor, Arrodoniment::Centim);
        return l.setValors({{taxa.camp, valor}, {taxa.import, import.variant()}});
    });
}

Result<> CanviaRebut(Sessio& s, const LiniesCapcalera& linies, const QVariant& idMED,
                     const RebutEditable& rebut, Import valor)
{
    return CanviaLinia(s, linies, idMED, [&rebut, valor](RowSet& l) -> Result<> {
        const Result<Import> pendent = LlegeixImport(l.valor(rebut.pendent));
        if (!pendent) return pendent.failure();
        const Import diferencia = valor - *pendent;
        return l.setValors({{rebut.camp, valor.variant()}, {rebut.diferencia, diferencia.variant()}});
    });
}

Result<> EsborraLinies(Connexio& c, const LiniesCapcalera& linies, const QVariantList& idMEDs)
{
    const TaulaLinies& t = *linies.taula;
    const QString esborra = "DELETE FROM " + t.taula + " WHERE " + condicioLinia(t);
    Transaccio tx(c);
    if (!tx.ok()) return tx.failure();
    if (Result<> oberta = capcaleraOberta(c, linies); !oberta) return oberta;
    for (const QVariant& idMED : idMEDs)
        if (Result<> esborrada = c.escriu(esborra, valorsLinia(linies, idMED)); !esborrada)
            return esborrada;
    return tx.confirma();
}
