#pragma once

#include <QString>
#include <QStringList>

class Connexio;
class Esquema;
class LogActualitzacio;

// What the structure window shows as phase 2 goes; nothing by default.
class AvancEstructura {
public:
    virtual ~AvancEstructura() = default;
    virtual void pas(int /*pas, 1 to 7*/) {}
    virtual void taules(int /*total*/) {}
    virtual void taula(int /*feta*/, const QString& /*nom*/) {}
    virtual void columnes(int /*total*/) {}
    virtual void columna(int /*feta*/, const QString& /*nom*/) {}
    virtual void files(qint64 /*total*/) {}
    virtual void fila(qint64 /*fetes*/) {}
};

// The line that follows each refused change of the list: why it was refused,
// on one line.
inline QString LiniaMotiu(const QString& motiu)
{
    return "Motivo: " + motiu.simplified() + '\n';
}

struct ResultatEstructura {
    bool ok = false;             // false: the phase failed and left the database as it was
    QString error;               // why, when it failed
    bool CanvisPendents = false; // a change was refused: the upgrade must run again
    QString canvis;              // the refused changes, a paragraph each, with its reason
    QStringList clausFallides;   // keys and indexes that could not be built, with the reason

    // What the window's list of changes shows.
    QString textCanvis() const;
};

// Phase 2 of an upgrade: brings the live database's structure to the
// template's in seven logged steps. The keys of the template's tables are
// taken off (and the foreign keys of other tables that refer to them), the
// tables missing are created with the template's rows and the others' columns
// aligned, and the keys built again as the template has them. A change the
// engine refuses is listed, never forced: no live column or row is dropped.
// All of it is one transaction, a savepoint for each statement: a statement
// that fails is undone alone and logged, and a phase cut short changes nothing.
// `plantilla` is the template's structure; `filesPlantilla` holds its rows.
ResultatEstructura ActualitzaEstructura(Connexio& viva, const Esquema& plantilla,
                                        Connexio& filesPlantilla, LogActualitzacio& log,
                                        AvancEstructura& avanc);
