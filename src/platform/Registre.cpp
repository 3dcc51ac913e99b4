#include "Registre.h"

#include <QSettings>

namespace Registre {

namespace {

constexpr auto Organitzacio = "Kelto";

QSettings::Scope scopeOf(Abast abast)
{
    return abast == Abast::Maquina ? QSettings::SystemScope : QSettings::UserScope;
}

QString keyOf(const QString& seccio, const QString& nom) { return seccio + '/' + nom; }

bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

QVariant LlegeixValorRegistre(Abast abast, const QString& aplicacio, const QString& seccio,
                              const QString& nomValor)
{
    QSettings store(QSettings::NativeFormat, scopeOf(abast), Organitzacio, aplicacio);
    const QVariant v = store.value(keyOf(seccio, nomValor));
    if (isWholeNumber(v))
        return v.toLongLong();
    if (v.typeId() == QMetaType::QString) {
        QString text = v.toString();
        const qsizetype nul = text.indexOf(QChar(0));
        return nul >= 0 ? text.left(nul) : text;
    }
    return QString();
}

bool EscriuValorRegistre(Abast abast, const QString& aplicacio, const QString& seccio,
                         const QString& nomValor, const QVariant& valor)
{
    QSettings store(QSettings::NativeFormat, scopeOf(abast), Organitzacio, aplicacio);
    if (!store.isWritable())
        return false;
    store.setValue(keyOf(seccio, nomValor), valor.toString().trimmed());
    store.sync();
    return store.status() == QSettings::NoError;
}

QVariant LlegeixConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                             const QString& clau, const QVariant& perDefecte)
{
    if (!maquina) {
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, Organitzacio, aplicacio);
        return user.value(keyOf(seccio, clau), perDefecte);
    }
    const QVariant v = LlegeixValorRegistre(Abast::Maquina, aplicacio, seccio, clau);
    if (isWholeNumber(v) || !v.toString().trimmed().isEmpty())
        return v;
    const QVariant fallback = LlegeixConfiguracio(false, aplicacio, seccio, clau, perDefecte);
    EscriuValorRegistre(Abast::Maquina, aplicacio, seccio, clau, fallback);
    return fallback;
}

void GravaConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                       const QString& clau, const QVariant& valor)
{
    if (maquina && EscriuValorRegistre(Abast::Maquina, aplicacio, seccio, clau, valor))
        return;
    QSettings user(QSettings::NativeFormat, QSettings::UserScope, Organitzacio, aplicacio);
    user.setValue(keyOf(seccio, clau), valor.toString());
}

} // namespace Registre
