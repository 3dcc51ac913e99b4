#pragma once

#include "ComprovacioMoviment.h"
#include "Desglos.h"
#include "EntradaMoviment.h"
#include "Periodes.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <functional>

class RowSet;
class Sessio;

// What the movement editor shows once its save is done.
struct EstatMoviment {
    bool desat = false;   // rows were written
    int TipusTreball = 1; // 2 after a full save; unchanged when nothing was written
    QVariant NumMoviment, idMEC;
    EntradaMoviment entrada; // the boxes: the last movement written, or what was typed
    // "Eliminar desglose por reaseguradora" with the grid shown, "Crear desglose
    // por reaseguradora" with it hidden, after a full save.
    bool cmbBorrarAux = false;
    bool cmbAfegirAux = false;
};

// The save of the movement editor (its button cmbGravar): checks what was
// typed, saves an unmodifiable movement's remarks only, splits a new movement
// by its payment frequency, numbers and writes each movement through the
// change history and builds its breakdown by placement line. All the movements
// of a save and their breakdown rows land together or none of them: a failure
// is shown and the editor keeps what was typed, in the mode it was in.
//
// `tDades` is the opener's row set of the contract's movements, standing on the
// movement shown when modifying; the save adds the new movements to it and
// leaves it standing on the last. It is on the session's connection, which
// holds no transaction when the save starts: the counters' numbers are taken
// before the save's own.
class GravacioMoviment {
public:
    GravacioMoviment(Sessio& s, RowSet& tDades, ContexteMoviment contexte);

    EstatMoviment grava(const EntradaMoviment& e);

    // Told of each movement as it is written, so that the editor shows the
    // movements of a split one after the other.
    using Escrivint = std::function<void(const EntradaMoviment& e, const QVariant& NumMoviment,
                                         const QVariant& idMEC)>;
    void alEscriure(Escrivint f) { escrivint_ = std::move(f); }

    static QString MissatgeSenseColocat();
    static QString PreguntaRecalcula();

private:
    // A movement to write: its values and what its boxes show.
    struct Moviment {
        ValorsMoviment valors;
        EntradaMoviment entrada;
    };
    // What the save decided before writing anything.
    struct Pla {
        QList<Moviment> moviments;
        bool refes = true; // the breakdown is built
        ColocacioDesglos colocacio;
        BlocNumeros idMEC, idMED;
        QStringList senseLinia; // breakdown rows left without their line
    };

    // The numbers of a movement written.
    struct Numeros {
        QVariant NumMoviment, idMEC;
    };

    std::optional<Pla> planeja(const EntradaMoviment& e);
    EstatMoviment escriuPla(Pla& pla, EstatMoviment estat);
    EstatMoviment gravaParcial(const EntradaMoviment& e);
    std::optional<QList<Moviment>> divideix(const EntradaMoviment& e, const ValorsMoviment& v);
    bool decideixRefer(const EntradaMoviment& e, const ValorsMoviment& v);
    bool preparaDesglos(Pla& pla);
    bool reservaNumeros(Pla& pla);
    Result<Numeros> escriu(Pla& pla);
    Result<Numeros> escriuMoviment(const Moviment& m, Pla& pla, int& numMoviment);
    void escriuCamps(const Moviment& m);
    EstatMoviment estatInicial(const EntradaMoviment& e) const;
    void tornaA(const QVariant& numMoviment);

    Sessio& s_;
    RowSet& tDades_;
    ContexteMoviment ctx_;
    Escrivint escrivint_;
};

// The value a date column of a movement takes: Null for no date.
QVariant DataOpcional(const QDate& d);
