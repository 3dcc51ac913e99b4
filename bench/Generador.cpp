#include "Generador.h"

#include "Atzar.h"
#include "BaseDadesBench.h"
#include "ClausApartades.h"
#include "Contractes.h"
#include "Mestres.h"
#include "Moviments.h"
#include "Tramitacio.h"
#include "db/Connexio.h"
#include "foundation/Comptadors.h"

#include <algorithm>
#include <future>

namespace {

// Each batch is one transaction: some thirty thousand rows.
constexpr qint64 MovimentsPerLot = 4000;

bool falla(QString* error, const QString& why)
{
    if (error) *error = why;
    return false;
}

int contractesPerLot(const Escala& e)
{
    const qint64 n = MovimentsPerLot * e.contractes / std::max(e.moviments, 1);
    return int(std::clamp<qint64>(n, 1, 1000));
}

} // namespace

// Settings for speed only: a load they do not reach runs the same, slower.
void preparaCarregaMassiva(Connexio& c)
{
    if (c.motor() == Motor::SQLite) {
        (void)c.escriu("PRAGMA journal_mode=MEMORY");
        (void)c.escriu("PRAGMA synchronous=OFF");
    } else {
        (void)c.escriu("SET synchronous_commit TO off");
    }
}

qint64 Generador::totalFiles() const
{
    qint64 total = 0;
    for (qint64 n : files_)
        total += n;
    return total;
}

bool Generador::genera(const Escala& e, QString* error)
{
    files_.clear();
    if (e.contractes <= 0 || e.moviments < 0)
        return falla(error, "An office needs at least one contract");
    Atzar atzar(e.llavor, 1);
    const Mestres m = generaMestres(e, atzar);
    QString why;
    if (buida(&why) && mestres(m, &why) && lots(e, m, &why)) return true;
    return falla(error, why);
}

bool Generador::mestres(const Mestres& m, QString* error)
{
    Transaccio t(c_);
    if (!t.ok()) return falla(error, t.failure().message());
    if (!escriuMestres(c_, m, files_, error)) return false;
    if (const Result<> fet = t.confirma(); !fet) return falla(error, fet.failure().message());
    return true;
}

// Contracts, movements and what the office did with them, batch after batch,
// each batch in a transaction of its own. A batch is made on a thread of its
// own while the one before is written: making one takes no connection, and
// the makers are only ever used by one thread at a time.
bool Generador::lots(const Escala& e, const Mestres& m, QString* error)
{
    Atzar atzarContractes(e.llavor, 2), atzarMoviments(e.llavor, 3), atzarTramitacio(e.llavor, 4);
    FabricaContractes contractes(e, m, atzarContractes);
    FabricaMoviments moviments(e, m, atzarMoviments);
    Tramitacio tramitacio(m, atzarTramitacio);
    EscripturaLot escriptura(c_, m);
    ClausApartades claus(c_);
    if (const Result<> apartades = claus.aparta(escriptura.taules()); !apartades)
        return falla(error, apartades.failure().message());
    // The first batches are smaller, each twice the one before, so that
    // writing starts soon and the making of the next keeps ahead of it.
    int fets = 0;
    const auto fabrica = [&](int primer) {
        Lot lot;
        const int quants = contractesPerLot(e) >> std::max(0, 3 - fets++);
        contractes.fabrica(lot, std::max(1, quants));
        moviments.fabrica(lot, primer);
        tramitacio.tramita(lot);
        return lot;
    };
    std::future<Lot> seguent = std::async(std::launch::async, fabrica, 0);
    for (int primer = 0; seguent.valid();) {
        Lot lot = seguent.get();
        primer += int(lot.contractes.size());
        if (!contractes.acabat()) seguent = std::async(std::launch::async, fabrica, primer);
        Transaccio t(c_);
        if (!t.ok()) return falla(error, t.failure().message());
        if (!numera(lot, error)) return false;
        if (!escriptura.escriu(lot)) return falla(error, escriptura.error());
        // The batch's last rows are written by the time the commit answers.
        if (const Result<> fet = t.confirma(); !fet) return falla(error, fet.failure().message());
    }
    if (const Result<> refetes = claus.refes(); !refetes)
        return falla(error, refetes.failure().message());
    escriptura.compta(files_);
    return comptadors(
        {{"idBorder", QString::number(tramitacio.darrerIdBorder())},
         {"ComptadorRisc", QString("%1").arg(contractes.darrerRisc(), 7, 10, QChar('0'))}},
        error);
}

// The batch's movements and breakdown rows take their general numbers as the
// program's saves do: a block from each counter, in one locked step, inside
// the batch's transaction, so that the numbers land with the rows that use
// them and the batch commits once.
bool Generador::numera(Lot& lot, QString* error)
{
    const auto bloc = [&](const Comptador& k, std::size_t quants) -> Result<Numeracio> {
        if (quants == 0) return Numeracio{};
        return BlocComptadorEnTransaccio(c_, k, int(quants));
    };
    const Result<Numeracio> idMEC = bloc(comptadors::idMEC, lot.moviments.size());
    if (!idMEC) return falla(error, idMEC.failure().message());
    const Result<Numeracio> idMED = bloc(comptadors::idMED, lot.desglossos.size());
    if (!idMED) return falla(error, idMED.failure().message());
    for (std::size_t i = 0; i < lot.moviments.size(); ++i)
        lot.moviments[i].idMEC = idMEC->numero + int(i);
    for (std::size_t i = 0; i < lot.desglossos.size(); ++i)
        lot.desglossos[i].idMED = idMED->numero + int(i);
    return true;
}

// Only a database without companies or movements takes an office.
bool Generador::buida(QString* error)
{
    for (const char* taula :
         {"Companyies", "MovimentsEconomics", "Borders", "MovimentsFinancers"}) {
        const Result<std::optional<QVariant>> n =
            c_.cerca(QString("SELECT COUNT(*) FROM %1").arg(taula));
        if (!n) return falla(error, n.failure().message());
        if (n->value_or(QVariant()).toLongLong() > 0)
            return falla(error, QString("The database already holds rows in %1").arg(taula));
    }
    return true;
}

// The counters hold the highest numbers used, so that the program goes on
// from there.
bool Generador::comptadors(const QList<QPair<QString, QString>>& valors, QString* error)
{
    const Result<> escrits = EnTransaccio(c_, [&]() -> Result<> {
        for (const auto& [parametre, valor] : valors) {
            Result<> fet = c_.escriu("DELETE FROM Configuracio WHERE Parametre = ?", {parametre});
            if (fet)
                fet = c_.escriu("INSERT INTO Configuracio (Parametre, Valor) VALUES (?, ?)",
                                {parametre, valor});
            if (!fet) return fet;
        }
        return {};
    });
    if (!escrits) return falla(error, escrits.failure().message());
    files_["Configuracio"] += valors.size();
    return true;
}
