#pragma once

#include "Escala.h"
#include "Escriptura.h"

class Connexio;

// Fills a database just made from the template with a synthetic but
// consistent office: companies of every kind, code tables, contracts of the
// seven types with their placement, movements of every kind with their
// breakdown, bordereaux, settlements and claims, and the counters that number
// them. The same scale gives the same office on either engine.
class Generador {
public:
    explicit Generador(Connexio& c)
        : c_(c)
    {
    }

    // False, with the reason, when the database already holds an office or a
    // write fails; what was written by then stays.
    bool genera(const Escala& e, QString* error = nullptr);
    // Rows written, by table.
    const Recompte& files() const { return files_; }
    qint64 totalFiles() const;

private:
    bool buida(QString* error);
    bool mestres(const Mestres& m, QString* error);
    bool lots(const Escala& e, const Mestres& m, QString* error);
    bool numera(Lot& lot, QString* error);
    bool comptadors(const QList<QPair<QString, QString>>& valors, QString* error);

    Connexio& c_;
    Recompte files_;
};

// Trades durability for speed on a database that nobody else uses yet: a
// crash while it is written loses it. The next connection opened on a SQLite
// file turns its journal back to WAL.
void preparaCarregaMassiva(Connexio& c);
