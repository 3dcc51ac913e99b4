/*
 * Keeps a row's values in eight-byte cells laid out behind the row object, and moves them to lists
 * of QVariants at the first edit. Loading fills the cells through the desa family, and two bitmaps
 * tell a reader whether a cell is Null or points to a value kept whole. From the first edit on,
 * the current values and those the database held live in two lists, and the cells are no longer
 * read. An empty second list marks a row without pending changes.
 */
#include "Fila.h"

#include "db/Criteri.h"
#include "db/Import.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace rowset_detail {

namespace {

constexpr qint64 MsDia = 86400000;

} // namespace

Fila* Fila::crea(DipositFiles& diposit, const TipusCamp* tipus, int mida)
{
    // One bit per value in whole 64-bit words: 65 values take 2 words in each of the two bitmaps.
    const size_t paraules = size_t(mida + 63) / 64;
    void* lloc = diposit.reserva(sizeof(Fila) + 2 * paraules * sizeof(quint64) +
                                 size_t(mida) * sizeof(Cela));
    Fila* f = new (lloc) Fila(tipus, mida);
    // The cells themselves stay uninitialised: a set Null bit keeps them from being read until
    // desa(i) clears it.
    std::memset(f->nuls(), 0xff, paraules * sizeof(quint64));
    std::memset(f->altres(), 0, paraules * sizeof(quint64));
    return f;
}

void Fila::desaMoment(int i, QDate dia, QTime hora)
{
    desaEnter(i, dia.toJulianDay() * MsDia + hora.msecsSinceStartOfDay());
}

void Fila::desa(int i, const QVariant& v, Valors& valors)
{
    // Leaves the bit as crea() set it, so a Null needs no cell.
    if (!v.isValid() || v.isNull()) return;
    const int tipus = v.typeId();
    switch (tipus_[i]) {
    case TipusCamp::Text:
    case TipusCamp::Memo:
        if (tipus != QMetaType::QString) break;
        // A deque never moves its elements when it grows at the end, so the pointer kept in the
        // cell stays good while `valors` lives.
        return desaText(i, &valors.texts.emplace_back(v.toString()));
    case TipusCamp::Int16:
    case TipusCamp::Int32:
    case TipusCamp::Flag:
        if (tipus != QMetaType::Int) break;
        return desaEnter(i, v.toInt());
    case TipusCamp::Int64:
    case TipusCamp::Identitat:
        if (tipus != QMetaType::LongLong) break;
        return desaEnter(i, v.toLongLong());
    case TipusCamp::Import:
        if (v.metaType() != QMetaType::fromType<Import>()) break;
        return desaEnter(i, v.value<Import>().deumilesimes());
    case TipusCamp::Doble:
        if (tipus != QMetaType::Double) break;
        return desaDoble(i, v.toDouble());
    case TipusCamp::Data:
        if (tipus != QMetaType::QDate) break;
        return desaEnter(i, v.toDate().toJulianDay());
    case TipusCamp::DataHora: {
        const QDateTime moment = v.toDateTime();
        // The cell has no room for a time zone, so a moment not in local time is kept whole.
        if (tipus != QMetaType::QDateTime || moment.timeSpec() != Qt::LocalTime) break;
        return desaMoment(i, moment.date(), moment.time());
    }
    case TipusCamp::Blob:
        break;
    }
    // Reached by a value whose type is not its class's own; the bit set next makes llegit() follow
    // the pointer.
    desa(i).altre = &valors.altres.emplace_back(v);
    altres()[i / 64] |= quint64(1) << (i % 64);
}

QVariant Fila::llegit(int i) const
{
    if (bit(nuls(), i)) return QVariant();
    const Cela c = celes()[i];
    if (bit(altres(), i)) return *c.altre;
    switch (tipus_[i]) {
    case TipusCamp::Text:
    case TipusCamp::Memo:
        return *c.text;
    case TipusCamp::Int16:
    case TipusCamp::Int32:
    case TipusCamp::Flag:
        return int(c.enter);
    case TipusCamp::Int64:
    case TipusCamp::Identitat:
        return qlonglong(c.enter);
    case TipusCamp::Import:
        return Import::deDeumilesimes(c.enter).variant();
    case TipusCamp::Doble:
        return c.doble;
    case TipusCamp::Data:
        return QDate::fromJulianDay(c.enter);
    case TipusCamp::DataHora:
        // Undoes desaMoment: 216000000 is day 2 and 43200000 ms, noon.
        return QDateTime(QDate::fromJulianDay(c.enter / MsDia),
                         QTime::fromMSecsSinceStartOfDay(int(c.enter % MsDia)));
    case TipusCamp::Blob:
        break;
    }
    return QVariant();
}

Fila::Edicio& Fila::edita()
{
    // valors() runs while edicio_ is still null, and so reads the cells.
    if (!edicio_) edicio_ = std::make_unique<Edicio>(Edicio{valors(), {}});
    return *edicio_;
}

void Fila::posa(int i, QVariant v)
{
    Edicio& e = edita();
    // Only the first change takes the copy: 5 set to 7 and then 9 still has 5 as its original.
    if (e.originals.isEmpty()) e.originals = e.valors;
    e.valors[i] = std::move(v);
}

void Fila::llegit(int i, const QVariant& v)
{
    Edicio& e = edita();
    // With changes pending both lists take the value, so this field no longer counts as changed
    // while the others still do.
    if (!e.originals.isEmpty()) e.originals[i] = v;
    e.valors[i] = v;
}

void Fila::desfes()
{
    if (!edicio_ || edicio_->originals.isEmpty()) return;
    edicio_->valors = std::exchange(edicio_->originals, {});
}

QVariantList Fila::valors() const
{
    if (edicio_) return edicio_->valors;
    QVariantList out;
    out.reserve(mida_);
    for (int i = 0; i < mida_; ++i)
        out << llegit(i);
    return out;
}

const QVariantList& Fila::originals() const
{
    static const QVariantList cap;
    return edicio_ ? edicio_->originals : cap;
}

void Fila::restaura(const QVariantList& valors, const QVariantList& originals)
{
    Edicio& e = edita();
    // A shorter list leaves the remaining values as they were; extra ones are ignored.
    std::copy(valors.cbegin(), valors.cbegin() + qMin(qsizetype(mida_), valors.size()),
              e.valors.begin());
    e.originals = originals;
}

bool mateixValor(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull() || !a.isValid();
    const bool nb = b.isNull() || !b.isValid();
    if (na || nb) return na == nb;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString(); // a change of case is a change
    return comparaValors(a, b) == 0;
}

} // namespace rowset_detail
