// The program's start-up, from the process's start to its login window shown,
// on the default database of a workstation that has run it before (made by a
// first start, not timed), beside its floor: a bare Qt dialog shown by a
// program that does nothing else. Each start is a process of its own, on the
// offscreen platform.
#include "BaseDadesBench.h"
#include "Terra.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A workstation of its own: settings and data in a temporary home, the
// regional settings the program asks for.
QProcessEnvironment entorn(const QTemporaryDir& casa)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("HOME", casa.path());
    e.insert("XDG_CONFIG_HOME", casa.filePath("config"));
    e.insert("XDG_DATA_HOME", casa.filePath("data"));
    e.insert("XDG_RUNTIME_DIR", casa.path());
    e.insert("LC_ALL", "es_ES.UTF-8");
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("DOVREL_ADMIN_PASSWORD", "admin");
    return e;
}

// Starts one of the programs beside this one and takes the time until it
// says its window is shown.
bool mostra(const char* programa, const QProcessEnvironment& e, double& segons, QString& error)
{
    QProcess p;
    p.setProcessEnvironment(e);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationDirPath() + '/' + programa, {});
    QByteArray sortida;
    while (!sortida.contains("mostrada\n") && p.waitForReadyRead(120000))
        sortida += p.readAllStandardOutput();
    segons = double(t.nsecsElapsed()) / 1e9;
    const bool mostrada = sortida.contains("mostrada\n") && p.waitForFinished(60000) &&
                          p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!mostrada) {
        p.kill();
        p.waitForFinished();
        error = QString(programa) + " showed no window: " +
                QString::fromLocal8Bit(p.readAllStandardError());
    }
    return mostrada;
}

void BM_ArrencadaFinsAlLogin(benchmark::State& state)
{
    if (BaseDadesBench::motor() != Motor::SQLite) {
        state.SkipWithError("the start-up is measured on the default database, a SQLite file");
        return;
    }
    const QTemporaryDir casa;
    const QProcessEnvironment e = entorn(casa);
    double primera = 0;
    QString error;
    if (!mostra("arrencada_login", e, primera, error)) {
        state.SkipWithError(qPrintable("the first start: " + error));
        return;
    }
    Terra terra(state);
    for (auto _ : state) {
        const bool ok = terra.obraFora([&](double& s, double&, QString& err) {
            return mostra("arrencada_login", e, s, err);
        }) && terra.terraFora([&](double& s, double&, QString& err) {
            return mostra("dialeg_buit", e, s, err);
        });
        if (!ok) return;
    }
    // One start an iteration: its rate is starts a second.
    terra.informa(1, 1.2);
}

} // namespace

BENCHMARK(BM_ArrencadaFinsAlLogin)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    // A start takes some 40 ms, and one slow start in ten moved the ratio by
    // a tenth: thirty pairs hold it steady.
    ->Iterations(30);
