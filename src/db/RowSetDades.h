#pragma once

#include "db/DipositFiles.h"
#include "db/RowSet.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

// What a row set and its clones share; seen by the row set's own files only.

namespace rowset_detail {

// Equal for a save: a change of case in a text is a change.
bool mateixValor(const QVariant& a, const QVariant& b);

// One row: its values, where the store put them, and what the database held
// when they were read or saved. That copy is taken only when a value changes:
// the rows of a large result are mostly read and never changed.
class Fila {
public:
    Fila(QVariant* valors, int mida)
        : valors_(valors)
        , mida_(mida)
    {
    }
    Fila(const Fila&) = delete;
    Fila& operator=(const Fila&) = delete;
    ~Fila() { std::destroy_n(valors_, mida_); }

    int mida() const { return mida_; }
    const QVariant& valor(int i) const { return valors_[i]; }
    QVariant original(int i) const { return originals_.isEmpty() ? valors_[i] : originals_[i]; }
    bool canviat(int i) const
    {
        return !originals_.isEmpty() && !mateixValor(valors_[i], originals_[i]);
    }
    // A value changed by the user or the program.
    void posa(int i, QVariant v)
    {
        if (originals_.isEmpty()) originals_ = valors();
        valors_[i] = std::move(v);
    }
    // A value as the database holds it now.
    void llegit(int i, const QVariant& v)
    {
        if (!originals_.isEmpty()) originals_[i] = v;
        valors_[i] = v;
    }
    // A row that is being added: nothing was read.
    void nova() { originals_ = QVariantList(mida_); }
    // The database holds the values now.
    void desada() { originals_.clear(); }
    // Back to what the database held.
    void desfes()
    {
        if (originals_.isEmpty()) return;
        std::copy(originals_.cbegin(), originals_.cend(), valors_);
        originals_.clear();
    }
    QVariantList valors() const { return QVariantList(valors_, valors_ + mida_); }
    // What the database held, or empty while the row is unchanged: as kept,
    // for restaura().
    const QVariantList& originals() const { return originals_; }
    void restaura(const QVariantList& valors, const QVariantList& originals)
    {
        std::copy(valors.cbegin(), valors.cbegin() + qMin(qsizetype(mida_), valors.size()),
                  valors_);
        originals_ = originals;
    }

private:
    QVariant* valors_;
    int mida_;
    QVariantList originals_;
};

// Ends a row's life without freeing its memory, which is its depot's.
struct DestrueixFila {
    void operator()(Fila* f) const { f->~Fila(); }
};
using FilaPropia = std::unique_ptr<Fila, DestrueixFila>;

// The rows and their structure, shared by a row set and its clones.
struct Magatzem {
    QString sql;
    QVariantList valors;
    bool externa = false; // typed by a user or stored: run as exactly one statement
    QString taulaBase;
    QStringList clau;
    QList<CampInfo> camps;
    QHash<QString, int> perNom; // lower-case name -> field index
    DipositFiles diposit;       // before the rows: they go first
    std::vector<FilaPropia> files;
    std::vector<RowSet*> vistes;
    bool carregat = false;

    // A row of `mida` values in `diposit`, value i given by valor(i).
    template <typename Valor>
    static FilaPropia creaFila(DipositFiles& diposit, int mida, Valor&& valor)
    {
        auto* valors = static_cast<QVariant*>(diposit.reserva(sizeof(QVariant) * size_t(mida)));
        for (int i = 0; i < mida; ++i)
            new (valors + i) QVariant(valor(i));
        return FilaPropia(new (diposit.reserva(sizeof(Fila))) Fila(valors, mida));
    }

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
    // The text of `mida` bytes of UTF-8.
    QString comparteix(const char* utf8, qsizetype mida);

private:
    QHash<QByteArray, QString> vistos_;
    QByteArray ultimUtf8_;
    QString ultim_;
    qsizetype llegits_ = 0;
    bool actiu_ = true;
};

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
