#pragma once

#include "ProvaSessio.h"

#include <QDate>
#include <QList>
#include <QString>

// A month of the office done as the program does it: contracts placed with
// reinsurers and their movements written as the movement editor leaves them,
// then bordereaux and settlement entries filled by the program's own
// gathering and closed by its own finalising, so that every amount, sign and
// settled column is the one the program writes.

// A placement line: the reinsurer, its share and the providing intermediary
// through which it is placed (blank for none).
struct ColocacioMes {
    QString reasseguradora;
    double percentatge;
    QString dovrel = "";
};

// A contract of the cedent and the producing intermediary `productor` (none
// when blank), of the branch `ram` and of the type its code ends with, placed
// by `colocacio` with the cedent's and the reinsurers' commissions given in
// percent of each share; the sub-agent `subAgent`, when one is named, earns
// `percentSubAgent` % of the office's commission.
struct ContracteMes {
    QString codi;
    QString ram;
    QList<ColocacioMes> colocacio;
    double comissioCedent = 20, comissioReasseguradora = 25;
    QString cedent = "00001";
    int subAgent = 0;
    double percentSubAgent = 0;
    QString productor = "";
};
void creaContracteMes(Connexio& c, const ContracteMes& k);

// A movement of the contract, `id` its number in the contract and in the
// whole office, its total shared out by the placement lines as breakdown
// rows 10 × id + 1, 2...: a premium ("P"), a claim ("S") or a reserve ("R"),
// claims and reserves bearing no commission. `canviSigne` sends the money to
// the cedent: a return premium, a claim. It is settled by the settlement
// type `tipusLiquidacio`: standard, or by the cedent's or the reinsurers'
// current account.
struct MovimentMes {
    int id;
    double total;
    QString tipusBorder = "P";
    bool canviSigne = false;
    QDate inici = QDate(2024, 1, 10);
    int tipusLiquidacio = 0;
};
void creaMovimentMes(Connexio& c, const ContracteMes& k, const MovimentMes& m);

// A bordereau of the cedent and the producer `productor` (none when blank),
// saved new with its kind, type, branch, date and code; its lines gathered
// from every candidate, verified and the bordereau finalised.
struct BorderMes {
    int id;
    QString tipusBorder;
    QString tipus;
    QString ram;
    QDate data;
    QString codi;
    QString cedent = "00001";
    QString productor = "";
};
void fesBorderMes(ProvaSessio& p, const BorderMes& b);

// A settlement entry of the type `tipusLiquidacio` with the company on the
// account `banc` (made when missing), dated `data`: its lines gathered from
// the shares of the movements `moviments` of the contract, movement by
// movement (every movement of the contract at once when none is named), each
// received in full or for `part` of what it expects, verified, and the entry
// finalised with the sums of its lines as the statement's totals, the total
// typed `exces` over theirs.
struct LiquidacioMes {
    int numero;
    QDate data;
    QString tipusCia, codiCia;
    QString contracte;
    QList<int> moviments;
    double part = 1;
    int banc = 1;
    int tipusLiquidacio = 0;
    double exces = 0;
};
void fesLiquidacioMes(ProvaSessio& p, const LiquidacioMes& l);

// The sub-agent's settlement `numero` on the account 1, dated `data`: its
// commissions gathered from the cedent side's finalised settlements of the
// contract, verified, and the settlement finalised with their net sum.
void fesLiquidacioSubAgentMes(ProvaSessio& p, int numero, const QDate& data, int subAgent,
                              const QString& contracte);

// What a grouped account workbook of the month shows: "company name:
// balance to the date", the sum of its opening balance, technical rows and
// remittances; why not when it cannot be read.
QString SaldoAgrupatMes(const QString& cami);
