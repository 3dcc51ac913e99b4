#include "SondaServidor.h"

#include <QRegularExpression>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <libpq-fe.h>
#include <vector>

namespace {

// A refusal of the server as libpq writes it verbosely: its severity, its
// SQLSTATE ("FATAL:  28000: role ..."), and a last line with the place in the
// server's code that refused ("LOCATION:  InitPostgres, postinit.c:948"),
// which tells the person nothing.
const QRegularExpression CodiRebuig(":  ([0-9A-Z]{5}): ");
const QRegularExpression LiniaLloc("^\\S+:  \\S+, \\S+:\\d+$");

// libpq's text without the SQLSTATE and the place in the server's code.
QString detallRebuig(QString text)
{
    text.replace(CodiRebuig, ":  ");
    QStringList linies;
    for (const QString& linia : text.split('\n', Qt::SkipEmptyParts))
        if (!LiniaLloc.match(linia).hasMatch()) linies << linia;
    return linies.join('\n');
}

// libpq writes a refused connection with the system's text for it, in the
// language of the process.
bool connexioRebutjada(const QString& text)
{
    return text.contains(QString::fromLocal8Bit(std::strerror(ECONNREFUSED)));
}

// The server as the messages name it.
QString nomDelServidor(const ParametresConnexio& p)
{
    return p.servidor.isEmpty() ? QStringLiteral("local") : p.servidor;
}

} // namespace

SondaServidor::SondaServidor(ParametresConnexio p)
    : Espera("Conectando con el servidor " + nomDelServidor(p) + "...")
    , p_(std::move(p))
{
}

SondaServidor::~SondaServidor()
{
    if (conn_) PQfinish(conn_);
}

QString SondaServidor::nomServidor() const
{
    return nomDelServidor(p_);
}

// As Connexio::obre reaches the server: the same host, port, database and
// account, the password only with the server's password login.
Result<bool> SondaServidor::espera(std::chrono::milliseconds limit)
{
    const AdrecaServidor adreca = AdrecaServidor::de(p_.servidor);
    QList<QPair<const char*, QByteArray>> valors = {
        {"host", adreca.host.toUtf8()},
        {"dbname", p_.nomDades.toUtf8()},
        {"user", p_.usuari.toUtf8()},
    };
    if (!adreca.port.isEmpty()) valors.append({"port", adreca.port.toUtf8()});
    if (!p_.autenticacioServidor && !p_.password.isEmpty())
        valors.append({"password", p_.password.toUtf8()});
    std::vector<const char*> claus, textos;
    for (const auto& [clau, valor] : valors) {
        claus.push_back(clau);
        textos.push_back(valor.constData());
    }
    claus.push_back(nullptr);
    textos.push_back(nullptr);
    conn_ = PQconnectStartParams(claus.data(), textos.data(), 0);
    if (!conn_) return Failure("No se puede conectar con el servidor " + nomServidor());
    PQsetErrorVerbosity(conn_, PQERRORS_VERBOSE);
    if (PQstatus(conn_) == CONNECTION_BAD) return rebuig();
    // libpq's first step waits for the socket to take the request.
    segueix(PGRES_POLLING_WRITING);
    if (!resultat_ && !pausa(limit)) acaba(false);
    // Neither an answer nor given up within the limit.
    acaba(Failure("El servidor " + nomServidor() + " no responde."));
    delete avis_;
    avis_ = nullptr;
    PQfinish(conn_);
    conn_ = nullptr;
    return *resultat_;
}

// Another step once the socket is ready for it; the socket may change from
// one step to the next (another address of the same host).
void SondaServidor::segueix(int estat)
{
    if (estat == PGRES_POLLING_OK) return acaba(true);
    if (estat == PGRES_POLLING_FAILED) return acaba(rebuig());
    if (avis_) avis_->deleteLater();
    avis_ = new QSocketNotifier(
        PQsocket(conn_),
        estat == PGRES_POLLING_READING ? QSocketNotifier::Read : QSocketNotifier::Write, this);
    connect(avis_, &QSocketNotifier::activated, this, [this] {
        avis_->setEnabled(false);
        segueix(PQconnectPoll(conn_));
    });
}

void SondaServidor::acaba(Result<bool> resultat)
{
    if (resultat_) return;
    resultat_ = std::move(resultat);
    if (avis_) avis_->setEnabled(false);
    desperta();
}

// Why the server could not be reached, or what it refused: the account (or
// its password), the database, or the connection itself; libpq's own text
// beneath.
Failure SondaServidor::rebuig() const
{
    const QString text = QString::fromUtf8(PQerrorMessage(conn_));
    const QString codi = CodiRebuig.match(text).captured(1);
    QString motiu;
    if (PQconnectionNeedsPassword(conn_) || codi.startsWith("28"))
        motiu = "El servidor " + nomServidor() + " no acepta el usuario " + p_.usuari +
                " o su contraseña";
    else if (!codi.isEmpty())
        motiu = "El servidor " + nomServidor() + " no abre la base de datos " + p_.nomDades;
    else if (connexioRebutjada(text))
        motiu = "El servidor " + nomServidor() + " rechaza la conexión";
    else
        motiu = "No se puede conectar con el servidor " + nomServidor();
    return Failure(motiu + ":\n" + detallRebuig(text));
}
