#pragma once

#include <QString>
#include <QVariant>

// Workstation settings. The machine-wide store is QSettings' system scope and the
// per-user fall-back its user scope, both under the organisation "Kelto" and the
// application's name, one group per section.
namespace Registre {

enum class Abast { Maquina, Usuari };

// Text of a text value, the number of a whole-number value, else an empty text.
QVariant LlegeixValorRegistre(Abast abast, const QString& aplicacio, const QString& seccio,
                              const QString& nomValor);

// Writes the value's text trimmed of blanks. Returns false when the store could
// not be written (no rights on the machine-wide file, for example).
bool EscriuValorRegistre(Abast abast, const QString& aplicacio, const QString& seccio,
                         const QString& nomValor, const QVariant& valor);

// The machine-wide value when it is not blank; otherwise the per-user value,
// copied up to the machine-wide store, or else the default, which is not.
QVariant LlegeixConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                             const QString& clau, const QVariant& perDefecte);

// Machine-wide when asked. A machine-wide write that fails keeps the value in the
// user's own store, so that a user without rights on the machine-wide file does
// not lose the setting: it is read back through the fall-back.
void GravaConfiguracio(bool maquina, const QString& aplicacio, const QString& seccio,
                       const QString& clau, const QVariant& valor);

} // namespace Registre
