#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "db/RowSet.h"
#include "moviments/GravacioMoviment.h"

#include <memory>

// A session logged in with every right on a fresh database holding one
// contract without placement lines, the movement type "PR" and two
// sub-agents; the history of every audited table monitored.
struct ProvaGravacio : AmbBaseDades, ServeisProva {
    ProvaGravacio();

    static inline const QString Contracte = QStringLiteral("MAD-01/0000001/24/01-FQS");

    Connexio& c() { return sessio.connexio(); }
    bool ok() const { return error.isEmpty(); }

    struct Linia {
        QString reasseguradora, dovrel;
        double percentatge = 100;
        QVariant comisioCedent = 0, comisioDovrelCedent = 0, comisioReasseguradora = 0,
                 comisioDovrel = 0;
        bool teSubAgents = false;
    };
    bool afegeixLinia(const Linia& l);
    // A sub-agent (1 or 2) of the contract, or of a line when `reasseguradora`
    // is given; kind 0 "s/corretaje", 1 "s/prima", or any other value.
    bool afegeixSubAgent(int codi, const QVariant& tipus, double percent,
                         const QString& reasseguradora = {}, const QString& dovrel = {});
    bool marcaSubAgentsContracte();

    // The opener's row set of the contract's movements, by number.
    RowSet& moviments();
    // A movement of 1.000,00 charged in full, from 01/01/2024 to 31/12/2024,
    // paid once, with commissions, from cedent to reinsurer.
    static EntradaMoviment entrada();
    EstatMoviment grava(const EntradaMoviment& e, int tipusTreball = 1, double colocat = 100);

    qint64 compta(const QString& sqlCount, const QVariantList& valors = {});
    // ImportMov of each breakdown row of the movement, by reinsurer.
    QString imports(int numMoviment);

    QString error;

private:
    std::unique_ptr<RowSet> moviments_;
};
