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
int xifres(const QString& s, int de, int n)
{
    int valor = 0;
    for (int i = de; i < de + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        valor = valor * 10 + (c - u'0');
    }
    return valor;
}

// "yyyy-MM-dd HH:mm:ss" (or with a "T"), as both engines write a moment and
// anything after its seconds left aside, read without the general format
// reader, which would cost a large row set most of its loading time; an
// invalid moment for any other text.
QDateTime momentIso(const QString& s)
{
    if (s.size() < 19 || s[4] != u'-' || s[7] != u'-' || (s[10] != u' ' && s[10] != u'T') ||
        s[13] != u':' || s[16] != u':')
        return {};
    const QDate dia(xifres(s, 0, 4), xifres(s, 5, 2), xifres(s, 8, 2));
    const QTime hora(xifres(s, 11, 2), xifres(s, 14, 2), xifres(s, 17, 2));
    return dia.isValid() && hora.isValid() ? QDateTime(dia, hora) : QDateTime();
}

} // namespace

QVariant normalitza(QVariant v, TipusCamp tipus)
{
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
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case TipusCamp::DataHora: {
        if (v.typeId() == QMetaType::QDateTime) return v;
        if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        const QString s = v.toString();
        QDateTime dt = momentIso(s);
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

QString TextsRepetits::comparteix(const char* utf8, qsizetype mida)
{
    const QByteArrayView bytes(utf8, mida);
    // An empty text stays apart: it would equal the null one kept at first.
    if (!actiu_ || bytes.isEmpty()) return QString::fromUtf8(bytes);
    ++llegits_;
    if (bytes == ultimUtf8_) return ultim_;
    if (const auto it = vistos_.constFind(QByteArray::fromRawData(utf8, mida));
        it != vistos_.cend()) {
        ultimUtf8_ = it.key();
        ultim_ = it.value();
        return ultim_;
    }
    QString text = QString::fromUtf8(bytes);
    if (vistos_.size() > 1024 && vistos_.size() * 2 > llegits_) {
        actiu_ = false;
        vistos_ = {};
        ultimUtf8_ = {};
        ultim_ = {};
        return text;
    }
    ultimUtf8_ = bytes.toByteArray();
    ultim_ = text;
    vistos_.insert(ultimUtf8_, ultim_);
    return text;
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

bool mateixDesat(const QVariant& a, const QVariant& b, TipusCamp tipus)
{
    if (a.isNull() || b.isNull()) return mateixValor(a, b);
    if (tipus == TipusCamp::DataHora)
        return a.toDateTime().toSecsSinceEpoch() == b.toDateTime().toSecsSinceEpoch();
    if (tipus == TipusCamp::Import)
        return qRound64(a.toDouble() * 10000) == qRound64(b.toDouble() * 10000);
    return mateixValor(a, b);
}

QVariant defaultOf(const Columna& c)
{
    if (c.perDefecte.isEmpty()) return QVariant();
    QString d = c.perDefecte;
    if (d.startsWith('\'')) return normalitza(d.mid(1, d.size() - 2).replace("''", "'"), c.tipus);
    return normalitza(d, c.tipus);
}

} // namespace rowset_detail

QString RowSet::errorConflicte()
{
    return rowset_detail::ErrorConflicte;
}
