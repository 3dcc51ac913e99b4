#pragma once

#include "FallesProva.h"
#include "ProvaFinestres.h"
#include "ProvaSessio.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A session over a fresh database with what bordereaux are made of: the
// cedent 00001 "CEDENTE", the producer 00002 "PRODUCTOR", the reinsurer 00003
// "REASEG" and the branch "INC"; logged in with the given rights and the
// change history read as after the login. Today is 1 June 2024.
struct ProvaBorders : ProvaSessio {
    explicit ProvaBorders(const QString& accessos = QString(13, 'E'));
};

// A bordereau header written straight to the database.
struct Border {
    int id;
    QString codi;
    QDate data;
    int modificable = 1;
    int finalitzat = 0;
};
void creaBorder(Connexio& c, const Border& b);
// A line of the bordereau, with the contract (created when missing), the
// movement and the breakdown row `idMED` it stands for, of the reinsurer and
// providing intermediary given.
void creaLinia(Connexio& c, int idBorder, int idMED,
               const QString& contracte = "MAD-01/0000001/24/01-FQS",
               const QString& reasseguradora = "00003", const QString& dovrel = " ");
// The ids of the bordereaux the statement returns, in order, joined by ",".
QString ids(Connexio& c, const QString& sql, const QVariantList& valors = {});

inline const QString Contracte = "MAD-01/0000001/24/01-FQS";
// Origin of two letters: its branch is not at characters 5 and 6.
inline const QString ContracteCurt = "MA-01/0000002/24/01-FQS";

// A movement of the cedent 00001 with its one breakdown row `id`.
struct Mov {
    int id;
    QString codi = Contracte;
    QString tipusBorder = "P";
    int canviSigne = 0;
    int anulat = 0;
    QString dovrel = " ";
    QDate inici = QDate(2024, 3, 1);
    double importMov = 100, posat = 0; // ceded amount and what bordereaux posted of it
    double retencioCed = 10, retencioRea = 20;
};

// The contracts of the cedent 00001 of type FQS: Contracte and ContracteCurt
// of the branch "INC", and one of the branch "VID".
void creaContractes(Connexio& c);
void creaMoviment(Connexio& c, const Mov& m);

// The database refuses any change of the row of `taula` for `idMED`, with
// the text `motiu`.
void refusaCanvis(Connexio& c, const QString& taula, int idMED, const QString& motiu);
// Of breakdown row `idMED`, with the text "desglose refusado".
void refusaCanvisDesglos(Connexio& c, int idMED);

// Double-clicks a cell of the scrolling part of the line grid `graella`, as
// the user would.
void dobleClicLinia(QWidget& w, const QString& graella, int fila, int columna);

// Fills a search dialog as the user would: the two date boxes when not null,
// the option named when any, then each box that is given a text (typing
// chooses its frame's "Uno"); the boxes given none are left as loaded.
struct CaixaCerca {
    const char* caixa;
    QString text;
};
void ompleCerca(QWidget& d, const QString& desde, const QString& fins, const QString& opcio,
                const QList<CaixaCerca>& caixes);

// The search of a window run from its toolbar: `omple` fills the search
// dialog, which is then accepted. The list that opens gives the keys of its
// rows, the first `claus` columns joined by "/", sorted and joined by ",",
// and chooses the row whose keys are `tria` (the first when empty).
// "(refused)" when the dialog did not accept, "(no list)" when none opened.
QString cercaDesDe(QWidget& finestra, int claus, const std::function<void(QWidget*)>& omple,
                   const QString& tria = {});
