#pragma once

#include "db/DipositFiles.h"
#include "db/Fila.h"
#include "db/RowSet.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

// What a row set and its clones share; seen by the row set's own files only.

namespace rowset_detail {

// The rows and their structure, shared by a row set and its clones.
struct Magatzem {
    QString sql;
    QVariantList valors;
    bool externa = false; // typed by a user or stored: run as exactly one statement
    QString taulaBase;
    QStringList clau;
    QList<CampInfo> camps;
    QHash<QString, int> perNom; // lower-case name -> field index
    // What the rows keep, before the rows: they go first.
    DipositFiles diposit;
    std::vector<TipusCamp> tipus; // of each field, as the rows read it
    Valors guardats;
    std::vector<FilaPropia> files;
    std::vector<RowSet*> vistes;
    bool carregat = false;

    void afegeix(FilaPropia f, RowSet* origen)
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

// The texts of one column as a result is loaded. A text met before is kept
// once and shared by every row that holds it: codes and names repeat down a
// large result, and reading and holding each copy cost more than finding the
// first. A column whose texts are mostly all different is left alone once
// that shows.
class TextsRepetits {
public:
    // Texts are kept in `texts`.
    explicit TextsRepetits(std::deque<QString>& texts)
        : texts_(texts)
    {
    }
    // The text of `mida` bytes of UTF-8.
    const QString* comparteix(const char* utf8, qsizetype mida);

private:
    std::deque<QString>& texts_;
    QHash<QByteArray, const QString*> vistos_;
    QByteArray ultimUtf8_;
    const QString* ultim_ = nullptr;
    const QString* buit_ = nullptr;
    qsizetype llegits_ = 0;
    bool actiu_ = true;
};

// "yyyy-MM-dd", as both engines write a day, with anything after it left
// aside: the day, or an invalid one for any other text. Read without the
// general format reader, which would cost a large row set most of its
// loading time.
QDate diaIso(const char* text, qsizetype mida);
// "yyyy-MM-dd HH:mm:ss" (or with a "T"), as both engines write a moment, with
// anything after its seconds left aside: the day and the time, both invalid
// for any other text.
std::pair<QDate, QTime> momentIso(const char* text, qsizetype mida);

extern const QString ErrorConflicte;
extern const QString ErrorSenseTaula;

// One value in the form the row set keeps for its class, whatever the engine
// handed back: dates as QDate, times as QDateTime, numbers as numbers.
QVariant normalitza(QVariant v, TipusCamp tipus);
// Equal as the database keeps values of the class: a time to the second
// (SQLite keeps no more) and an amount to its four decimals, so that a row
// saved through the row set compares equal to itself read back.
bool mateixDesat(const QVariant& a, const QVariant& b, TipusCamp tipus);
// The value a new row takes for a column of its base table.
QVariant defaultOf(const Columna& c);

} // namespace rowset_detail
