#include "accounts/ConnexioComptabilitat.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include <utility>

namespace {

// Between braces, a closing brace doubled, when the value holds what would
// end or open it; as it is otherwise, which every driver reads.
QString entreClaus(const QString& valor)
{
    static const QRegularExpression especials(QStringLiteral("[;{}=]|^\\s|\\s$"));
    if (!valor.contains(especials)) return valor;
    return '{' + QString(valor).replace('}', QLatin1String("}}")) + '}';
}

Failure fallada(const QSqlError& e)
{
    return Failure(e.text().trimmed(), e.nativeErrorCode());
}

// A driver begins the transaction on the server only with the first
// statement: without one, a commit over a connection lost meanwhile has
// nothing to send and reports success.
std::optional<Failure> comenca(QSqlDatabase& db)
{
    if (!db.transaction()) return fallada(db.lastError());
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1"))) return fallada(q.lastError());
    return std::nullopt;
}

// "host:port" names a server on another port, which the driver takes apart;
// anything else ("host", "host\instance") is the server as it stands.
std::pair<QString, QString> servidorIPort(const QString& servidor)
{
    static const QRegularExpression ambPort(QStringLiteral("^([^:]+):([0-9]+)$"));
    const QRegularExpressionMatch m = ambPort.match(servidor);
    if (!m.hasMatch()) return {servidor, {}};
    return {m.captured(1), m.captured(2)};
}

} // namespace

QString CadenaConnexioOdbc(const ControladorOdbc& c, const DadesComptabilitat& d)
{
    const auto [servidor, port] = servidorIPort(d.servidor);
    QString cadena = "DRIVER=" + entreClaus(c.nom) + ";SERVER=" + entreClaus(servidor);
    if (!port.isEmpty()) cadena += ";PORT=" + port;
    cadena += ";DATABASE=" + entreClaus(d.baseDades) + ";UID=" + entreClaus(d.usuari);
    if (!d.contrasenya.trimmed().isEmpty()) cadena += ";PWD=" + entreClaus(d.contrasenya);
    cadena += ";LANGUAGE=" + entreClaus(QStringLiteral("Español"));
    if (!c.atributs.isEmpty()) cadena += ';' + c.atributs;
    return cadena;
}

ConnexioComptabilitatOdbc::ConnexioComptabilitatOdbc(ControladorOdbc controlador)
    : controlador_(std::move(controlador))
{
    static QAtomicInt comptador;
    nom_ = QStringLiteral("comptabilitat-%1").arg(comptador.fetchAndAddRelaxed(1));
}

ConnexioComptabilitatOdbc::~ConnexioComptabilitatOdbc()
{
    desfa();
}

// Each QSqlDatabase handle is gone before the connection is removed.
Result<> ConnexioComptabilitatOdbc::obre(const DadesComptabilitat& d)
{
    desfa();
    const std::optional<Failure> error = [&]() -> std::optional<Failure> {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nom_);
        if (!db.isValid()) return Failure(db.lastError().text());
        db.setDatabaseName(CadenaConnexioOdbc(controlador_, d));
        if (!db.open()) return fallada(db.lastError());
        std::optional<Failure> f = comenca(db);
        if (f) db.close();
        return f;
    }();
    oberta_ = !error;
    if (!error) return {};
    QSqlDatabase::removeDatabase(nom_);
    return *error;
}

Result<> ConnexioComptabilitatOdbc::confirma()
{
    if (!oberta_) return {};
    const std::optional<Failure> error = [this]() -> std::optional<Failure> {
        QSqlDatabase db = QSqlDatabase::database(nom_, false);
        if (db.commit()) return std::nullopt;
        return fallada(db.lastError());
    }();
    tanca();
    if (error) return *error;
    return {};
}

void ConnexioComptabilitatOdbc::desfa()
{
    if (!oberta_) return;
    QSqlDatabase::database(nom_, false).rollback();
    tanca();
}

void ConnexioComptabilitatOdbc::tanca()
{
    QSqlDatabase::database(nom_, false).close();
    QSqlDatabase::removeDatabase(nom_);
    oberta_ = false;
}

FabricaComptabilitat FabricaComptabilitatOdbc(ControladorOdbc controlador)
{
    return [controlador] { return std::make_unique<ConnexioComptabilitatOdbc>(controlador); };
}
