#include "CopiaFiles.h"

#include "db/Connexio.h"
#include "upgrade/FiTransaccio.h"

#include <QSqlRecord>
#include <algorithm>

namespace {

QString consultaColumnes(Connexio& c, const QString& taula)
{
    return "SELECT * FROM " + c.dialecte().NomCampSQL(taula) + " WHERE 1 = 0";
}

// The columns of a table as its engine names them, or why they cannot be read.
Result<QSqlRecord> columnes(Connexio& c, const QString& taula)
{
    const Result<Cursor> cap = c.cursor(consultaColumnes(c, taula));
    if (!cap) return cap.failure();
    return cap->fila().record();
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
    const Result<QSqlRecord> font = columnes(origen_, taula_);
    const Result<QSqlRecord> existents = columnes(desti_, taula_);
    // A table that cannot be read is that failure, told by copia().
    if (!font || !existents) {
        Connexio& c = font ? desti_ : origen_;
        lectura_.error = (font ? existents : font).failure().message();
        lectura_.comanda = consultaColumnes(c, taula_);
        return;
    }
    for (int i = 0; i < existents->count(); ++i) {
        const QString nom = existents->fieldName(i);
        for (int j = 0; j < font->count(); ++j)
            if (font->fieldName(j).compare(nom, Qt::CaseInsensitive) == 0) {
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
    if (!lectura_.error.isEmpty()) return lectura_;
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
    QVariantList lot;
    int files = 0;
    auto buida = [&] {
        const bool ok = files == 0 || escriu(lot, files, mode, r);
        lot.clear();
        files = 0;
        if (avanc) avanc(r.copiades + r.fallides);
        return ok;
    };
    bool aturada = false;
    // The source may be the target's connection: its rows are fetched whole.
    const Result<> llegides = origen_.recorre(select, valors, [&](const QSqlQuery& font) -> Result<> {
        for (int i = 0; i < columnes_.size(); ++i)
            lot << font.value(i);
        if (++files < filesPerSentencia_ || buida()) return {};
        aturada = true; // the write's failure is in r
        return Failure(r.error);
    });
    if (aturada) return r;
    if (!llegides) {
        // Rows that stopped coming are not a table copied whole.
        r.error = llegides.failure().message();
        r.comanda = select;
        return r;
    }
    buida();
    return r;
}

bool CopiaTaula::escriu(const QVariantList& valors, int files, Mode mode, Resultat& r)
{
    if (mode == Mode::Sencera) {
        const QString sql = insercio(files);
        if (const Result<> escrites = desti_.escriu(sql, valors); !escrites) {
            r.error = escrites.failure().message();
            r.comanda = sql;
            return false;
        }
        r.copiades += files;
        return true;
    }
    const QString sql = insercio(files);
    const Result<> escrites = escriuEnTransaccio(sql, valors);
    if (escrites) {
        r.copiades += files;
        return true;
    }
    if (acaba(escrites.failure(), sql, r)) return false;
    // A set that failed is written again row by row, to keep every row that can be.
    const qsizetype n = columnes_.size();
    for (int i = 0; i < files; ++i)
        if (!escriuFila(valors.mid(i * n, n), r) && r.fi) return false;
    return true;
}

bool CopiaTaula::escriuFila(const QVariantList& valors, Resultat& r)
{
    const QString sql = insercio(1);
    const Result<> escrita = escriuEnTransaccio(sql, valors);
    if (escrita) {
        ++r.copiades;
        return true;
    }
    if (acaba(escrita.failure(), sql, r)) return false;
    if (r.error.isEmpty()) {
        r.error = escrita.failure().message();
        r.comanda = sql;
    }
    ++r.fallides;
    return false;
}

// No row after it could be kept: each would stand alone, or fail as well.
bool CopiaTaula::acaba(const Failure& f, const QString& sql, Resultat& r)
{
    if (!AcabaTransaccio(desti_, f)) return false;
    r.error = f.message();
    r.comanda = sql;
    r.fi = f;
    return true;
}

Result<> CopiaTaula::escriuEnTransaccio(const QString& sql, const QVariantList& valors)
{
    Transaccio t(desti_);
    if (!t.ok()) return t.failure();
    if (Result<> escrit = desti_.escriu(sql, valors); !escrit) return escrit;
    return t.confirma();
}
