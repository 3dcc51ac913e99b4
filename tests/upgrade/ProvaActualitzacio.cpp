/*
 * Gives the upgrade tests a session on a test database, temporary folders and a log, and runs the
 * upgrade phases without their windows. The context() bundle of session, log and template path is
 * what the FasesLogica methods work on. A template has to be placed with posaPlantilla() before a
 * phase can open it.
 */
#include "ProvaActualitzacio.h"

#include "db/CreaBaseDades.h"
#include "db/Esquema.h"
#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/CorreccionsDades.h"
#include "upgrade/PresaDefinicions.h"

#include <QDir>
#include <QFile>
#include <QTest>

bool FasesLogica::correccions(const ContextActualitzacio& c, bool preBuida)
{
    ExecucioSQL e(c.s.connexio(), c.log);
    ExecutaFaseCorreccions(e, c.log, c.s.VersioBD, preBuida);
    return true;
}

namespace {

std::unique_ptr<Connexio> obrePlantilla(const QString& cami)
{
    ParametresConnexio p;
    p.fitxer = cami;
    p.nomesLectura = true;
    Result<std::unique_ptr<Connexio>> c = Connexio::obre(p);
    return c ? std::move(c.value()) : nullptr;
}

} // namespace

bool FasesLogica::estructura(const ContextActualitzacio& c)
{
    const auto plantilla = obrePlantilla(c.plantilla);
    AvancEstructura res;
    const ResultatEstructura r =
        ActualitzaEstructura(c.s.connexio(), Esquema::programa(), *plantilla, c.log, res);
    // A run without errors still counts as failed while changes are pending.
    return r.ok && !r.CanvisPendents;
}

bool FasesLogica::definicions(const ContextActualitzacio& c, bool buidaComuns)
{
    if (falla4) return false;
    const auto plantilla = obrePlantilla(c.plantilla);
    return plantilla && PresaDefinicions(c.s.connexio(), *plantilla, c.log, buidaComuns).executa();
}

QString CreaPlantillaProva(const QTemporaryDir& dir, const QString& nom)
{
    const QString cami = dir.filePath(nom);
    // qFail marks the test as failed but does not leave this function, so the path is returned all
    // the same.
    if (const Result<> creada = CreaPlantilla(cami); !creada)
        QTest::qFail(qPrintable(creada.failure().message()), __FILE__, __LINE__);
    return cami;
}

EntornActualitzacio::EntornActualitzacio()
{
    s.ConnexioBD = db.altra();
    s.CamiDades = dades.path();
    s.CamiPrograma = programa.path();
}

QString EntornActualitzacio::posaPlantilla(const QString& nom)
{
    return CreaPlantillaProva(programa, nom);
}

LogActualitzacio& EntornActualitzacio::log()
{
    if (!log_) {
        log_ = std::make_unique<LogActualitzacio>(dades.filePath("prova.log"), serveis.rellotge);
        log_->crea();
    }
    return *log_;
}

ContextActualitzacio EntornActualitzacio::context()
{
    // Calling log() here creates prova.log, so from then on liniesLog() reads that file and not
    // ConversioA4.9.log.
    return {s, log(), "4.9", PlantillaA(programa.path())};
}

QStringList EntornActualitzacio::liniesLog() const
{
    const QString cami = log_ ? log_->cami() : QDir(s.CamiDades).filePath("ConversioA4.9.log");
    QFile f(cami);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList out;
    for (const QString& linia : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
        // Cuts after the first colon followed by a space, so the colons inside a time such as
        // 10:15:00 do no harm and a later "Error: " stays in the text.
        const qsizetype desde = linia.indexOf(": ");
        out << (desde < 0 ? linia : linia.mid(desde + 2));
    }
    return out;
}
