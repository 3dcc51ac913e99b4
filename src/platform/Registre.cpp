/*
 * Reads and writes settings in two separate QSettings stores, the machine's and the user's. Each
 * operation opens its own Store and lets it go at the end, so no state is shared between calls.
 * With maquina set, a read tries the machine's store first and then the user's, and a write turns
 * to the user's store only when the machine's fails. Values are written as text.
 */
#include "Registre.h"

#include <QSettings>

namespace Registre {

namespace {

constexpr auto Organitzacio = "Kelto";

// A store of one scope only: Qt would otherwise read the user's store through
// to the machine-wide one, which is not a fall-back of ours.
class Store : public QSettings {
public:
    Store(Abast abast, const QString& aplicacio)
        : QSettings(QSettings::NativeFormat,
                    abast == Abast::Maquina ? QSettings::SystemScope : QSettings::UserScope,
                    Organitzacio, aplicacio)
    {
        setFallbacksEnabled(false);
    }
};

QString keyOf(const QString& seccio, const QString& nom)
{
    // The slash makes seccio a QSettings group: "Dades" and "Carpeta" give "Dades/Carpeta".
    return seccio + '/' + nom;
}

bool isWholeNumber(const QVariant& v)
{
    // Stores kept as text files give numbers back as strings; these types come from stores that
    // keep typed numbers, such as the Windows registry.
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
    Store store(abast, aplicacio);
    const QVariant v = store.value(keyOf(seccio, nomValor));
    if (isWholeNumber(v)) return v.toLongLong();
    if (v.typeId() == QMetaType::QString) {
        QString text = v.toString();
        // The text ends at its first null character, and what follows is dropped.
        const qsizetype nul = text.indexOf(QChar(0));
        return nul >= 0 ? text.left(nul) : text;
    }
    return QString();
}

bool EscriuValorRegistre(Abast abast, const QString& aplicacio, const QString& seccio,
                         const QString& nomValor, const QVariant& valor)
{
    Store store(abast, aplicacio);
    if (!store.isWritable()) return false;
    store.setValue(keyOf(seccio, nomValor), valor.toString().trimmed());
    // setValue only changes the copy in memory, so status() can tell of a failed write only after
    // sync() has tried it.
    store.sync();
    return store.status() == QSettings::NoError;
}

QVariant LlegeixConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                             const QString& clau, const QVariant& perDefecte)
{
    if (!maquina) {
        Store user(Abast::Usuari, aplicacio);
        return user.value(keyOf(seccio, clau), perDefecte);
    }
    const QVariant v = LlegeixValorRegistre(Abast::Maquina, aplicacio, seccio, clau);
    // A whole number counts even when it is 0; text of blanks alone counts as no value.
    if (isWholeNumber(v) || !v.toString().trimmed().isEmpty()) return v;
    // Only a value someone chose goes up: a default (the data folder of the
    // user who happens to start first) would become every user's setting.
    const Store user(Abast::Usuari, aplicacio);
    if (!user.contains(keyOf(seccio, clau))) return perDefecte;
    const QVariant triat = user.value(keyOf(seccio, clau));
    // The result is not needed: if the copy fails, the user's value is still returned and the next
    // read tries again. The machine's copy is trimmed text, while triat is returned as stored.
    EscriuValorRegistre(Abast::Maquina, aplicacio, seccio, clau, triat);
    return triat;
}

void GravaConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                       const QString& clau, const QVariant& valor)
{
    if (maquina && EscriuValorRegistre(Abast::Maquina, aplicacio, seccio, clau, valor)) return;
    Store user(Abast::Usuari, aplicacio);
    // No sync() here: the store writes its pending change when it is destroyed at the end of the
    // function.
    user.setValue(keyOf(seccio, clau), valor.toString());
}

} // namespace Registre
