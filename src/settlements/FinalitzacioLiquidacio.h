#pragma once

#include "db/Result.h"
#include "settlements/LiniesLiquidacio.h"

#include <QString>
#include <QVariant>

class Sessio;

// Finalising closes a settlement entry: the received amounts of its lines are
// added into the settled amounts of their breakdown rows, their movements are
// flagged settled and unmodifiable, and the entry keeps the totals the user
// typed from the company's statement.

inline const QString MissatgeLiniesNoVerificades =
    QStringLiteral("No se puede finalizar una liquidación mientras todas sus filas no esten "
                   "verificadas");

// The first of the three figures, in the order total, commission, office's
// commission, whose sum of the lines, rounded to the cent as the window shows
// it, is not within 0.2 % of the real one (or is not zero where the real one
// is): its message; empty when all three agree.
QString ErrorTolerancia(const Registres& reals, const Registres& sumes);

// What the window closes the entry with: the settlement type shown, the
// three real totals and the observations typed.
struct TancamentLiquidacio {
    QVariant CodiBanc, NumApunt;
    int TipusLiquidacio = Standard;
    Registres reals;
    QString Observacions;
};

// What finalising came to.
struct FinalitzacioLiquidacio {
    enum Estat {
        Feta,          // posted and closed
        Refusada,      // a line is not verified, or the totals disagree
        JaFinalitzada, // closed already, here or by another user
    };
    Estat estat = Feta;
    QString missatge; // what the user is told when it was not done
};

// Posts every line of the entry by the settlement type, the line's direction
// and the side of its company, flags the lines' movements, and closes the
// entry with the typed totals and observations. The lines and the header are
// read again inside one transaction: every line must be verified and the
// stored lines must agree with the real totals, and the header is closed
// first, only while it is open, so that an entry is posted once however many
// users finalise it. Any failure leaves nothing posted and the entry open.
Result<FinalitzacioLiquidacio> FinalitzaLiquidacio(Sessio& s, const TancamentLiquidacio& t);
