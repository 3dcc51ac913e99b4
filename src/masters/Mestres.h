#pragma once

#include "db/Referencies.h" // MissatgeUs
#include "platform/Result.h"

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Connexio;
class RowSet;
class Sessio;

// What the master data shares: the number a new row takes and the refusal to
// delete a row that other rows still name.

// The highest value that `sqlMaxim` reads, plus 1; 1 when it reads none (an
// empty table). The failure when it cannot be read: the save that needed
// the number is refused.
Result<qint64> SeguentNumero(Connexio& c, const QString& sqlMaxim, const QVariantList& valors = {});

// The refusal of a save whose new row could not be numbered.
Failure SenseNumero(const Failure& motiu);

// Writes the number drawn for a new row into its field. Refused when no
// number could be drawn, or when it is longer than `longitud` characters (the
// box it shows in would cut it into another code).
Result<> PosaNumero(RowSet& rs, const QString& camp, const Result<qint64>& numero, int longitud);
// The same for a row whose code may have been typed: only a blank code takes
// a number, drawn then by `seguent`.
Result<> NumeraSiBuit(RowSet& rs, const QString& camp,
                      const std::function<Result<qint64>()>& seguent, int longitud);

// The columns of another table that hold the key of a row to delete; a row
// naming the key in any of them keeps the row.
struct Referencia {
    Referencia(QString t, QString col, QString cond = {}, bool text = false)
        : Referencia(std::move(t), QStringList{std::move(col)}, std::move(cond), text)
    {
    }
    Referencia(QString t, QStringList cols, QString cond = {}, bool text = false)
        : taula(std::move(t))
        , columnes(std::move(cols))
        , condicio(std::move(cond))
        , comText(text)
    {
    }
    QString taula;
    QStringList columnes;
    QString condicio; // a further condition of ours, "TipusCia = 'S'"; empty for none
    bool comText;     // the columns keep the key as text
};

// The first table of `refs` with a row naming `clau`; "" when none does.
Result<QString> TaulaQueUsa(Connexio& c, const QList<Referencia>& refs, const QVariant& clau);

// Rows that go with the one deleted (a company's contacts), deleted inside the
// same transaction before it.
using EsborraDependents = std::function<Result<>(const QVariant& clau)>;

// Deletes the current row of `rs` with its history under `nomTaula`, with the
// rows of `dependents`, in one transaction, unless a table of `refs` names its
// key `campClau`: the check runs inside the transaction, and its refusal is
// MissatgeUs of that table. The caller has asked the user.
Result<> EsborraNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                       const QList<Referencia>& refs, const EsborraDependents& dependents = {});
