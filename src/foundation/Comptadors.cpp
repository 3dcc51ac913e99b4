#include "Comptadors.h"

#include "db/Connexio.h"

#include <QSqlRecord>
#include <algorithm>
#include <limits>
#include <optional>
#include <thread>

namespace {

// One attempt's outcome, and what the call hands back.
struct Presa {
    int numero = -1;
    bool volta = false;
    Failure error;
};

enum class Intent { Fet, Ocupat, Fallit };

// Another user's lock, worth waiting for, as opposed to a failure that waiting
// does not mend.
bool esBloqueig(Motor motor, const Failure& error)
{
    const QString& codi = error.code();
    if (motor == Motor::PostgreSQL) return codi == "55P03" || codi == "40P01" || codi == "40001";
    bool ok = false;
    const int primari = codi.toInt(&ok) & 0xff;  // extended result codes keep it in the low byte
    return ok && (primari == 5 || primari == 6); // SQLITE_BUSY, SQLITE_LOCKED
}

Intent fallada(const Connexio& c, const Failure& error, Presa& p)
{
    p.error = error;
    return esBloqueig(c.motor(), p.error) ? Intent::Ocupat : Intent::Fallit;
}

Intent refusa(Presa& p, const QString& error)
{
    p.error = Failure(error);
    return Intent::Fallit;
}

// The counter row's value, locked until the transaction ends: on SQLite by the
// immediate transaction, on PostgreSQL by the row lock.
Result<std::optional<QSqlRecord>> llegeix(Connexio& c, const Comptador& k)
{
    // Quoted rather than bound: a prepared statement that fails on the lock
    // cannot be freed inside the aborted transaction and would stay on the
    // server for each attempt.
    QString sql = "SELECT Valor FROM Configuracio WHERE Parametre = '" + DoblaCometes(k.nom) + "'";
    if (c.motor() == Motor::PostgreSQL) sql += " FOR UPDATE NOWAIT";
    return c.primera(sql);
}

// The highest number of [desde, desde + quants) that the counter's table
// uses, or Null. Bounded on both sides and asked as a maximum, the server
// answers it from the column's index whatever its statistics say; the open
// search below, planned on statistics older than the last rows written, can
// read the whole table. Table and column are the program's own names.
Result<QVariant> usatDins(Connexio& c, const Comptador& k, qint64 desde, int quants)
{
    const Result<std::optional<QVariant>> v =
        c.cerca(QString("SELECT MAX(%2) FROM %1 WHERE %2 >= ? AND %2 < ?").arg(k.taula, k.camp),
                {desde, desde + quants});
    if (!v) return v.failure();
    return v->value_or(QVariant());
}

// The lowest number from `desde` upwards that starts `quants` numbers none of
// which the counter's table uses: `desde` itself, or one past a used number.
Result<qint64> lliureDesDe(Connexio& c, const Comptador& k, qint64 desde, int quants)
{
    const Result<QVariant> usat = usatDins(c, k, desde, quants);
    if (!usat) return usat.failure();
    if (usat->isNull()) return desde;
    // A block starting at or below the highest number in use would hold it.
    desde = usat->toLongLong() + 1;
    // Table and column are the program's own names, never taken from outside.
    const QString sql = QString("SELECT MIN(n) FROM (SELECT CAST(? AS BIGINT) AS n"
                                " UNION ALL SELECT CAST(%2 AS BIGINT) + 1 FROM %1 WHERE %2 >= ?)"
                                " AS candidats WHERE NOT EXISTS (SELECT 1 FROM %1"
                                " WHERE %2 >= candidats.n AND %2 < candidats.n + ?)")
                            .arg(k.taula, k.camp);
    // `desde` is always a candidate: the minimum is never Null.
    const Result<std::optional<QVariant>> v = c.cerca(sql, {desde, desde, quants});
    if (!v) return v.failure();
    return v->value_or(QVariant(desde)).toLongLong();
}

// The numbers a counter's format holds: a format of zeros starts again at 1
// past its largest number; one with "#" holds every 32-bit number.
struct Abast {
    qint64 maxim;
    bool gira;
};

Abast abast(const Comptador& k)
{
    if (k.format.contains('#')) return {std::numeric_limits<int>::max(), false};
    qint64 maxim = 1;
    for (qsizetype i = 0; i < std::min<qsizetype>(k.format.size(), 9); ++i)
        maxim *= 10;
    return {maxim - 1, true};
}

// The first of `quants` numbers to hand out after `darrer`; 0 when the
// counter has no such block left.
Result<qint64> seguent(Connexio& c, const Comptador& k, qint64 darrer, int quants, bool& volta)
{
    const Abast a = abast(k);
    const auto cap = [&](qint64 primer) { return primer + quants - 1 <= a.maxim; };
    qint64 n = k.primerLliure ? 1 : darrer + 1;
    for (int passada = 0; passada < 2; ++passada) {
        if (!cap(n) && a.gira && !volta) {
            volta = true;
            n = 1;
        }
        if (!cap(n)) return 0;
        if (k.taula.isEmpty()) return n;
        const Result<qint64> lliure = lliureDesDe(c, k, n, quants);
        if (!lliure || cap(*lliure)) return lliure;
        n = *lliure;
    }
    return 0;
}

std::optional<qint64> valorDesat(const QVariant& v)
{
    const QString text = v.toString().trimmed();
    if (v.isNull() || text.isEmpty()) return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

// Finds or creates the counter row and leaves its value in `valor`.
Intent filaComptador(Connexio& c, const Comptador& k, QVariant& valor, Presa& p)
{
    for (int vegada = 0; vegada < 2; ++vegada) {
        const Result<std::optional<QSqlRecord>> fila = llegeix(c, k);
        if (!fila) return fallada(c, fila.failure(), p);
        if (*fila) {
            valor = (*fila)->value(0);
            return Intent::Fet;
        }
        if (!k.crea || vegada > 0) break;
        // A row that another user creates meanwhile makes this insert do
        // nothing; the second read then finds and locks it.
        if (Result<> creada = c.escriu("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, '0')"
                                       " ON CONFLICT DO NOTHING",
                                       {k.nom});
            !creada)
            return fallada(c, creada.failure(), p);
    }
    return refusa(p, "No existe el contador " + k.nom);
}

// Takes the numbers on `c` under the counter row's lock, which lasts until the
// transaction that `c` holds open ends.
Intent pren(Connexio& c, const Comptador& k, int quants, Presa& p)
{
    QVariant valor;
    if (const Intent fila = filaComptador(c, k, valor, p); fila != Intent::Fet) return fila;
    const auto darrer = valorDesat(valor);
    if (!darrer)
        return refusa(p, "El contador " + k.nom + " no contiene un número: " + valor.toString());
    bool volta = false;
    const Result<qint64> n = seguent(c, k, *darrer, quants, volta);
    if (!n) return fallada(c, n.failure(), p);
    if (*n == 0) return refusa(p, "El contador " + k.nom + " no tiene números libres");
    const Result<qsizetype> desat = c.escriuFiles("UPDATE Configuracio SET Valor = ? WHERE Parametre = ?",
                                                  {QString::number(*n + quants - 1), k.nom});
    if (!desat) return fallada(c, desat.failure(), p);
    if (*desat != 1) return refusa(p, "No existe el contador " + k.nom);
    p = {int(*n), volta, {}};
    return Intent::Fet;
}

// One attempt in a transaction of its own, or a savepoint of the caller's.
Intent intenta(Connexio& c, const Comptador& k, int quants, Presa& p)
{
    Transaccio t(c);
    if (!t.ok()) return fallada(c, t.failure(), p);
    if (const Intent i = pren(c, k, quants, p); i != Intent::Fet) return i;
    const Result<> fet = t.confirma();
    if (fet) return Intent::Fet;
    p.numero = -1;
    return fallada(c, fet.failure(), p);
}

Presa prenNumeros(Connexio& c, const Comptador& k, int quants, const EsperaBloqueig& espera)
{
    // SQLite waits for the lock inside its one attempt (the busy timeout).
    const int intents = c.motor() == Motor::SQLite ? 1 : std::max(espera.intents, 1);
    Presa p;
    for (int i = 0; i < intents; ++i) {
        if (i > 0) std::this_thread::sleep_for(espera.pausa);
        if (intenta(c, k, quants, p) != Intent::Ocupat) return p;
    }
    p.error = Failure("El contador " + k.nom + " está bloqueado por otro usuario");
    return p;
}

// What the caller is handed: the numbers, or why none could be stored.
Result<Numeracio> numeracio(const Presa& p)
{
    if (p.numero < 0) return p.error;
    Numeracio n{p.numero, {}};
    if (p.volta)
        n.avisos << Notice{Notice::Kind::Information,
                           "El contador ha dado la vuelta: Reempezamos en el 1"};
    return n;
}

} // namespace

Result<Numeracio> SeguentComptador(Connexio& c, const Comptador& comptador,
                                   const EsperaBloqueig& espera)
{
    return BlocComptador(c, comptador, 1, espera);
}

Result<Numeracio> SeguentComptadorA(Connexio& propia, const Comptador& comptador,
                                    const EsperaBloqueig& espera)
{
    return BlocComptadorA(propia, comptador, 1, espera);
}

Result<Numeracio> BlocComptador(Connexio& c, const Comptador& comptador, int quants,
                                const EsperaBloqueig& espera)
{
    const auto propia = c.clona();
    if (!propia) return propia.failure();
    return BlocComptadorA(*propia.value(), comptador, quants, espera);
}

Result<Numeracio> BlocComptadorA(Connexio& propia, const Comptador& comptador, int quants,
                                 const EsperaBloqueig& espera)
{
    Q_ASSERT(!propia.enTransaccio());
    if (quants < 1) return Failure("El contador " + comptador.nom + " no puede dar un bloque vacío");
    if (propia.motor() == Motor::SQLite) {
        const Result<> timeout =
            propia.escriu(QString("PRAGMA busy_timeout = %1").arg(espera.total().count()));
        if (!timeout) return timeout.failure();
    }
    return numeracio(prenNumeros(propia, comptador, quants, espera));
}

Result<Numeracio> SeguentComptadorEnTransaccio(Connexio& c, const Comptador& comptador,
                                               const EsperaBloqueig& espera)
{
    return BlocComptadorEnTransaccio(c, comptador, 1, espera);
}

Result<Numeracio> BlocComptadorEnTransaccio(Connexio& c, const Comptador& comptador, int quants,
                                            const EsperaBloqueig& espera)
{
    Q_ASSERT(c.enTransaccio());
    if (quants < 1) return Failure("El contador " + comptador.nom + " no puede dar un bloque vacío");
    return numeracio(prenNumeros(c, comptador, quants, espera));
}

Result<int> NumeroAmbAvisos(const Result<Numeracio>& presa, Notices& avisos)
{
    if (!presa) {
        avisos << Notice{Notice::Kind::Plain, presa.failure().message()};
        return Failure();
    }
    avisos << presa->avisos;
    return presa->numero;
}
