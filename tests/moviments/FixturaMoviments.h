#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

class Connexio;

// Contracts and movements for the settlement statuses and the movement listing.
namespace fixtura {

// Today for these tests, and start dates around it: contract A falls due 30
// days after a movement's start, contract B has no payment days.
inline const QDate Avui(2024, 6, 15);
inline const QDate NoVencut(2024, 6, 1);    // due 1 July
inline const QDate VencAvui(2024, 5, 16);   // due today
inline const QDate VencutAhir(2024, 5, 15); // due yesterday
inline const QDate Antic(2024, 1, 1);
inline const QString ContracteA = QStringLiteral("MAD-01/0000001/24/01-FQS");
inline const QString ContracteB = QStringLiteral("BCN-02/0000002/24/01-CQS");

bool creaContractes(Connexio& c);

// One movement with one breakdown row.
struct Moviment {
    QString contracte = ContracteA;
    QVariant inicial = NoVencut;
    QVariant canviSigne = 0;
    QVariant anulat = 0;
    QVariant reclamacio{};
    QVariant tipusComunicacio = "P";
    QVariant importMov = 100.0, retCed = 10.0, retRea = 15.0;
    double movCobrat = 0, movPagat = 0, cedCobrada = 0, cedPagada = 0, reaCobrada = 0,
           reaPagada = 0;
};

// The breakdown row's idMED (also the movement's number and idMEC), or -1 when
// it could not be added.
int afegeix(Connexio& c, const Moviment& m);

} // namespace fixtura

Q_DECLARE_METATYPE(fixtura::Moviment)
