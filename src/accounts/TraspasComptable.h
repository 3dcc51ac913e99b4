#pragma once

#include "accounts/ConsultesApunts.h"
#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class Connexio;
class ConnexioComptabilitat;
class Dialecte;
struct ConfigCompta;

// The transfer to general accounting: the journal entries of the finalised
// bordereaux not yet transferred and of the finalised company and sub-agent
// settlements of a period, composed before anything is written; the user
// reads them line by line as the rows are read, and then every source row
// takes the run's stamp in one short transaction, so that none is
// transferred twice.

// The dates of a run: the settlements' period and the posting date. An
// invalid date is one the user typed wrong.
struct PeriodeTraspas {
    QDate desde, fins, comptabilitzacio;
};

// One journal line; `primera` opens its entry.
struct LiniaAssentament {
    bool primera = false;
    QString compte;
    Import import;
    bool deure = false; // Debe; Haber otherwise
    QString concepte;
    bool operator==(const LiniaAssentament&) const = default;
};

// A run composed: its lines in the order they are shown (when kept), and
// the rows it stamps, each once.
struct Traspas {
    QString segell;
    QList<LiniaAssentament> linies;
    QList<qint64> borders;
    QList<ClauApunt> apunts;
};

inline const QString MissatgeTraspasConcurrent = QStringLiteral(
    "Algunos registros ya han sido traspasados por otro usuario. No se ha traspasado nada.");

// The end of the calendar quarter before the one `avui` falls in.
QDate FiTrimestreAnterior(const QDate& avui);

// The first date check the period fails, in the order the boxes stand.
Result<> ComprovaDates(const PeriodeTraspas& p);

// Every company, reinsurer's commission, sub-agent and financial account has
// a ledger account of `digits` characters, blanks around it aside; the first
// kind that does not refuses the run.
Result<> ComprovaComptesComptables(Connexio& c, int digits);

// The company code, then "1" filled with zeros to ten characters with it,
// then the posting date as dd/mm/yy.
QString SegellTraspas(const QString& empresa, const QDate& comptabilitzacio);

// Receives each journal line as it is composed.
using MostraLinia = std::function<void(const LiniaAssentament&)>;

// The journal of a run, from the three sources in order, each line handed to
// `mostra` as soon as the rows it sums are read; the run keeps no line, only
// the keys of the rows it stamps. Nothing is written. Each share is posted
// on the companies that settle its money: the movement's producer, when it
// has one, for the cedent, and the intermediary it is placed through, when
// there is one, for the reinsurer; a share of a movement settled by current
// account on which the office earns no brokerage is not posted, since its
// money never passes through the office (its bordereau is stamped all the
// same). Refused, before any line, when the office's brokerage on a share
// needs a ledger account that company of the reinsurer side lacks.
Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p,
                               const MostraLinia& mostra);
// The same, with the lines kept in the run.
Result<Traspas> ComposaTraspas(Connexio& c, const ConfigCompta& cfg, const PeriodeTraspas& p);

// The statements the journal is read from, each in the order of its
// entries: the lines of the finalised bordereaux not yet transferred, and
// the lines of the finalised company and sub-agent settlements not yet
// transferred of a period (its first and last dates bound).
QString ConsultaLiniesBorders(const Dialecte& d);
QString ConsultaLiniesApunts(const Dialecte& d);
QString ConsultaLiniesSubAgents();

// The line as its message box shows it.
QString TextLiniaAssentament(const LiniaAssentament& l);

// Stamps every row of the run in one transaction, which commits only after
// the accounting database's; a row another run stamped meanwhile, or any
// failure, rolls both back and stamps nothing.
Result<> SegellaTraspas(Connexio& c, ConnexioComptabilitat& comptabilitat, const Traspas& t);
