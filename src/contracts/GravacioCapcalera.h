#pragma once

#include "platform/Result.h"
#include "platform/Notices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Connexio;
class RowSet;

// What the contract window's header boxes hold as typed, for the save.
struct EntradaCapcalera {
    QString origen;
    QString ram;
    QString any;
    QString tram;
    QString cedent;
    QString productor;
    QString moneda;
    QString dataEfecte;
    QString dataVenciment;
    QString horaEfecte;
    QString horaVenciment;
    QString ordre;
    QString primaTotal;
    QString capitalTotal;
    QString gestor;
    QString clausulaPagament;
};

// The checks' outcome: the message of every check that failed, in the order
// they run, and the copies of the masters found (column, value), which the
// window takes whether or not the save goes on.
struct RevisioCapcalera {
    QStringList errors;
    QList<QPair<QString, QVariant>> noms;
};

inline const QString MissatgeCodiExistent = QStringLiteral("Código de contrato ya existente");

// The save of a contract header, without the window: the checks of what was
// typed, the risk number and code, and the columns derived at every save.
class GravacioCapcalera {
public:
    explicit GravacioCapcalera(Connexio& c)
        : c_(c)
    {
    }

    // Every check runs, whatever the earlier ones found. The codes are looked
    // up as typed; a manager code that is not a whole number is no manager.
    Result<RevisioCapcalera> revisa(const EntradaCapcalera& e) const;

    // Whether another header than the one stored as `codiLlegit` has `codi`.
    Result<bool> codiOcupat(const QString& codi, const QString& codiLlegit = {}) const;

    // Inside the save's transaction: a new header takes the lowest risk number
    // that no header uses, held by the counter until the transaction ends; then
    // the header's code is composed from its fields, at every save, and refused
    // when another header has it: a stored code always is its fields'
    // composition, one of older data not made by the rule too, and the rows
    // that name it follow. Returns the code, also written into the row; the
    // counter's wrap goes into `avisos`.
    Result<QString> numera(RowSet& capcalera, bool nou, Notices& avisos) const;

private:
    Connexio& c_;
};

// The sum-insured text stored with the header: the sum insured for the
// proportional types, "limit xs priority" for the excess and stop-loss ones,
// each amount as the money format shows it whatever the locale; an empty
// amount gives an empty part. nullopt for a type that keeps its text.
std::optional<QString> SumaAssegurada(const QString& tipus, const QVariant& sumaAssegurada,
                                      const QVariant& limit, const QVariant& prioritat);
