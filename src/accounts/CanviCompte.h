#pragma once

#include "accounts/ConsultesApunts.h"
#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <optional>

class Connexio;

// Moving a finalised entry to another financial account ("Cambio de C.Fin."):
// the entry is filed under the other account with that account's next number
// and name, and its lines (of a company or a sub-agent settlement) follow it by key.

inline const QString MissatgeMateixCompte =
    QStringLiteral("La nueva cuenta financiera ha de ser distinta de la actual");
inline const QString MissatgeCompteInexistent = QStringLiteral("Cuenta financiera inexistente");
inline const QString MissatgeApuntTraspassat =
    QStringLiteral("Este apunte ya ha sido traspasado a contabilidad");

// Whether an entry with that transfer stamp may still move: none yet (Null or "0").
bool ApuntSenseTraspassar(const QVariant& traspassat);

// The account an answer to "Código de la cuenta financiera destino" names;
// nullopt when the answer names none (blank, or 0), which ends the move
// without a word. An answer that is no whole number ("12abc", "7.5") is
// refused, named (RespostaEnter).
Result<std::optional<qint64>> CompteDesti(const QString& resposta);

// Moves the entry to the account `desti` in one transaction: refused when it
// is the entry's own account, when no account has that code, or when the
// entry has been transferred meanwhile; any failure (a number another
// workstation took meanwhile among them) leaves everything as it was. The
// entry's new number.
Result<qint64> MouApunt(Connexio& c, const ClauApunt& apunt, qint64 desti);
