#pragma once

#include "db/Import.h"
#include "db/Sentencia.h"
#include "foundation/DocumentsFets.h"
#include "foundation/PeriodeCartes.h"
#include "platform/Notices.h"
#include "platform/Result.h"
#include "platform/office/MergeData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connexio;
class Dialecte;
class Sessio;

// The premium-payment notices: every month the office reminds the cedents
// (or the contract's producer) of the premiums falling due in a period that
// nothing has been collected on. A run writes one letter per movement chosen
// and marks the movement claimed (DataReclamacio), which takes it out of
// every later list; the period's end is kept for the next run's proposal.

inline const QString ClauDataCartaPrimes = QStringLiteral("DataCartaPrimes");
inline const QString PlantillaAvisPrima = QStringLiteral("AvisoPagoPrima");

// The month after the last run's end; the month of `avui` before any run, or
// when what is stored is no date.
Result<PeriodeCartes> PeriodeAvisosPrimes(Connexio& c, const QDate& avui);

// Which premiums the list takes: those due from `desde` to `fins`, of one
// contract type or all ("" for all), of one contract or all, and of one
// company (the contract's cedent or producer) or all. A code chosen is
// compared as typed.
struct FiltreAvisosPrimes {
    QDate desde, fins;
    QString tipus;
    std::optional<QString> contracte, companyia;
};

// One movement of the list: its date, contract, number, the first line of
// what the documents print as insured, the contract's cedent (its producer
// when it has no cedent) and the amount still uncollected.
struct PrimaPendent {
    QString Codi;
    qint32 NumMoviment = 0;
    QDate DataInicial;
    QString Assegurat;
    QString Companyia;
    Import Pendent;
};

// The premium movements (TipusComunicacio 'P') not yet claimed, due in the
// period and with breakdown rows that nothing was collected on, one per
// movement, the amount summed over those rows.
Result<QList<PrimaPendent>> PrimesPendents(Connexio& c, const FiltreAvisosPrimes& f);
// Their statement: those breakdown rows, a movement's together.
Sentencia ConsultaPrimesPendents(const Dialecte& d, const FiltreAvisosPrimes& f);

// A movement to write a notice for.
struct MovimentAvisat {
    QString Codi;
    qint32 NumMoviment = 0;
};

// A notice's records: the addressee, the contract, due date, insured and the
// movement's total on every record, then each breakdown row's company and
// amount, collected or not, in the order of idMED; "Darrer" "S" on the last.
// With the contract's year, which files the letter, and the movement's
// idMEC, which finds it for its claim.
struct CartaAvisPrima {
    int CodiAny = 0;
    qint32 idMEC = 0;
    MergeData dades;
};

// Nullopt for a movement that has no breakdown row (any more).
Result<std::optional<CartaAvisPrima>> DadesAvisPrima(Connexio& c, const MovimentAvisat& m);

// The document code of a movement's notice, dated `avui`.
QString CodiAvisPrima(const MovimentAvisat& m, const QDate& avui);

// Writes the notices of the movements, in their order. With `substitueix`
// an earlier letter of the same name is replaced; otherwise it stays and
// "El documento ya existe" is told. A movement is marked claimed when its
// letter was written or already existed; a letter that could not be made
// leaves it unmarked, to be listed again. The movements' rows are read a
// group of movements at a time, and the marks written a group of letters at
// a time, a mark refused told after its group's letters. A failure to read
// the database stops the run there, told among the notices; a missing
// template makes no letter and marks nothing, told once. A movement without
// breakdown rows counts as done (TiradaFeta::noEscrits).
TiradaFeta GeneraAvisosPrimes(Sessio& s, const QList<MovimentAvisat>& moviments, bool substitueix);

// What the window says once the run ends: how many letters were written,
// or that none was, and how many could not be.
inline constexpr TextosTirada TextosAvisos{
    "No se ha generado ninguna carta de aviso de pago de primas para el intervalo de fechas "
    "indicado",
    " cartas  de aviso de pago de primas", " carta de aviso de pago de primas",
    " cartas de aviso de pago de primas"};
QString MissatgeAvisosFets(qsizetype cartes, qsizetype noEscrites = 0);
