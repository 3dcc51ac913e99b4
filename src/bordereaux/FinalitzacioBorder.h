#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

class Connexio;
class Sessio;

// What finalising a bordereau came to.
enum class Finalitzacio {
    Feta,          // posted and closed
    SenseLinies,   // nothing to post: nothing done, nothing said
    NoVerificades, // a line is not verified
    JaFinalitzat,  // closed already, here or by another user
};

inline const QString MissatgeNoVerificades = QStringLiteral(
    "No se puede finalizar un bordereau mientras todas sus filas no esten verificadas");
inline const QString MissatgeJaFinalitzat = QStringLiteral("Este bordereaux ya está finalizado!");

// Posts each line's stored received amounts into its breakdown row in the
// sign the line was gathered with (the bordereau's kind and the movement's
// sign change), stamps the row with the bordereau's stored date, makes its
// movement unmodifiable, and closes the header with the sums of the received
// amounts. All of it is one transaction, and the header, read again inside
// it, is closed first and only while it is open, so that a bordereau is
// posted once however many users finalise it. Any failure leaves nothing
// posted and the bordereau open.
Result<Finalitzacio> FinalitzaBorder(Sessio& s, const QVariant& idBorder);
