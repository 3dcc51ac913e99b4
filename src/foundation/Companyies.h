#pragma once

#include "db/Result.h"

#include <QHash>
#include <QString>

class Connexio;

// Look-ups of companies and contract types shared by the documents.

QString NomCompanyia(Connexio& c, const QString& codi);
QString PaisCompanyia(Connexio& c, const QString& codi);
QString LogoCompanyia(Connexio& c, const QString& codi);
// The short name made safe for a file name: every character but the plain
// letters and digits becomes "-", so the length stays the same.
QString NomBreuFitxer(Connexio& c, const QString& codi);

// The long names of the contract type (the code's last three characters).
QString DescripcioNegoci(const QString& codiContracte, bool facOblig);
QString DescripcioNegociAngles(const QString& codiContracte, bool facOblig);

// Who a document goes to: the company and, when it has one, its documentation contact.
struct AdrecaEnviament {
    QString Codi, Nom, NomBreu, Contacte, Adreca, CP, Poblacio, Provincia, Pais;
};

// The second company (an intermediary) wins when its code is given; codes
// are trimmed, so that a blank one is no company. A company that does not
// exist gives a block with only its code and the contact passed.
Result<AdrecaEnviament> DadesEnviament(Connexio& c, const QString& codi1,
                                       const QString& contacte1, const QString& codi2,
                                       const QString& contacte2);

// The addressees of a run of letters, each read once: a run writes many
// letters to few companies.
class Destinataris {
public:
    explicit Destinataris(Connexio& c)
        : c_(c)
    {
    }
    // DadesEnviament's block, read the first time it is asked for.
    Result<AdrecaEnviament> de(const QString& codi1, const QString& contacte1,
                               const QString& codi2, const QString& contacte2);

private:
    Connexio& c_;
    QHash<QString, AdrecaEnviament> llegits_;
};
