#include "program/Llancador.h"

#include "app/ConfiguracioRegional.h"
#include "app/FormulariLogin.h"
#include "app/IniciArguments.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLibrary>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <memory>

namespace {

// Ends an event loop once a window is on the screen.
class EsperaExposada : public QObject {
public:
    EsperaExposada(QWindow& finestra, QEventLoop& espera)
        : finestra_(finestra)
        , espera_(espera)
    {
        finestra.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && finestra_.isExposed()) espera_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow& finestra_;
    QEventLoop& espera_;
};

// Until `w` is on the screen, for a minute at most: the office is loaded only
// then, so that the loader's lock and the processor are the login's first.
void esperaMostrat(QWidget& w)
{
    QWindow* finestra = w.windowHandle();
    if (!finestra || finestra->isExposed()) return;
    QEventLoop espera;
    const EsperaExposada filtre(*finestra, espera);
    QTimer::singleShot(std::chrono::minutes(1), &espera, &QEventLoop::quit);
    espera.exec();
}

// The office's libraries loaded on a thread of their own.
class CarregaOficina : public QThread {
public:
    explicit CarregaOficina(QLibrary& biblioteca)
        : biblioteca_(biblioteca)
    {
    }

    void run() override { biblioteca_.load(); }

private:
    QLibrary& biblioteca_;
};

// The login shown while the office loads; false when the person closed it
// meanwhile.
bool mostraMentreCarrega(FormulariLogin& login, CarregaOficina& carrega,
                         const std::function<void()>& mostrat)
{
    login.show();
    esperaMostrat(login);
    if (mostrat) mostrat();
    QEventLoop espera;
    bool tancat = false;
    QObject::connect(&carrega, &QThread::finished, &espera, &QEventLoop::quit);
    QObject::connect(&login, &QDialog::rejected, &espera, [&] {
        tancat = true;
        espera.quit();
    });
    carrega.start();
    espera.exec();
    carrega.wait();
    return !tancat;
}

} // namespace

int Llanca(int argc, char** argv, const QString& biblioteca, const std::function<void()>& mostrat)
{
    // The zone read once, as LlegeixZonaHorariaUnCop sets it, while no other
    // thread can read the environment: the office's own call then finds it set.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kelto");
    QApplication::setApplicationName("Dovrel");
    QLibrary oficina(QDir(QCoreApplication::applicationDirPath()).filePath(biblioteca));
    CarregaOficina carrega(oficina);
    std::unique_ptr<FormulariLogin> login;
    if (ComprovaRegional(QLocale::system()) &&
        !DemanaNomesConfiguracio(QCoreApplication::arguments().mid(1))) {
        login = std::make_unique<FormulariLogin>();
        if (!mostraMentreCarrega(*login, carrega, mostrat)) return 0;
    } else {
        oficina.load();
    }
    const auto entrada = reinterpret_cast<EntradaOficina>(oficina.resolve(NomEntradaOficina));
    if (!entrada) {
        qCritical("%s", qPrintable(oficina.errorString()));
        return 1;
    }
    return entrada(login.get());
}
