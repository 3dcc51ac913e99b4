/*
 * Gives each class of field one stored form and compares, reads and shares values in that form.
 * normalitza is the way in for values that are loaded, set or taken from a default, so the rest of
 * the row set can compare them without asking where they came from. The date readers work on fixed
 * positions of either bytes or UTF-16 text, and normalitza falls back on Qt's parser when they
 * find nothing. TextsRepetits keeps repeated texts once for as long as the repetition pays for its
 * index.
 */
#include "RowSetDades.h"

#include "db/Criteri.h"
#include "db/Import.h"

#include <QDate>
#include <QDateTime>

namespace rowset_detail {

const QString ErrorConflicte =
    QStringLiteral("El registro ha sido modificado o eliminado por otro usuario. "
                   "Vuelva a leerlo antes de cambiarlo.");
const QString ErrorSenseTaula =
    QStringLiteral("No se puede modificar este registro: la consulta no tiene una tabla base.");

namespace {

// The type a value of the class is kept as.
QMetaType formaGuardada(TipusCamp tipus)
{
    // Flags are kept as int, so a driver's true becomes 1. normalitza compares against this type
    // to skip conversion, so both switches must agree on each class.
    switch (tipus) {
    case TipusCamp::Text:
    case TipusCamp::Memo:
        return QMetaType::fromType<QString>();
    case TipusCamp::Int16:
    case TipusCamp::Int32:
    case TipusCamp::Flag:
        return QMetaType::fromType<int>();
    case TipusCamp::Int64:
    case TipusCamp::Identitat:
        return QMetaType::fromType<qlonglong>();
    case TipusCamp::Import:
        return QMetaType::fromType<Import>();
    case TipusCamp::Doble:
        return QMetaType::fromType<double>();
    case TipusCamp::Data:
        return QMetaType::fromType<QDate>();
    case TipusCamp::DataHora:
        return QMetaType::fromType<QDateTime>();
    case TipusCamp::Blob:
        return QMetaType::fromType<QByteArray>();
    }
    return {};
}

// The digits of `s` from `de`, `n` of them, as a number; -1 when one is not
// a digit.
template <typename Car> int xifres(const Car* s, int de, int n)
{
    // Reads n characters without checking the length, which the caller must have done. The cast
    // makes a negative char a large number, so bytes beyond ASCII are rejected as non-digits.
    int valor = 0;
    for (int i = de; i < de + n; ++i) {
        const auto c = char16_t(s[i]);
        if (c < u'0' || c > u'9') return -1;
        valor = valor * 10 + (c - u'0');
    }
    return valor;
}

template <typename Car> QDate dia(const Car* s, qsizetype mida)
{
    // The length is tested first because the other tests index the text. Only the first ten
    // characters count: "2024-03-09 18:05:30" gives 9 March 2024.
    if (mida < 10 || s[4] != '-' || s[7] != '-') return {};
    return QDate(xifres(s, 0, 4), xifres(s, 5, 2), xifres(s, 8, 2));
}

template <typename Car> std::pair<QDate, QTime> moment(const Car* s, qsizetype mida)
{
    // Needs the full 19 characters up to the seconds; what follows is not read, so "2024-03-09
    // 18:05:30.25" gives 18:05:30.
    if (mida < 19 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':') return {};
    const QDate d = dia(s, mida);
    const QTime hora(xifres(s, 11, 2), xifres(s, 14, 2), xifres(s, 17, 2));
    // Both parts or neither, so a caller need only test the date.
    return d.isValid() && hora.isValid() ? std::pair(d, hora) : std::pair<QDate, QTime>();
}

} // namespace

QVariant normalitza(QVariant v, TipusCamp tipus)
{
    // A typed null, such as a null string, becomes the plain empty variant, which leaves a single
    // form of null to test for.
    if (!v.isValid() || v.isNull()) return QVariant();
    // Most values come in the kept form already: kept as they are, without a
    // second variant, which loading a large row set would pay for every field.
    if (v.metaType() == formaGuardada(tipus)) return v;
    switch (tipus) {
    case TipusCamp::Text:
    case TipusCamp::Memo:
        return v.toString();
    case TipusCamp::Int16:
    case TipusCamp::Int32:
    case TipusCamp::Flag:
        // Text is trimmed first, so " 12 " gives 12; text that is no integer gives 0.
        return v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed().toInt())
                                                : QVariant(v.toInt());
    case TipusCamp::Int64:
    case TipusCamp::Identitat:
        return v.toLongLong();
    case TipusCamp::Import: {
        // Text in the C form the engines write, else as typed. A value that
        // is no amount (a number beyond the range) stays as it came rather
        // than be lost.
        std::optional<Import> i = Import::deValor(v);
        if (!i && v.typeId() == QMetaType::QString) i = Import::llegeix(v.toString());
        return i ? i->variant() : v;
    }
    case TipusCamp::Doble:
        return v.typeId() == QMetaType::QString
                   ? QVariant(v.toString().trimmed().replace(',', '.').toDouble())
                   : QVariant(v.toDouble());
    case TipusCamp::Data: {
        if (v.typeId() == QMetaType::QDate) return v;
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        // Cut to ten characters so that a text with a time after the date is still read. Text that
        // is no date becomes null.
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipusCamp::DataHora: {
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        const QString s = v.toString();
        // Tried in turn: the fixed positions, Qt's ISO parser for other spellings, and a bare date
        // of ten characters taken as midnight. When all fail the value is null.
        const auto [d, hora] = moment(s.utf16(), s.size());
        QDateTime dt = d.isValid() ? QDateTime(d, hora) : QDateTime();
        if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid() && s.size() == 10)
            dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case TipusCamp::Blob:
        return v.toByteArray();
    }
    return v;
}

QDate diaIso(const char* text, qsizetype mida)
{
    // Reads the driver's bytes in place, without making a QString; they need no terminating zero,
    // since the length is checked.
    return dia(text, mida);
}

std::pair<QDate, QTime> momentIso(const char* text, qsizetype mida)
{
    return moment(text, mida);
}

const QString* TextsRepetits::comparteix(const char* utf8, qsizetype mida)
{
    // The pointers returned point into texts_, so that container must not move its elements as it
    // grows and must live as long as the rows that use them.
    const QByteArrayView bytes(utf8, mida);
    // An empty text stays apart: it would equal the null one kept at first.
    if (bytes.isEmpty()) {
        if (!buit_) buit_ = &texts_.emplace_back(QString::fromUtf8(bytes));
        return buit_;
    }
    if (!actiu_) return &texts_.emplace_back(QString::fromUtf8(bytes));
    ++llegits_;
    // Rows in sequence often repeat a value; this catches them without computing a hash.
    if (bytes == ultimUtf8_) return ultim_;
    // Looks up the caller's bytes without copying them. On a hit the index's own key is kept as
    // the last text, since the caller's buffer may not last.
    if (const auto it = vistos_.constFind(QByteArray::fromRawData(utf8, mida));
        it != vistos_.cend()) {
        ultimUtf8_ = it.key();
        ultim_ = it.value();
        return ultim_;
    }
    const QString* text = &texts_.emplace_back(QString::fromUtf8(bytes));
    // Stops sharing when more than half of the texts read were different. With 4097 in the index,
    // 6000 read stops it (8194 > 6000) and 10000 does not. Up to 4096 it goes on regardless, as
    // few texts prove little.
    if (vistos_.size() > 4096 && vistos_.size() * 2 > llegits_) {
        actiu_ = false;
        // Frees the index only; the texts stay in texts_, so pointers already given out remain
        // valid.
        vistos_ = {};
        ultimUtf8_ = {};
        ultim_ = nullptr;
        return text;
    }
    // An owned copy, which the index then shares as its key.
    ultimUtf8_ = bytes.toByteArray();
    ultim_ = text;
    vistos_.insert(ultimUtf8_, ultim_);
    return text;
}

bool mateixDesat(const QVariant& a, const QVariant& b, TipusCamp tipus)
{
    // Decided before any conversion: a null amount would convert to 0 and pass for equal to a real
    // 0.
    if (a.isNull() || b.isNull()) return mateixValor(a, b);
    // Compared to the second: 10:00:00.250 and 10:00:00.900 count as the same.
    if (tipus == TipusCamp::DataHora)
        return a.toDateTime().toSecsSinceEpoch() == b.toDateTime().toSecsSinceEpoch();
    // Compared to four decimals: 1.00004 becomes 10000 after rounding and equals 1.
    if (tipus == TipusCamp::Import)
        return qRound64(a.toDouble() * 10000) == qRound64(b.toDouble() * 10000);
    return mateixValor(a, b);
}

QVariant defaultOf(const Columna& c)
{
    if (c.perDefecte.isEmpty()) return QVariant();
    QString d = c.perDefecte;
    // A quoted default loses its outer quotes and has its doubled ones undone: 'L''any' gives
    // L'any. An unquoted one is converted from its text as it stands.
    if (d.startsWith('\'')) return normalitza(d.mid(1, d.size() - 2).replace("''", "'"), c.tipus);
    return normalitza(d, c.tipus);
}

} // namespace rowset_detail

QString RowSet::errorConflicte()
{
    return rowset_detail::ErrorConflicte;
}
