#include "accounts/ConnexioComptabilitat.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <optional>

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

} // namespace

QString CadenaConnexioOdbc(const ControladorOdbc& c, const DadesComptabilitat& d)
{
    QString cadena = "DRIVER=" + entreClaus(c.nom) + ";SERVER=" + entreClaus(d.servidor) +
                     ";DATABASE=" + entreClaus(d.baseDades) + ";UID=" + entreClaus(d.usuari);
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
        if (db.transaction()) return std::nullopt;
        const Failure f = fallada(db.lastError());
        db.close();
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
