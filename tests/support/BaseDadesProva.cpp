#include "BaseDadesProva.h"

#include "ServidorProva.h"

#include "db/CreaBaseDades.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>

namespace {

QString processTag()
{
    return QString::number(QCoreApplication::applicationPid());
}

// The per-process template: a SQLite file, or a PostgreSQL database that
// CREATE DATABASE ... TEMPLATE copies.
struct Plantilla {
    QTemporaryDir dir;
    QString sqliteFile;
    QString pgName;
    QString error;
    bool ok = false;

    Plantilla()
    {
        if (BaseDadesProva::motor() == Motor::SQLite) {
            ParametresConnexio p;
            p.fitxer = sqliteFile = dir.filePath("plantilla.db");
            ok = CreaBaseDades(p, "admin", &error);
        } else {
            pgName = "dovrel_tmpl_" + processTag();
            auto maint = Connexio::obre(ServidorProva("postgres"), &error);
            ok = maint && maint->executaOk("DROP DATABASE IF EXISTS " + pgName) &&
                 CreaBaseDades(ServidorProva(pgName), "admin", &error);
        }
    }

    ~Plantilla()
    {
        if (!pgName.isEmpty())
            if (auto maint = Connexio::obre(ServidorProva("postgres")))
                maint->executaOk("DROP DATABASE IF EXISTS " + pgName + " WITH (FORCE)");
    }
};

Plantilla& plantilla()
{
    static Plantilla p;
    return p;
}

} // namespace

Motor BaseDadesProva::motor()
{
    return qEnvironmentVariable("DOVREL_TEST_ENGINE") == "postgres" ? Motor::PostgreSQL
                                                                    : Motor::SQLite;
}

bool BaseDadesProva::disponible(QString* why)
{
    if (motor() == Motor::SQLite) return true;
    if (qEnvironmentVariable("DOVREL_PG_HOST").isEmpty()) {
        *why = "no PostgreSQL server given (DOVREL_PG_HOST); scripts/test starts one";
        return false;
    }
    if (!plantilla().ok) {
        *why = plantilla().error;
        return false;
    }
    return true;
}

BaseDadesProva::BaseDadesProva()
{
    static QAtomicInt seq;
    Plantilla& t = plantilla();
    if (!t.ok) {
        error_ = t.error;
        return;
    }
    if (motor() == Motor::SQLite) {
        params_.fitxer = dir_.filePath("prova.db");
        if (!QFile::copy(t.sqliteFile, params_.fitxer)) {
            error_ = "cannot copy the template database";
            return;
        }
    } else {
        const QString name =
            QString("dovrel_t_%1_%2").arg(processTag()).arg(seq.fetchAndAddRelaxed(1));
        params_ = ServidorProva(name);
        auto maint = Connexio::obre(ServidorProva("postgres"), &error_);
        if (!maint || !maint->executaOk("CREATE DATABASE " + name + " TEMPLATE " + t.pgName)) {
            error_ = maint ? maint->lastError() : error_;
            return;
        }
    }
    connexio_ = Connexio::obre(params_, &error_);
}

BaseDadesProva::~BaseDadesProva()
{
    connexio_.reset();
    if (params_.motor == Motor::PostgreSQL && !params_.nomDades.isEmpty())
        if (auto maint = Connexio::obre(ServidorProva("postgres")))
            maint->executaOk("DROP DATABASE IF EXISTS " + params_.nomDades + " WITH (FORCE)");
}

std::unique_ptr<Connexio> BaseDadesProva::altra() const
{
    return Connexio::obre(params_);
}
