#pragma once

#include "ProvaLiquidacions.h"
#include "accounts/ConnexioComptabilitat.h"

// The settlements' session and entries (accounts 1 "Caja" and 2 "Banco"),
// with what the accounts window reads besides.

// One more line of an entry on the breakdown row `idMED`, which another
// entry's line made.
void liquidaDeNou(Connexio& c, const Apunt& a, int idMED);

// A commission line of a sub-agent entry on a breakdown row of its own
// (`idMED`), for the sub-agent 7.
struct LiniaSubAgent {
    int idMED;
    double comissio = 0, irpf = 0;
};
void creaLiniaSubAgent(Connexio& c, const Apunt& a, const LiniaSubAgent& l);

// A movement share on a contract and a movement of its own (numbered by
// `idMED`), with both sides' companies: the contract's cedent and
// intermediary and the share's reinsurer and intermediary. A Null name or
// code is written Null.
struct Participacio {
    int idMED;
    QString cedent = "00001", nomCedent = "CEDENTE";
    QString dovrelCedent = " ", nomDovrelCedent = " ";
    QString reasseguradora = "00003", nomReasseguradora = "REASEG";
    QString dovrelReasseguradora = " ", nomDovrelReasseguradora = " ";
    // ImportMov, ImportMovCobrat, ImportMovPagat, RetencioCed, its collected
    // and paid parts, RetencioRea, its collected and paid parts.
    QList<double> imports = {100, 0, 0, 10, 0, 0, 20, 0, 0};
};
void creaParticipacio(Connexio& c, const Participacio& p);

// A line of the entry on that share: its direction, the original amount and
// the two differences.
struct LiniaApunt {
    int idMED;
    QString pagamentCobrament = "C";
    double impOriginal = 100, impDiferencia = 0, retDiferencia = 0;
};
void creaLiniaApunt(Connexio& c, const Apunt& a, const LiniaApunt& l);

// An accounting server that answers as told: it refuses to open, or to
// commit, and remembers whom it let in and how each opening ended.
struct ServidorComptable {
    bool falla = false;
    bool fallaConfirma = false;
    QList<DadesComptabilitat> obertures;
    int confirmades = 0, desfetes = 0;
};
FabricaComptabilitat FabricaFalsa(ServidorComptable& s);

struct LiniaAssentament;

// The settlements' session where every company, financial account and
// sub-agent 7 has its ledger accounts: 430 and 705 before a company's code,
// 5720000 before an account's, 4100000 before the sub-agent's. The reinsurer
// 00006 "REASEG2" joins the reinsurer 00003.
struct ProvaTraspas : ProvaLiquidacions {
    explicit ProvaTraspas(const QString& accessos = QString(13, 'E'));
};

// A finalised bordereau of the cedent 00001, type FQS and branch INC.
struct BorderTraspas {
    int id;
    QDate data = QDate(2024, 3, 31);
    QString tipusBorder = "P";
    int finalitzat = 1;
    QString traspassat = {};
};
void creaBorderTraspas(Connexio& c, const BorderTraspas& b);
// A line of that bordereau on a movement of its own (`idMED`), with its
// received amount and cedent commission, signed as its gathering signs them
// (by the bordereau's kind and the movement's direction), and the office's
// brokerage: the reinsurer's commission is the cedent's and that.
struct LiniaBorderTraspas {
    int idBorder, idMED;
    QString reasseguradora = "00003";
    double import = 100, retencio = 10;
    int canviSigne = 0;
    double corretatge = 0;
};
void creaLiniaBorderTraspas(Connexio& c, const LiniaBorderTraspas& l);

// Each line as "+" when it opens its entry (else a blank), "D" or "H", the
// account, the amount and the concept, blank-separated.
QStringList Resum(const QList<LiniaAssentament>& linies);

// The stamps of the bordereaux, then of the entries, as "id=stamp" and
// "account/number=stamp" ("-" when none), in key order.
QString Segells(Connexio& c);
