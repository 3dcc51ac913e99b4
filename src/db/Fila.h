#pragma once

#include "db/DipositFiles.h"
#include "db/Esquema.h"

#include <QVariant>
#include <QVariantList>
#include <deque>
#include <memory>

namespace rowset_detail {

// Equal for a save: a change of case in a text is a change.
bool mateixValor(const QVariant& a, const QVariant& b);

// What the rows of one load hold beyond numbers: each text once, shared by
// every row that holds it, and the values no compact form fits, as they came.
struct Valors {
    std::deque<QString> texts;
    std::deque<QVariant> altres;
};

// One row. Each value read is kept in eight bytes in the form of its field's
// class (a whole number, an amount in ten-thousandths, a day, a moment, a
// double, or where its text is) and becomes a QVariant only when asked: a
// large result then loads without a QVariant per value and takes a quarter of
// the memory. A row that is changed holds its values as QVariants from then
// on, with what the database held; the rows of a large result are mostly read
// and never changed.
class Fila {
public:
    // A row of `mida` values, every one Null, in `diposit`. The fields'
    // classes, `tipus`, and the depot outlive it.
    static Fila* crea(DipositFiles& diposit, const TipusCamp* tipus, int mida);
    Fila(const Fila&) = delete;
    Fila& operator=(const Fila&) = delete;
    ~Fila() = default;

    int mida() const { return mida_; }
    QVariant valor(int i) const { return edicio_ ? edicio_->valors[i] : llegit(i); }
    QVariant original(int i) const
    {
        return edicio_ && !edicio_->originals.isEmpty() ? edicio_->originals[i] : valor(i);
    }
    bool canviat(int i) const
    {
        return edicio_ && !edicio_->originals.isEmpty() &&
               !mateixValor(edicio_->valors[i], edicio_->originals[i]);
    }
    // A value changed by the user or the program.
    void posa(int i, QVariant v);
    // A value as the database holds it now.
    void llegit(int i, const QVariant& v);
    // A row that is being added: nothing was read.
    void nova() { edita().originals = QVariantList(mida_); }
    // The database holds the values now.
    void desada()
    {
        if (edicio_) edicio_->originals.clear();
    }
    // Back to what the database held.
    void desfes();
    QVariantList valors() const;
    // What the database held, or empty while the row is unchanged: as kept,
    // for restaura().
    const QVariantList& originals() const;
    void restaura(const QVariantList& valors, const QVariantList& originals);

    // Loading, value by value, each in the form of its field's class: whole
    // numbers as they are, amounts in ten-thousandths, days as Julian days,
    // moments by desaMoment.
    void desaEnter(int i, qint64 n) { desa(i).enter = n; }
    void desaDoble(int i, double d) { desa(i).doble = d; }
    void desaText(int i, const QString* text) { desa(i).text = text; }
    void desaMoment(int i, QDate dia, QTime hora);
    // Any value, in the form normalitza() gives it.
    void desa(int i, const QVariant& v, Valors& valors);

private:
    union Cela {
        qint64 enter;
        double doble;
        const QString* text;
        const QVariant* altre; // no compact form fits it
    };
    struct Edicio {
        QVariantList valors;
        QVariantList originals;
    };

    Fila(const TipusCamp* tipus, int mida)
        : tipus_(tipus)
        , mida_(mida)
    {
    }
    // Per value, in the memory after the row: a bit that it is Null and a bit
    // that it is kept as it came, then its cell.
    int paraules() const { return (mida_ + 63) / 64; }
    quint64* nuls() const { return reinterpret_cast<quint64*>(const_cast<Fila*>(this) + 1); }
    quint64* altres() const { return nuls() + paraules(); }
    Cela* celes() const { return reinterpret_cast<Cela*>(altres() + paraules()); }
    static bool bit(const quint64* p, int i) { return p[i / 64] >> (i % 64) & 1; }
    Cela& desa(int i)
    {
        nuls()[i / 64] &= ~(quint64(1) << (i % 64));
        return celes()[i];
    }
    QVariant llegit(int i) const;
    Edicio& edita();

    const TipusCamp* tipus_;
    int mida_;
    std::unique_ptr<Edicio> edicio_;
};

// Ends a row's life without freeing its memory, which is its depot's.
struct DestrueixFila {
    void operator()(Fila* f) const { f->~Fila(); }
};
using FilaPropia = std::unique_ptr<Fila, DestrueixFila>;

} // namespace rowset_detail
