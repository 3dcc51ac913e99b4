#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QString>
#include <optional>

class Connexio;

// Look-ups of companies and contract types shared by the documents.

// A column of the company as the documents print it: empty both when the
// company is not there and when the column holds nothing, since a document
// shows the two alike; a failure when the database could not be read.
Result<QString> NomCompanyia(Connexio& c, const QString& codi);
Result<QString> PaisCompanyia(Connexio& c, const QString& codi);
Result<QString> LogoCompanyia(Connexio& c, const QString& codi);
// The short name made safe for a file name: every character but the plain
// letters and digits becomes "-", so the length stays the same.
Result<QString> NomBreuFitxer(Connexio& c, const QString& codi);

// The names of the companies a run of documents prints, each read once: a
// run names few companies many times.
class NomsCompanyies {
public:
    explicit NomsCompanyies(Connexio& c)
        : c_(c)
    {
    }
    // NomCompanyia's text.
    Result<QString> nom(const QString& codi);
    // NomBreuFitxer's text.
    Result<QString> nomBreuFitxer(const QString& codi);
    // The company in the name of a document of its own, by a rule of the
    // company alone, so that no two companies ever get the same text,
    // whichever a run meets first: NomBreuFitxer's text while no other
    // company's short name makes the same text, regardless of case (as the
    // documents are looked for); else, and for a code no company has, that
    // text and the code between brackets ("SURRE(00006)"). No short name's
    // text holds a bracket, so that a company whose short name reads as
    // another's with its code ("SURRE-00006") keeps its own.
    Result<QString> nomFitxer(const QString& codi);
    // `nom`, another name the company's documents are filed under (its short
    // name as stored, an entry's copy of it), by the same rule: as it is while
    // no other company's short name makes the same text and it holds neither
    // a bracket nor a "/" (which a file name drops); else with the code
    // between brackets after it.
    Result<QString> nomFitxer(const QString& codi, const QString& nom);

private:
    Result<> llegeixNomsFitxer();

    Connexio& c_;
    QHash<QString, QString> noms_;
    QHash<QString, QString> nomsBreus_;
    // Every company's NomBreuFitxer text by its code, case folded, and how
    // many companies make each text: read once, at the first nomFitxer.
    std::optional<QHash<QString, QString>> breusPerCodi_;
    QHash<QString, int> companyiesPerBreu_;
};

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
