#include "CopiaSeguretat.h"

#include "db/Connexio.h"
#include "db/Esquema.h"
#include "db/InsercioMassiva.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <sqlite3.h>
#include <sys/file.h>

namespace {

const QString EnUs = QStringLiteral(
    "Otro usuario está utilizando la base de datos en la que se copiará la información");
const QString NoObre = QStringLiteral("Error abriendo la base de datos especificada");
constexpr qint64 FilesPerAvis = 5000;

void treuFitxerSQLite(const QString& cami)
{
    for (const char* sufix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(cami + sufix);
}

// Whether another holds the file's lock, as a copy holds its own.
bool bloquejat(const QString& cami)
{
    QFile f(cami);
    return f.open(QIODevice::ReadOnly) && flock(f.handle(), LOCK_EX | LOCK_NB) != 0 &&
           errno == EWOULDBLOCK;
}

// A copy still being made holds its own lock on its file from the moment it
// makes it (and, while it writes, SQLite's); the program killed or the
// machine stopped, none is left.
bool enUs(const QString& cami)
{
    if (bloquejat(cami)) return true;
    sqlite3* h = nullptr;
    const int obert =
        sqlite3_open_v2(QFile::encodeName(cami).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const int rc =
        obert == SQLITE_OK ? sqlite3_exec(h, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) : obert;
    if (rc == SQLITE_OK) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// The temporary files (".name.XXXXXX", as below) of copies to `desti` that
// were cut off half-way: the program killed, the machine stopped. A copy
// still being made is locked, and is left alone.
void treuRestes(const QFileInfo& desti)
{
    const QString prefix = '.' + desti.fileName() + '.';
    for (const QFileInfo& f : desti.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!f.fileName().startsWith(prefix) || f.fileName().size() != prefix.size() + 6 ||
            enUs(f.filePath()))
            continue;
        treuFitxerSQLite(f.filePath());
    }
}

// The copy under construction: removed, with whatever journal SQLite left
// beside it, unless it was completed.
class FitxerProvisional {
public:
    explicit FitxerProvisional(QString cami)
        : cami_(std::move(cami))
    {
    }
    ~FitxerProvisional()
    {
        if (!conservat_) treuFitxerSQLite(cami_);
    }
    const QString& cami() const { return cami_; }
    void conserva() { conservat_ = true; }

private:
    QString cami_;
    bool conservat_ = false;
};

// The tables of one database, with their rows, into the SQLite target.
class Copia {
public:
    Copia(Connexio& origen, Connexio& desti, const AvancCopia& avanc)
        : origen_(origen)
        , desti_(desti)
        , avanc_(avanc)
    {
    }

    Result<> executa();

private:
    bool obreFont();
    void tancaFont();
    bool ajustaTaula(const QString& taula, const QSqlRecord& columnes);
    bool copiaTaula(const QString& taula);
    bool copiaPerFiles(const QString& taula, const QStringList& noms);
    bool executaDesti(const QString& sql, const QVariantList& valors = {});
    bool falla(const QString& missatge)
    {
        error_ = Failure(missatge);
        return false;
    }

    Connexio& origen_;
    Connexio& desti_;
    const AvancCopia& avanc_;
    // A SQLite source is attached to the target and copied by SQL alone;
    // another engine's rows are read on a connection of their own.
    const bool adjunta_ = origen_.motor() == Motor::SQLite;
    std::unique_ptr<Connexio> lector_;
    qint64 files_ = 0;
    Failure error_;
};

Result<> Copia::executa()
{
    QStringList taules, indexs;
    for (const QString& sql : Esquema::programa().ddl(Motor::SQLite))
        (sql.startsWith("CREATE TABLE", Qt::CaseInsensitive) ? taules : indexs) << sql;
    // The target is a new file: no journal is needed to undo it, and the rows
    // of a consistent source need no checking of their references. A deferred
    // transaction takes no lock on the attached source.
    bool ok = executaDesti("PRAGMA journal_mode=OFF") && executaDesti("PRAGMA foreign_keys=OFF") &&
              obreFont() && executaDesti("BEGIN");
    for (const QString& sql : taules)
        ok = ok && executaDesti(sql);
    for (const QString& taula : origen_.taules())
        ok = ok && (taula.startsWith("sqlite_") || copiaTaula(taula));
    for (const QString& sql : indexs)
        ok = ok && executaDesti(sql);
    ok = ok && executaDesti("COMMIT");
    if (!ok) (void)desti_.escriu("ROLLBACK"); // the failure that stopped it is told
    tancaFont();
    if (!ok) return error_;
    return {};
}

// Every table is read as it stood when the copy began.
bool Copia::obreFont()
{
    if (adjunta_) return executaDesti("ATTACH DATABASE ? AS font", {origen_.parametres().fitxer});
    auto lector = origen_.clona();
    if (!lector) return falla("Error leyendo la base de datos\r\n" + lector.failure().message());
    lector_ = std::move(lector.value());
    const Result<> llegint = lector_->escriu("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    return llegint || falla("Error leyendo la base de datos\r\n" + llegint.failure().message());
}

// The copy has ended by now, kept or failed, and both connections close
// after it: a source left attached or open changes neither outcome.
void Copia::tancaFont()
{
    if (adjunta_)
        (void)desti_.escriu("DETACH DATABASE font");
    else if (lector_)
        (void)lector_->escriu("ROLLBACK");
}

bool Copia::executaDesti(const QString& sql, const QVariantList& valors)
{
    const Result<> fet = desti_.escriu(sql, valors);
    return fet || falla(NoObre + "\r\n" + fet.failure().message());
}

// A table or a column the program does not know is kept, untyped.
bool Copia::ajustaTaula(const QString& taula, const QSqlRecord& columnes)
{
    const Dialecte& d = desti_.dialecte();
    // The target's own table, not the attached source's of the same name.
    const QSqlRecord existents = desti_.db().record("main." + taula);
    QStringList noves;
    for (int i = 0; i < columnes.count(); ++i)
        if (existents.indexOf(columnes.fieldName(i)) < 0)
            noves << d.NomCampSQL(columnes.fieldName(i));
    if (existents.isEmpty())
        return executaDesti("CREATE TABLE " + d.NomCampSQL(taula) + " (" + noves.join(", ") + ")");
    for (const QString& columna : noves)
        if (!executaDesti("ALTER TABLE " + d.NomCampSQL(taula) + " ADD COLUMN " + columna))
            return false;
    return true;
}

bool Copia::copiaTaula(const QString& taula)
{
    const QSqlRecord columnes = origen_.db().record(taula);
    if (!ajustaTaula(taula, columnes)) return false;
    QStringList noms;
    for (int i = 0; i < columnes.count(); ++i)
        noms << desti_.dialecte().NomCampSQL(columnes.fieldName(i));
    const QString nom = desti_.dialecte().NomCampSQL(taula);
    if (!adjunta_) return copiaPerFiles(taula, noms);
    const QString llista = noms.join(", ");
    const Result<qsizetype> copiades = desti_.escriuFiles(
        "INSERT INTO main." + nom + " (" + llista + ") SELECT " + llista + " FROM font." + nom);
    if (!copiades)
        return falla("Error copiando la tabla " + taula + "\r\n" + copiades.failure().message());
    files_ += *copiades;
    if (avanc_) avanc_(files_);
    return true;
}

bool Copia::copiaPerFiles(const QString& taula, const QStringList& noms)
{
    InsercioMassiva insercio(desti_, desti_.dialecte().NomCampSQL(taula), noms);
    QVariantList fila;
    const Result<> copiades = lector_->recorreEnFlux(
        "SELECT * FROM " + lector_->dialecte().NomCampSQL(taula), {},
        [&](const QSqlQuery& font) -> Result<> {
            fila.clear();
            for (int i = 0; i < noms.size(); ++i)
                fila << font.value(i);
            if (Result<> escrita = insercio.afegeix(fila); !escrita) return escrita;
            if (++files_ % FilesPerAvis == 0 && avanc_) avanc_(files_);
            return {};
        });
    const Result<> escrites = copiades ? insercio.buida() : copiades;
    return escrites || falla("Error copiando la tabla " + taula + "\r\n" + escrites.failure().text());
}

bool mateixFitxer(const Connexio& origen, const QString& desti)
{
    const QString actual = QFileInfo(origen.parametres().fitxer).canonicalFilePath();
    return origen.motor() == Motor::SQLite && !actual.isEmpty() &&
           QFileInfo(desti).canonicalFilePath() == actual;
}

// The busy pointer while it lives.
class PunterOcupat {
public:
    PunterOcupat()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~PunterOcupat()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
    PunterOcupat(const PunterOcupat&) = delete;
    PunterOcupat& operator=(const PunterOcupat&) = delete;
};

} // namespace

Result<> CopiaBaseDades(Connexio& origen, const QString& desti, const AvancCopia& avanc)
{
    // Replacing the working file under its own open connection would lose it.
    if (mateixFitxer(origen, desti)) return Failure(EnUs);
    const QFileInfo info(desti);
    treuRestes(info);
    // Held open, and locked, until the copy is in place: another copy to the
    // same target leaves it alone.
    QTemporaryFile nou(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
    nou.setAutoRemove(false);
    if (!nou.open()) return Failure(NoObre + "\r\n" + nou.errorString());
    FitxerProvisional provisional(nou.fileName());
    if (flock(nou.handle(), LOCK_EX) != 0) return Failure(NoObre + "\r\n" + qt_error_string());
    {
        ParametresConnexio p;
        p.fitxer = provisional.cami();
        auto copia = Connexio::obre(p);
        if (!copia) return Failure(NoObre + "\r\n" + copia.failure().message());
        if (Result<> r = Copia(origen, *copia.value(), avanc).executa(); !r) return r;
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(provisional.cami()).toStdString(),
                            QFile::encodeName(desti).toStdString(), ec);
    if (ec) return Failure(EnUs);
    provisional.conserva();
    return {};
}

Result<> CopiaSeguretatMDB(Connexio& origen, const QString& desti)
{
    PunterOcupat ocupat;
    return CopiaBaseDades(origen, desti, [](qint64) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}
