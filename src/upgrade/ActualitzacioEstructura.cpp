#include "ActualitzacioEstructura.h"

#include "db/Connexio.h"
#include "upgrade/Fase2.h"
#include "upgrade/LogActualitzacio.h"

namespace {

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
        if (c_) c_->executaOk("PRAGMA foreign_keys=OFF");
    }
    ~SenseReferencies()
    {
        if (c_) c_->executaOk("PRAGMA foreign_keys=ON");
    }

private:
    Connexio* c_;
};

class Fase {
public:
    Fase(Fase2& f, PassosMotor& m)
        : f_(f)
        , m_(m)
    {
    }
    void executa();

private:
    using PerTaula = void (PassosMotor::*)(const TaulaEstructura&);
    void comenca(int pas, int taules);
    void perTaulaViva(int pas, bool nomesPlantilla, PerTaula accio);
    void perTaulaPlantilla(int pas, PerTaula accio);
    void copiaTaules();

    Fase2& f_;
    PassosMotor& m_;
    int taula_ = 0;
};

void Fase::comenca(int pas, int taules)
{
    f_.log.escriu(LiniesPas[pas - 1]);
    f_.avanc.pas(pas);
    f_.avanc.taules(taules);
    taula_ = 0;
}

void Fase::perTaulaViva(int pas, bool nomesPlantilla, PerTaula accio)
{
    comenca(pas, int(f_.actual.taules.size()));
    for (const TaulaEstructura& t : f_.actual.taules) {
        f_.avanc.taula(++taula_, t.nom());
        if (!nomesPlantilla || f_.plantilla.taula(t.nom())) (m_.*accio)(t);
    }
}

void Fase::perTaulaPlantilla(int pas, PerTaula accio)
{
    comenca(pas, int(f_.plantilla.taules.size()));
    for (const TaulaEstructura& t : f_.plantilla.taules) {
        f_.avanc.taula(++taula_, t.nom());
        (m_.*accio)(t);
    }
}

void Fase::copiaTaules()
{
    comenca(3, int(f_.plantilla.taules.size()));
    for (const TaulaEstructura& t : f_.plantilla.taules) {
        f_.avanc.taula(++taula_, t.nom());
        f_.avanc.columnes(0);
        f_.avanc.files(0);
        if (const TaulaEstructura* viva = f_.actual.taula(t.nom()))
            m_.alinea(t, *viva);
        else
            m_.creaTaula(t);
    }
}

void Fase::executa()
{
    perTaulaViva(1, false, &PassosMotor::treuForanes);
    perTaulaViva(2, true, &PassosMotor::treuIndexs);
    copiaTaules();
    perTaulaPlantilla(4, &PassosMotor::creaClau);
    perTaulaPlantilla(5, &PassosMotor::creaUnics);
    perTaulaPlantilla(6, &PassosMotor::creaForanes);
    m_.acabaForanes();
    perTaulaPlantilla(7, &PassosMotor::creaIndexs);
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

bool Fase2::executa(const QString& sql)
{
    Transaccio t(viva);
    if (t.ok() && viva.executaOk(sql) && t.confirma()) return true;
    log.error(viva.lastError(), sql);
    return false;
}

QVariant Fase2::valor(const QString& sql, const QVariantList& valors)
{
    const QVariant v = viva.valor(sql, valors);
    if (!viva.lastError().isEmpty()) log.error(viva.lastError(), sql);
    return v;
}

void Fase2::pendent(const QString& paragraf)
{
    resultat.canvis += paragraf;
    resultat.CanvisPendents = true;
}

QString Fase2::nom(const QString& identificador) const
{
    return viva.dialecte().NomCampSQL(identificador);
}

QString Fase2::columnes(const QStringList& noms) const
{
    QStringList out;
    for (const QString& n : noms)
        out << nom(n);
    return out.join(", ");
}

ResultatEstructura ActualitzaEstructura(Connexio& viva, const Esquema& plantilla,
                                        Connexio& filesPlantilla, LogActualitzacio& log,
                                        AvancEstructura& avanc)
{
    Fase2 f(viva, filesPlantilla, log, avanc);
    f.plantilla = EstructuraBD::dePrograma(plantilla);
    QString error;
    if (auto actual = EstructuraBD::llegeix(viva, &error)) {
        f.actual = std::move(*actual);
    } else {
        log.error(error, {});
        f.resultat.error = "No se puede leer la estructura de la base de datos:\n" + error;
        return f.resultat;
    }
    const SenseReferencies senseReferencies(viva);
    Transaccio t(viva);
    if (!t.ok()) {
        log.error(viva.lastError(), "BEGIN");
        f.resultat.error = viva.lastError();
        return f.resultat;
    }
    const auto passos = viva.motor() == Motor::SQLite ? PassosSQLite(f) : PassosPostgres(f);
    Fase(f, *passos).executa();
    if (!t.confirma()) {
        log.error(viva.lastError(), "COMMIT");
        f.resultat.error = viva.lastError();
        return f.resultat;
    }
    log.escriu("Final fase 2");
    f.resultat.ok = true;
    return f.resultat;
}
