#pragma once

#include "platform/Result.h"
#include "settlements/LiniesLiquidacio.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class Sessio;

// Finalising closes a settlement entry: the received amounts of its lines are
// added into the settled amounts of their breakdown rows, their movements are
// flagged settled and unmodifiable, and the entry keeps the totals the user
// typed from the company's statement.

inline const QString MissatgeLiniesNoVerificades =
    QStringLiteral("No se puede finalizar una liquidación mientras todas sus filas no esten "
                   "verificadas");

inline const QString MissatgeLiniesSubAgentNoVerificades =
    QStringLiteral("No se puede finalizar una liquidación a subagente mientras todas sus filas "
                   "no esten verificadas");
inline const QString MissatgeImportApuntDiferent =
    QStringLiteral("El importe del apunte no es igual que el importe suma de los registros");
inline const QString PreguntaFinalitzarLiquidacio =
    QStringLiteral("Recuerde que después de realizar esta operación ya no podrá modificar la "
                   "liquidación.\n¿Seguro que quiere finalizar la liquidación?");

// Whether two amounts show the same to the cent.
bool IgualsAlCentim(Import a, Import b);

// Whether the sums of the lines agree with the real totals: refused
// (Failure::refusos) on the first of the three figures, in the order total,
// commission, office's commission, whose sum of the lines, rounded to the
// cent as the window shows it, is not within 0.2 % of the real one (or is not
// zero where the real one is), with its message and the field of its total.
Result<> ComprovaTolerancia(const Registres& reals, const Registres& sumes);

// Whether a sub-agent settlement closes with the typed total: refused, about
// its field, unless the net sum of its lines (commission less withholding)
// is that total to the cent.
Result<> ComprovaTotalSubAgent(Import total, Import net);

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

// Closing a settlement's header: the fields it is closed with (Finalitzat 1
// besides), its lines read again (a failure stops the closing), their check
// (a refusal, Failure::refusos, leaves the entry open as Refusada) and what
// is posted once it is closed.
struct TancamentApunt {
    QVariant CodiBanc, NumApunt;
    QList<std::pair<const char*, QVariant>> valors;
    std::function<Result<>()> llegeix;
    std::function<Result<>()> comprova;
    std::function<Result<>()> posta; // may be empty
};
// In one transaction: the header read again and refused when closed
// already, the lines read and checked, the header saved with its history under
// "MovimentsFinancers" only while it is open, so that an entry is closed and
// posted once however many users finalise it, then the posting. Any failure
// leaves nothing written and the entry open.
Result<FinalitzacioLiquidacio> TancaApunt(Sessio& s, const TancamentApunt& t);

// Posts every line of the entry by the settlement type, the line's direction
// and the side of its company, flags the lines' movements, and closes the
// entry with the typed totals and observations. The lines and the header are
// read again inside one transaction: every line must be verified and the
// stored lines must agree with the real totals, and the header is closed
// first, only while it is open, so that an entry is posted once however many
// users finalise it. Any failure leaves nothing posted and the entry open.
Result<FinalitzacioLiquidacio> FinalitzaLiquidacio(Sessio& s, const TancamentLiquidacio& t);

// Closes a sub-agent settlement with the typed total, once every line is
// verified and their net sum (commission less withholding) is that total
// to the cent, as stored when it closes. Nothing else is written.
Result<FinalitzacioLiquidacio> FinalitzaLiquidacioSubAgent(Sessio& s, const QVariant& codiBanc,
                                                           const QVariant& numApunt, Import total);
