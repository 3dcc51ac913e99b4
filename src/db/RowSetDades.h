#pragma once

#include "db/RowSet.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

// What a row set and its clones share; seen by the row set's own files only.

namespace rowset_detail {

struct Fila {
    QVariantList valors;
    QVariantList originals;
};

// The rows and their structure, shared by a row set and its clones.
struct Magatzem {
    QString sql;
    QVariantList valors;
    bool externa = false; // typed by a user or stored: run as exactly one statement
    QString taulaBase;
    QStringList clau;
    QList<CampInfo> camps;
    QHash<QString, int> perNom; // lower-case name -> field index
    std::vector<std::unique_ptr<Fila>> files;
    std::vector<RowSet*> vistes;
    bool carregat = false;

    void afegeix(std::unique_ptr<Fila> f, RowSet* origen)
    {
        Fila* raw = f.get();
        files.push_back(std::move(f));
        for (RowSet* v : vistes)
            if (v != origen) v->filaAfegida(raw);
    }

    void treu(Fila* f)
    {
        for (RowSet* v : vistes)
            v->filaTreta(f);
        files.erase(
            std::find_if(files.begin(), files.end(), [f](const auto& p) { return p.get() == f; }));
    }
};

extern const QString ErrorConflicte;
extern const QString ErrorSenseTaula;

// One value in the form the row set keeps for its class, whatever the engine
// handed back: dates as QDate, times as QDateTime, numbers as numbers.
QVariant normalitza(QVariant v, TipusCamp tipus);
// Equal for a save: a change of case in a text is a change.
bool mateixValor(const QVariant& a, const QVariant& b);
// Equal as the database keeps values of the class: a time to the second
// (SQLite keeps no more) and an amount to its four decimals, so that a row
// saved through the row set compares equal to itself read back.
bool mateixDesat(const QVariant& a, const QVariant& b, TipusCamp tipus);
// The value a new row takes for a column of its base table.
QVariant defaultOf(const Columna& c);

} // namespace rowset_detail
