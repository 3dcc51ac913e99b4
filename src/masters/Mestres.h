#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class Binder;
class Connexio;
class QLineEdit;
class QWidget;
class RowSet;
class Sessio;

// What the master-data windows share: the number a new row takes, the save of
// a window's bound boxes with their history, and the refusal to delete a row
// that other rows still name.

// The text box `txtFields_<index>` of a master window, taking at most `longitud`
// characters.
QLineEdit* CaixaText(QWidget* pare, int index, int longitud);
// The same, or the notes box (a memo) when `longitud` is 0.
QWidget* CaixaCamp(QWidget* pare, int index, int longitud);

// The highest value that `sqlMaxim` reads, plus 1; 1 when it reads none (an
// empty table). -1 when it cannot be read: the save that needed the number is
// refused.
qint64 SeguentNumero(Connexio& c, const QString& sqlMaxim, const QVariantList& valors = {});

// Shows why no number could be drawn; always false, for the caller to return.
bool RefusaSenseNumero(Sessio& s);

// Writes the number drawn for a new row into its bound box, to be saved with
// the row. False, after telling why, when no number could be drawn (-1) or
// the box cannot hold it.
bool PosaNumero(Sessio& s, Binder& b, QLineEdit* caixa, qint64 numero);

// Writes the window's changed boxes into the current row and saves it with its
// history under `nomTaula`. A failed save keeps the edit pending, so that the
// next save writes it again instead of writing the boxes into another row.
bool DesaAmbHistoric(Sessio& s, Binder& b, const QString& nomTaula);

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

// The first table of `refs` with a row naming `clau`; "" when none does. When
// a table cannot be read, "" with the reason in `error`.
QString TaulaQueUsa(Connexio& c, const QList<Referencia>& refs, const QVariant& clau,
                    QString* error);

// Rows that go with the one deleted (a company's contacts), deleted inside the
// same transaction before it; false, with the reason in `missatge` unless the
// user has been told, when they could not go.
using EsborraDependents = std::function<bool(const QVariant& clau, QString& missatge)>;

// Deletes the current row of `rs` with its history under `nomTaula`, once the
// user agrees, unless a table of `refs` names its key `campClau`: then the
// message says which table. The check runs again inside the transaction of the
// delete, which also deletes the rows of `dependents`. False when nothing was
// deleted, after the message.
bool EsborraSiNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                     const QList<Referencia>& refs, const EsborraDependents& dependents = {});
