#include "CopiaFiles.h"

#include "db/Connexio.h"

#include <QSqlRecord>
#include <algorithm>

namespace {

// The columns of a table as its engine names them; none when it is missing.
QSqlRecord columnes(Connexio& c, const QString& taula)
{
    const QSqlQuery q =
        c.executa("SELECT * FROM " + c.dialecte().NomCampSQL(taula) + " WHERE 1 = 0");
    return q.isActive() ? q.record() : QSqlRecord();
}

// Both engines cap the values of one statement; past a hundred rows a longer
// statement gains nothing.
constexpr int MaxValors = 30000;
constexpr int MaxFiles = 100;

} // namespace

CopiaTaula::CopiaTaula(Connexio& origen, Connexio& desti, QString taula)
    : origen_(origen)
    , desti_(desti)
    , taula_(std::move(taula))
{
    const QSqlRecord font = columnes(origen_, taula_);
    const QSqlRecord existents = columnes(desti_, taula_);
    for (int i = 0; i < existents.count(); ++i) {
        const QString nom = existents.fieldName(i);
        for (int j = 0; j < font.count(); ++j)
            if (font.fieldName(j).compare(nom, Qt::CaseInsensitive) == 0) {
                columnes_ << nom;
                break;
            }
    }
    if (!columnes_.isEmpty())
        filesPerSentencia_ = std::clamp(MaxValors / int(columnes_.size()), 1, MaxFiles);
}

QString CopiaTaula::insercio(int files) const
{
    const Dialecte& d = desti_.dialecte();
    QStringList noms;
    for (const QString& c : columnes_)
        noms << d.NomCampSQL(c);
    const QString fila = '(' + QStringList(columnes_.size(), "?").join(", ") + ')';
    return "INSERT INTO " + d.NomCampSQL(taula_) + " (" + noms.join(", ") + ") VALUES " +
           QStringList(files, fila).join(", ");
}

CopiaTaula::Resultat CopiaTaula::copia(Mode mode, const QString& columna, const QVariant& valor,
                                       const Avanc& avanc)
{
    Resultat r;
    const Dialecte& d = origen_.dialecte();
    QStringList noms;
    for (const QString& c : columnes_)
        noms << d.NomCampSQL(c);
    QString select = "SELECT " + noms.join(", ") + " FROM " + d.NomCampSQL(taula_);
    QVariantList valors;
    if (!columna.isEmpty()) {
        select += " WHERE " + d.NomCampSQL(columna) + " = ?";
        valors << valor;
    }
    if (columnes_.isEmpty()) {
        r.error = "No hay columnas comunes en la tabla " + taula_;
        r.comanda = select;
        return r;
    }
    QSqlQuery font = origen_.executa(select, valors);
    if (!font.isActive()) {
        r.error = origen_.lastError();
        r.comanda = select;
        return r;
    }
    QVariantList lot;
    int files = 0;
    auto buida = [&] {
        const bool ok = files == 0 || escriu(lot, files, mode, r);
        lot.clear();
        files = 0;
        if (avanc) avanc(r.copiades + r.fallides);
        return ok;
    };
    while (font.next()) {
        for (int i = 0; i < columnes_.size(); ++i)
            lot << font.value(i);
        if (++files == filesPerSentencia_ && !buida()) return r;
    }
    buida();
    return r;
}

bool CopiaTaula::escriu(const QVariantList& valors, int files, Mode mode, Resultat& r)
{
    if (mode == Mode::Sencera) {
        const QString sql = insercio(files);
        if (desti_.executaOk(sql, valors)) {
            r.copiades += files;
            return true;
        }
        r.error = desti_.lastError();
        r.comanda = sql;
        return false;
    }
    {
        Transaccio lot(desti_);
        if (lot.ok() && desti_.executaOk(insercio(files), valors) && lot.confirma()) {
            r.copiades += files;
            return true;
        }
    }
    // A set that failed is written again row by row, to keep every row that can be.
    const qsizetype n = columnes_.size();
    for (int i = 0; i < files; ++i)
        escriuFila(valors.mid(i * n, n), r);
    return true;
}

bool CopiaTaula::escriuFila(const QVariantList& valors, Resultat& r)
{
    Transaccio fila(desti_);
    const QString sql = insercio(1);
    if (fila.ok() && desti_.executaOk(sql, valors) && fila.confirma()) {
        ++r.copiades;
        return true;
    }
    if (r.error.isEmpty()) {
        r.error = desti_.lastError();
        r.comanda = sql;
    }
    ++r.fallides;
    return false;
}
