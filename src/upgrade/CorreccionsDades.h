#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Connexio;
class LogActualitzacio;

// The data fixes an upgrade runs around the structure change, chosen by the
// version the database had before it: phase 1 (before) holds none, phase 3
// (after) those below.

struct Correccio {
    QString rutina;
    QStringList sentencies; // run in this order
};

// The fixes of phase 3 due for a database at version `v` (major × 100 + minor).
QList<Correccio> CorreccionsFase3(int v);

// Statements run one at a time, each on its own, counted as the window shows
// them: the expected total is set before each routine and raised when passed.
// A failed statement is written to the log, counted and passed over.
class ExecucioSQL {
public:
    using Avanc = std::function<void(int fetes, int total)>;

    ExecucioSQL(Connexio& c, LogActualitzacio& log, Avanc avanc = {});

    void esperades(int total) { total_ = total; }
    bool executa(const QString& sql);

    int fetes() const { return fetes_; }
    int total() const { return total_; }
    int errors() const { return errors_; }

private:
    Connexio& c_;
    LogActualitzacio& log_;
    Avanc avanc_;
    int fetes_ = 0;
    int total_ = 0;
    int errors_ = 0;
};

// Phase 1 (`preBuida`) or phase 3 for the stored version text: its log lines
// around the fixes due. Phase 1 of a version that reads as 0 writes its first
// line alone.
void ExecutaFaseCorreccions(ExecucioSQL& e, LogActualitzacio& log, const QString& versioBD,
                            bool preBuida);
