#pragma once

#include "db/Import.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class Connexio;
class Sessio;

// The breakdown grid of the movement editor: a movement's breakdown rows,
// one per placement line, grouped by intermediary with a subtotal per
// intermediary of more than one line and a grand total; and the hand
// correction of one row's three stored amounts.

// One breakdown row as the grid shows it, with the three differences the
// query computes.
struct FilaDesglos {
    qint64 idMED = 0;
    QString CodiDovrel, NomReasseguradora, NomDovrel;
    Import ImportMov, RetencioCed, ImportCed, Corretatge, RetencioRea, ImportRea, ImportSubAgent;
    QDate DataBordereaux;
};

// The rows of the movement, by CodiDovrel, then CodiReasseguradora.
Result<QList<FilaDesglos>> LlegeixDesglosMoviment(Connexio& c, const QString& codi,
                                                  int numMoviment);

// A line of the grid below its heading.
struct LiniaGraellaDesglos {
    enum Tipus { Dades, Subtotal, Separador, Total };
    Tipus tipus = Dades;
    std::array<QString, 11> textos;
    // The cells whose text is blue: a subtotal's (2 to 9) and the total's (3 to 9).
    bool blava(int columna) const;
};

inline constexpr int ColumnesDesglos = 11;
QStringList CapcaleresDesglos();

// The grid's lines: no line at all without rows (the grid then shows one
// empty line); otherwise the rows with their subtotals, the dashed line and
// the total.
QList<LiniaGraellaDesglos> LiniesGraellaDesglos(const QList<FilaDesglos>& files);

// The stored amount that a column corrects by hand: 3 ImportMov, 4
// RetencioCed, 7 RetencioRea, each with its question; nullopt for the others.
struct CampCorregible {
    const char* camp;
    const char* pregunta;
};
std::optional<CampCorregible> CampDeColumna(int columna);

// Asks for a text: the question, the caption and the default answer; nullopt
// when cancelled.
using DemanaText = std::function<std::optional<QString>(
    const QString& pregunta, const QString& titol, const QString& perDefecte)>;

// The hand correction of the amount of `columna` (CampDeColumna) of the row
// `idMED`: asks for the new amount with the stored one as the default answer
// and saves it with its change history; a change another user made to the
// row meanwhile fails the save. False when the answer changed nothing
// (RespostaImport); an answer that is no number is refused.
Result<bool> CorregeixDesglos(Sessio& s, qint64 idMED, int columna, const DemanaText& demana);
