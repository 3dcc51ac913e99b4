#pragma once

#include "ComprovacioMoviment.h"
#include "Desglos.h"
#include "EntradaMoviment.h"
#include "Periodes.h"
#include "platform/Notices.h"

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
    // The last movement written: the one saved, or the last part of one split.
    ValorsMoviment valors;
    int parts = 1; // the movements a new one was split into
    // "Eliminar desglose por reaseguradora" with the grid shown, "Crear desglose
    // por reaseguradora" with it hidden, after a full save.
    bool cmbBorrarAux = false;
    bool cmbAfegirAux = false;
    // What the editor tells the user once the save returns, in order, each
    // with its icon: why nothing was written, or what a save that was done
    // left behind (breakdown rows without their placement line).
    Notices avisos;
};

// The save of the movement editor (its button cmbGravar), from the values its
// checks let through (ComprovaMoviment): saves an unmodifiable movement's
// remarks only, splits a new movement by its payment frequency, numbers and
// writes each movement through the change history and builds its breakdown by
// placement line. All the movements of a save and their breakdown rows land
// together or none of them: a failure is handed back among the notices and the
// editor keeps what was typed, in the mode it was in. The split and the
// recalculation are asked through `pregunta`.
//
// `tDades` is the opener's row set of the contract's movements, standing on the
// movement shown when modifying; the save adds the new movements to it and
// leaves it standing on the last. It is on the session's connection, which
// holds no transaction when the save starts: the counters' numbers are taken
// before the save's own.
class GravacioMoviment {
public:
    GravacioMoviment(Sessio& s, RowSet& tDades, ContexteMoviment contexte, Asks pregunta);

    // Whether the save writes the whole movement, economic values included:
    // false for a movement that may no longer change.
    bool completa() const;
    EstatMoviment grava(const ValorsMoviment& v);
    // What the editor shows when nothing was written.
    EstatMoviment senseDesar() const;

    // Told of each movement as it is written, the part it is of a new
    // movement split in `parts`, so that the editor shows them one after the
    // other.
    using Escrivint = std::function<void(const ValorsMoviment& v, int part, int parts,
                                         const QVariant& NumMoviment, const QVariant& idMEC)>;
    void alEscriure(Escrivint f) { escrivint_ = std::move(f); }

    static QString MissatgeSenseColocat();
    static QString PreguntaRecalcula();

private:
    // What the save decided before writing anything.
    struct Pla {
        QList<ValorsMoviment> moviments;
        bool refes = true; // the breakdown is built
        ColocacioDesglos colocacio;
        BlocNumeros idMEC, idMED;
        QStringList senseLinia; // breakdown rows left without their line
    };

    // The numbers of a movement written.
    struct Numeros {
        QVariant NumMoviment, idMEC;
    };

    std::optional<Pla> planeja(const ValorsMoviment& v);
    EstatMoviment escriuPla(Pla& pla, EstatMoviment estat);
    EstatMoviment gravaParcial(const ValorsMoviment& v);
    std::optional<QList<ValorsMoviment>> divideix(const ValorsMoviment& v);
    bool decideixRefer(const ValorsMoviment& v);
    bool preparaDesglos(Pla& pla);
    bool reservaNumeros(Pla& pla);
    Result<Numeros> escriu(Pla& pla);
    Result<Numeros> escriuMoviment(const ValorsMoviment& m, Pla& pla, int& numMoviment);
    Result<> escriuCamps(const ValorsMoviment& v);
    Result<> tornaA(const QVariant& numMoviment);
    void avisa(Notice::Kind kind, const QString& text) { avisos_ << Notice{kind, text}; }

    Sessio& s_;
    RowSet& tDades_;
    ContexteMoviment ctx_;
    Asks pregunta_;
    Escrivint escrivint_;
    Notices avisos_;
};

// The value a date column of a movement takes: Null for no date.
QVariant DataOpcional(const QDate& d);
