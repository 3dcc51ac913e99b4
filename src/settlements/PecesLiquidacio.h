#pragma once

#include "app/TriaLlista.h"
#include "bordereaux/RecollidaLinies.h"
#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class Connexio;
class RowSet;
class Sessio;
struct ControlsLinies;
struct FinalitzacioLiquidacio;

// What the two settlement windows' forms are built of.

// A frame of a code box, its look-up button and the name it names.
QGroupBox* MarcCodi(QWidget* pare, const QString& titol, QLineEdit* caixa, QPushButton* cerca,
                    QLabel* nom);
// Label "lblFields_<index>" of a settlement header: 3 and 4 the status
// labels of `linies`; any other a plain label.
QLabel* EtiquetaCapcalera(QWidget* pare, int index, const ControlsLinies& linies);

// The boxes of txtFields the two look-ups fill, the account's and the
// company's, each with the name in the label of the same index.
inline constexpr int CaixesCerca[2] = {0, 2};
// An entry with lines keeps its account and company: their boxes locked and
// their look-ups off, until the mode changes.
void BloquejaCodis(QLineEdit* const* txtFields, QPushButton* const (&cmbNavega)[2]);

// The look-up of the financial accounts.
inline const CercaLlista CercaComptesFinancers = {"Select Codi,Nom From Bancs", "Bancs", {},
                                                   "Codi"};
// Shows the look-up and puts the chosen row's code into the box and its name
// into the label; nothing changes when none is chosen. The save checks them.
void OmpleDeLlista(Sessio& s, const CercaLlista& cerca, QLineEdit* caixa, QLabel* nom,
                   QWidget* pare);

// True when there is a header to modify: none shown is nothing to do, and a
// finalised one is refused with its message.
bool LiquidacioModificable(Sessio& s, const RowSet& capcaleres);

// The lines of the entry (`codiBanc`, `numApunt`) deleted, inside the
// delete of their entry.
using EsborraLiniesApunt =
    std::function<Result<>(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt)>;
// Asks, and deletes the entry shown with its history and with its lines, in
// one transaction; a refusal or a failure is told.
void EsborraApuntAmbLinies(Sessio& s, RowSet& capcaleres, const EsborraLiniesApunt& linies);

// The line grids' column "Nº": marks a line, or un-verifies it.
inline constexpr int ColumnaNumeroLinies = 7;
inline const QString PreguntaEsborrarLinies =
    QStringLiteral("¿Seguro que quieres borrar todos los movimientos marcados?");

// What a gathering came to, told: its failure, or each line refused.
void DiuRecollida(Sessio& s, const Result<RecollidaFeta>& feta);

// What finalising came to, told: its failure, or why it was not done. True
// when the entry is closed, by this user or by another meanwhile.
bool DiuFinalitzacio(Sessio& s, const Result<FinalitzacioLiquidacio>& feta);

// Back on the entry (`codiBanc`, `numApunt`) after the headers were read
// again, while the view still shows it; on the first otherwise.
void TornaAApunt(RowSet& capcaleres, const QVariant& codiBanc, const QVariant& numApunt);

// "Impresiones": the print window of the current entry of `capcaleres` (a row
// set holding CodiBanc and NumApunt); nothing without one.
void ImprimeixLiquidacio(Sessio& s, const RowSet& capcaleres, QWidget* pare);

// Amount boxes typed into by the user: left with a text other than the one
// they held on entering, one that reads as an amount shows again as one
// ("1234,5" as "1.234,50 €"); any other text stays as typed for the save's
// check to tell.
class ImportsTeclejats : public QObject {
public:
    ImportsTeclejats(const QList<QLineEdit*>& caixes, QObject* parent);

    // Shows the text in the box, as the text it holds on entering.
    void posa(QLineEdit* caixa, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QString> recordats_;
};
