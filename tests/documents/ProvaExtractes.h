#pragma once

#include "ProvaDocumentsBorder.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// The account statements' office: the bordereau parties, a bank for the
// settlements, the program's templates and a documents folder of its own,
// the cedent's statements under "Saldos/", the others under "Comptes/".
struct ProvaExtracte : ProvaDocumentsBorder {
    QTemporaryDir docs;

    ProvaExtracte();
    QString fitxer(const QString& carpeta, const QString& nom) const;
};

// The date of the bordereaux of BorderProvaActual().
inline const QDate DataExtracte(2006, 3, 31);

// A settlement entry `numero` with the company, of one line on the
// breakdown row `idMED`: a collection, or a payment when the amount is
// negative, stamped with `carta` when it is a date.
struct CobramentProva {
    int numero;
    double import = 100;
    double retencio = 10;
    QVariant carta = {};
    QString tipusCia = "C";
    QDate data = QDate(2006, 3, 15);
    bool finalitzat = true;
    int idMED = 1;
    QString codiCia = "00001";
};
void creaCobrament(ProvaSessio& p, const CobramentProva& c);

// "[producer|second company] date: technical previous collections final"
// of the company's balance records, by date, producer and second company.
QStringList registresSaldo(ProvaSessio& p, const QString& codiCia);

// The stamp of each settlement entry's line, by entry: "entry:dd/MM", or
// "entry:-" for none.
QStringList segells(ProvaSessio& p);

// The texts of the paragraphs of a merged document's body.
QStringList paragrafsDocument(const QString& cami);
