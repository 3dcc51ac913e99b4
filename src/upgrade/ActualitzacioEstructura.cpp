/*
 * Runs the structure phase of an upgrade as one transaction on the live database.
 * ActualitzaEstructura() loads both structures into a Fase2, picks the steps of the live engine
 * and has Fase run them in order. Fase2 is the state they share: it runs statements in savepoints,
 * gathers the refused changes and keeps in `fi` the failure that ended the transaction. Once `fi`
 * is set its statements are no longer run, the steps stop and the outer transaction is left
 * unconfirmed.
 */
#include "ActualitzacioEstructura.h"

#include "db/Connexio.h"
#include "upgrade/CopiaFiles.h"
#include "upgrade/Fase2.h"
#include "upgrade/FiTransaccio.h"
#include "upgrade/LogActualitzacio.h"

namespace {

// Indexed by the step number less one, so the order here must follow the numbers that
// Fase::executa() passes: step 3 logs the third text.
const char* const LiniesPas[] = {
    "Inici fase 2 - Pas 1 - Eliminar Foreign Keys", "Inici fase 2 - Pas 2 - Eliminar Index",
    "Inici fase 2 - Pas 3 - Copiar Taules",         "Inici fase 2 - Pas 4 - Crear Primary Keys",
    "Inici fase 2 - Pas 5 - Crear Index Únics",     "Inici fase 2 - Pas 6 - Crear Foreign Keys",
    "Inici fase 2 - Pas 7 - Crear Resta Index",
};

// SQLite checks no references while tables are rebuilt, and only outside a
// transaction can that be switched; the check comes back whatever happens.
class SenseReferencies {
public:
    explicit SenseReferencies(Connexio& c)
        : c_(c.motor() == Motor::SQLite ? &c : nullptr)
    {
        // A pragma that sets a flag of the connection reads no file: SQLite
        // refuses it only for a connection that is gone, where the rebuild
        // that follows fails and is told.
        if (c_) (void)c_->escriu("PRAGMA foreign_keys=OFF");
    }
    ~SenseReferencies()
    {
        if (c_) (void)c_->escriu("PRAGMA foreign_keys=ON");
    }

private:
    // Null when the engine is not SQLite; constructor and destructor then do nothing.
    Connexio* c_;
};

// Holds the order of the steps and the walk over the tables; what is done to a table is left to
// the engine's PassosMotor.
class Fase {
public:
    Fase(Fase2& f, PassosMotor& m)
        : f_(f)
        , m_(m)
    {
    }
    Result<> executa();

private:
    using PerTaula = void (PassosMotor::*)(const TaulaEstructura&);
    void comenca(int pas, int taules);
    Result<> perTaulaViva(int pas, bool nomesPlantilla, PerTaula accio);
    Result<> perTaulaPlantilla(int pas, PerTaula accio);
    Result<> copiaTaules();

    Fase2& f_;
    PassosMotor& m_;
    int taula_ = 0;
};

// Opens a step, counted from 1. The table counter goes back to 0 because the steps share it.
void Fase::comenca(int pas, int taules)
{
    f_.log.escriu(LiniesPas[pas - 1]);
    f_.avanc.pas(pas);
    f_.avanc.taules(taules);
    taula_ = 0;
}

// Each step stops at a failure that ends the phase.
Result<> Fase::perTaulaViva(int pas, bool nomesPlantilla, PerTaula accio)
{
    comenca(pas, int(f_.actual.taules.size()));
    for (const TaulaEstructura& t : f_.actual.taules) {
        // The actions return nothing, so a failure that ended the transaction in the table before
        // is seen only here, through `fi`.
        if (f_.fi) break;
        f_.avanc.taula(++taula_, t.nom());
        // Step 1 visits live tables unknown to the template too, since their foreign keys may
        // refer to one of its tables. Step 2 passes over them, though they still count in the
        // progress.
        if (!nomesPlantilla || f_.plantilla.taula(t.nom())) (m_.*accio)(t);
    }
    return f_.estat();
}

Result<> Fase::perTaulaPlantilla(int pas, PerTaula accio)
{
    comenca(pas, int(f_.plantilla.taules.size()));
    for (const TaulaEstructura& t : f_.plantilla.taules) {
        if (f_.fi) break;
        f_.avanc.taula(++taula_, t.nom());
        (m_.*accio)(t);
    }
    return f_.estat();
}

Result<> Fase::copiaTaules()
{
    comenca(3, int(f_.plantilla.taules.size()));
    for (const TaulaEstructura& t : f_.plantilla.taules) {
        f_.avanc.taula(++taula_, t.nom());
        f_.avanc.columnes(0);
        f_.avanc.files(0);
        const TaulaEstructura* viva = f_.actual.taula(t.nom());
        // Unlike the actions of the other steps, these two return a result of their own, so a
        // failure here ends the phase even when `fi` is not set.
        if (Result<> feta = viva ? m_.alinea(t, *viva) : m_.creaTaula(t); !feta) return feta;
        if (f_.fi) return *f_.fi;
    }
    return {};
}

Result<> Fase::executa()
{
    // The order matters. Foreign keys lean on the primary or unique key they refer to, so they are
    // taken off first and built only after steps 4 and 5 have made those keys again. Tables are
    // aligned in between, free of both, and a step that fails skips the rest.
    Result<> fet = perTaulaViva(1, false, &PassosMotor::treuForanes);
    if (fet) fet = perTaulaViva(2, true, &PassosMotor::treuIndexs);
    if (fet) fet = copiaTaules();
    if (fet) fet = perTaulaPlantilla(4, &PassosMotor::creaClau);
    if (fet) fet = perTaulaPlantilla(5, &PassosMotor::creaUnics);
    if (fet) fet = perTaulaPlantilla(6, &PassosMotor::creaForanes);
    if (fet) {
        // Runs once, after the last table of step 6, and returns nothing: estat() tells whether it
        // ended the phase.
        m_.acabaForanes();
        fet = f_.estat();
    }
    if (fet) fet = perTaulaPlantilla(7, &PassosMotor::creaIndexs);
    return fet;
}

} // namespace

QString ResultatEstructura::textCanvis() const
{
    QString out = canvis;
    if (!clausFallides.isEmpty())
        out += "Claves e índices que no se han podido crear:\n" + clausFallides.join('\n') + '\n';
    return out.isEmpty() ? "NINGUNO" : out;
}

Fase2::Fase2(Connexio& viva, Connexio& filesPlantilla, LogActualitzacio& log,
             AvancEstructura& avanc)
    : viva(viva)
    , filesPlantilla(filesPlantilla)
    , log(log)
    , avanc(avanc)
{
}

// A savepoint asked for once SQLite has ended the transaction would begin
// another: nothing runs after the phase has ended.
bool Fase2::executa(const QString& sql)
{
    if (fi) return false;
    Transaccio t(viva);
    Result<> fet = t.ok() ? viva.escriu(sql) : Result<>(t.failure());
    if (fet) fet = t.confirma();
    if (fet) return true;
    // Kept so that a caller given only false can still quote the reason through refus(), as
    // creaIOmple() does.
    refus_ = fet.failure();
    log.error(fet.failure().message(), sql);
    atura(fet.failure());
    return false;
}

bool Fase2::executaTots(const QStringList& sql)
{
    if (fi) return false;
    // Wraps the savepoints that executa() opens for the single statements. If the third of five
    // fails, the early return leaves this one unconfirmed and the first two are undone as well.
    Transaccio tot(viva);
    if (!tot.ok()) {
        log.error(tot.failure().message(), "SAVEPOINT");
        atura(tot.failure());
        return false;
    }
    for (const QString& s : sql)
        if (!executa(s)) return false;
    const Result<> fet = tot.confirma();
    if (!fet) {
        refus_ = fet.failure();
        log.error(fet.failure().message(), "RELEASE SAVEPOINT");
        atura(fet.failure());
    }
    return fet.ok();
}

// A failed query would leave PostgreSQL's transaction unusable: it is undone
// to a savepoint of its own.
Result<std::optional<QVariant>> Fase2::cerca(const QString& sql, const QVariantList& valors)
{
    if (fi) return *fi;
    Transaccio t(viva);
    Result<std::optional<QVariant>> fila = viva.cerca(sql, valors);
    if (fila)
        if (Result<> fet = t.confirma(); !fet) fila = fet.failure();
    if (!fila) {
        log.error(fila.failure().message(), sql);
        atura(fila.failure());
    }
    return fila;
}

// Keeps the first failure that AcabaTransaccio() finds to have ended the transaction. After any
// other failure `fi` stays empty and the phase goes on.
void Fase2::atura(const Failure& f)
{
    if (!fi && AcabaTransaccio(viva, f)) fi = f;
}

// A paragraph that closes with an empty line keeps it after its reason.
void Fase2::pendent(const QString& paragraf, const QString& motiu)
{
    if (fi) return;
    // With the reason "r", a paragraph "X" closed by an empty line becomes "X", "Motivo: r" and
    // then the empty line.
    const bool tancat = paragraf.endsWith("\n\n");
    resultat.canvis +=
        (tancat ? paragraf.chopped(1) : paragraf) + LiniaMotiu(motiu) + (tancat ? "\n" : "");
    resultat.CanvisPendents = true;
}

void Fase2::clauFallida(const QString& nom, const QString& motiu)
{
    // The reason's line break is cut because textCanvis() puts one between entries and one at the
    // end.
    if (!fi) resultat.clausFallides << nom + '\n' + LiniaMotiu(motiu).chopped(1);
}

void Fase2::campRefusat(const QString& taula, const Columna& p, const Columna& v,
                        const DetallColumna& d, const QString& motiu)
{
    const Motor motor = viva.motor();
    pendent("CAMPO\n" + DefinicioCamp(v.nom, d.tipus, v.mida, motor) + "\na\n" +
                DefinicioCamp(p.nom, Esquema::tipusMotor(p, motor), p.mida, motor) +
                "\nen la tabla " + taula + "\n\n",
            motiu);
}

void Fase2::campNoAfegit(const QString& taula, const Columna& p, const QString& motiu)
{
    pendent("No se ha podido añadir el campo " + p.nom + " a la tabla " + taula + "\n\n", motiu);
}

void Fase2::marcaManual(const QString& taula, const Columna& p, const QString& motiu)
{
    pendent("Es necesario marcar manualmente el campo " + p.nom + " de la tabla " + taula +
                " como:\n" +
                (p.notNull ? "   - Requerido: Sí\n   - Permitir longitud cero: No\n"
                           : "   - Requerido: No\n   - Permitir longitud cero: Sí\n"),
            motiu);
}

// Walks the template's columns, so a column found only in the live table never reaches `accio`.
// One missing from the live table arrives as a null pointer with a default verdict, which reads as
// equal: `accio` must look at the pointer before the verdict.
void Fase2::recorre(const TaulaEstructura& p, const TaulaEstructura& v, const PerColumna& accio)
{
    const QList<Columna>& columnes = p.taula.columnes;
    avanc.columnes(int(columnes.size()));
    for (int i = 0; i < columnes.size(); ++i) {
        const Columna& c = columnes[i];
        avanc.columna(i + 1, c.nom);
        const Columna* col = v.taula.columna(c.nom);
        accio(c, col, col ? ComparaColumna(c, *col, v.detall(c.nom), viva.motor()) : Veredicte{});
    }
}

// False means that the table was not created. Rows that could not be copied are logged and still
// give true; a copy that ended the transaction shows in `fi`.
bool Fase2::creaIOmple(const TaulaEstructura& p, const QString& ddl)
{
    if (!executa(ddl)) {
        pendent("No se ha podido crear la tabla " + p.nom() + "\n\n", refus());
        return false;
    }
    const Dialecte& d = filesPlantilla.dialecte();
    // The count only sizes the progress bar: a template that cannot be read
    // fails the copy below, which tells it.
    const QString compta = "SELECT COUNT(*) FROM " + d.NomCampSQL(p.nom());
    const Result<std::optional<QVariant>> files = filesPlantilla.cerca(compta);
    if (!files) log.error(files.failure().message(), compta);
    avanc.files(files ? files->value_or(QVariant()).toLongLong() : 0);
    const CopiaTaula::Resultat r =
        CopiaTaula(filesPlantilla, viva, p.nom())
            .copia(CopiaTaula::Mode::Tolerant, {}, {}, [this](qint64 n) { avanc.fila(n); });
    if (r.fi) atura(*r.fi);
    // A copy cut short by a full disk is told by its own failure.
    if (r.fallides > 0 && !r.fi)
        log.error(QString("%1 filas de la tabla %2 no se han podido copiar; la primera: %3")
                      .arg(r.fallides)
                      .arg(p.nom(), r.error),
                  r.comanda);
    else if (!r.error.isEmpty())
        log.error(r.error, r.comanda);
    return true;
}

QString Fase2::definicio(const Columna& c) const
{
    Columna nomSQL = c;
    nomSQL.nom = nom(c.nom);
    return Esquema::columnaDdl(nomSQL, viva.motor());
}

QString Fase2::nom(const QString& identificador) const
{
    return viva.dialecte().NomCampSQL(identificador);
}

QString Fase2::nomViu(const QString& identificador) const
{
    return viva.dialecte().NomCatalegSQL(identificador);
}

QString Fase2::columnes(const QStringList& noms, bool vives) const
{
    QStringList out;
    for (const QString& n : noms)
        out << (vives ? nomViu(n) : nom(n));
    return out.join(", ");
}

ResultatEstructura ActualitzaEstructura(Connexio& viva, const Esquema& plantilla,
                                        Connexio& filesPlantilla, LogActualitzacio& log,
                                        AvancEstructura& avanc)
{
    Fase2 f(viva, filesPlantilla, log, avanc);
    f.plantilla = EstructuraBD::dePrograma(plantilla);
    Result<EstructuraBD> actual = EstructuraBD::llegeix(viva);
    if (!actual) {
        const QString error = actual.failure().message();
        log.error(error, {});
        f.resultat.error = "No se puede leer la estructura de la base de datos:\n" + error;
        return f.resultat;
    }
    f.actual = std::move(actual.value());
    const SenseReferencies senseReferencies(viva);
    Transaccio t(viva);
    if (!t.ok()) {
        log.error(t.failure().message(), "BEGIN");
        f.resultat.error = t.failure().message();
        return f.resultat;
    }
    const auto passos = viva.motor() == Motor::SQLite ? PassosSQLite(f) : PassosPostgres(f);
    // Cut short, the transaction is undone: the database stays as it was.
    if (const Result<> feta = Fase(f, *passos).executa(); !feta) {
        f.resultat.error = feta.failure().message();
        return f.resultat;
    }
    if (const Result<> fet = t.confirma(); !fet) {
        log.error(fet.failure().message(), "COMMIT");
        f.resultat.error = fet.failure().message();
        return f.resultat;
    }
    log.escriu("Final fase 2");
    // Set only after the commit, so each earlier return leaves it false.
    f.resultat.ok = true;
    return f.resultat;
}
