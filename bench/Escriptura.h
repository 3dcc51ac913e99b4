#pragma once

#include "Oficina.h"
#include "db/InsercioMassiva.h"

#include <QMap>

class Connexio;

using Recompte = QMap<QString, qint64>; // rows written, by table

// Writes the masters: companies with their contacts and bank accounts,
// sub-agents, code tables, clauses and the office's accounts.
bool escriuMestres(Connexio& c, const Mestres& m, Recompte& files, QString* error);

// Writes batch after batch, each table of a batch whole before the tables
// that refer to it, so that the engines can check every reference as it
// lands. The last rows of a batch are written by the time its COMMIT answers.
class EscripturaLot {
public:
    EscripturaLot(Connexio& c, const Mestres& m);

    bool escriu(const Lot& lot);
    void compta(Recompte& files) const;
    // The tables it writes.
    QStringList taules() const;
    QString error() const { return error_; }

private:
    std::vector<const InsercioMassiva*> totes() const;
    void contracte(const Contracte& c);
    void colocacio(const Contracte& c);
    void detalls(const Contracte& c);
    void moviment(const Lot& lot, const Moviment& mv);
    void desglos(const Lot& lot, const Desglos& d);
    void border(const Border& b);
    void liniesBorder(const Lot& lot, const Border& b);
    void apunt(const Apunt& a);
    void liniesApunt(const Lot& lot, const Apunt& a);
    void fila(InsercioMassiva& taula, std::initializer_list<QVariant> valors);
    bool envia(std::initializer_list<InsercioMassiva*> taules);
    const QString& codi(int companyia) const;
    QVariant nom(int companyia) const;

    const Mestres& m_;
    InsercioMassiva capca_, colocacio_, capitals_, clausules_, subAgents_;
    InsercioMassiva moviments_, desglossos_, borders_, liniesBorder_, apunts_, liniesApunt_;
    bool ok_ = true;
    QString error_;
};
