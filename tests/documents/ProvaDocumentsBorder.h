#pragma once

#include "ProvaFinestres.h"
#include "ProvaSessio.h"
#include "documents/DocumentsBorder.h"
#include "documents/frmImpressionsBorder.h"

class QTemporaryDir;

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <memory>

// A session over a fresh database with the parties of a bordereau's
// documents: the cedent 00001 "NORTE", the intermediary 00002 "MEDIA", the
// reinsurers 00003 "SURRE" and 00004 "OTRA RE", the branches "12"
// (Incendios, Fire) and "13".
struct ProvaDocumentsBorder : ProvaSessio {
    explicit ProvaDocumentsBorder(const QString& accessos = QString(13, 'E'));
};

// A bordereau header of the cedent 00001 (a Null producer when `dovrel` is).
struct BorderProva {
    int id;
    QVariant dovrel = QString();
    QDate data = QDate(2006, 3, 31);
    QString tipusBorder = "P";
    QString tipus = "FQS";
    QString ram = "12";
    QString cedent = "00001";
    QString codi = "2005/4";
};
void creaBorderProva(Connexio& c, const BorderProva& b);

// The bordereaux of 31/03/2006 without producer ('') that a date's
// documents read: premiums (1), claims (2) and reserves (3) of FQS and
// branch 12, and premiums of type FXL (4) and of branch 13 (5).
void creaGermansProva(Connexio& c);

// A run's documents, its notices added to `avisos`: the run as the tests
// read it.
QList<DocumentFet> documentsDe(const DocumentsFets& fets, Notices& avisos);

// The bordereau as stored: the cedent 00001 without producer, FQS, branch
// 12, 31/03/2006, code "2005/4", premiums.
BorderActual BorderProvaActual();

// The bordereau documents window on `b`, stored as it stands under its key
// (added, or its header written over), shown.
std::unique_ptr<frmImpressionsBorder>
obreImpressionsBorder(ProvaSessio& p, const BorderActual& b = BorderProvaActual(),
                      const TipusDocumentsBorder& tipus = TipusDocumentsBordereaux());

// A line of bordereau `idBorder`: movement `idMED` of the contract (made
// with its placement line when missing: 25 % placed, 25 % commission), whose
// reference is "m<idMED>", from 01/01/2006 to 31/03/2006, 25 of 100 on the
// bordereau with a commission of 5. Nothing of it is settled; a claim or a
// reserve sends its money to the cedent.
struct LiniaProva {
    int idBorder;
    int idMED;
    QString contracte = "MAD-12/0000001/05/01-FQS";
    QString reasseguradora = "00003";
    QString dovrel = " ";
    int any = 2005;
    QString tipusBorder = "P";
};
void creaLiniaProva(Connexio& c, const LiniaProva& l);

// The claims of the lines paid to the cedent 00001 by the program's own
// settlement, an entry each numbered after its breakdown row: in full, or
// only `part` of each.
void pagaSinistresProva(ProvaSessio& p, const QList<LiniaProva>& linies, double part = 1);

// Empty files under the documents' folder, for the windows to find.
void creaDocumentsBuits(const QTemporaryDir& docs, const QStringList& fitxers);
