#pragma once

#include "app/EditorFila.h"
#include "moviments/ComprovacioMoviment.h"
#include "moviments/EntradaMoviment.h"
#include "moviments/FormulariMoviments.h"
#include "moviments/GraellaDesglos.h"
#include "moviments/ReglesEditorMoviment.h"

#include <QHash>

class QComboBox;
class QLineEdit;

// The editor of one economic movement of a contract (premium, claim, reserve
// or cost), on the contract window's row set of its movements: it adds a
// movement (mode 1), modifies one (2) or shows it (3), beside its breakdown
// by reinsurer. Its boxes are not bound to the row: the load copies the row
// into them and the save copies them back, splitting a new movement by its
// payment frequency; leaving by the exit button drops what was not saved.
// The contract window opens it by its opening (OberturaMoviment).
class frmMoviments : public EditorFila {
    Q_OBJECT
public:
    explicit frmMoviments(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's members and runs modally.
    void obre(const OberturaMoviment& o);

    // The contract (`tDades` holds its movements), its placed percentage,
    // its cedent and intermediary (empty when none), written into each
    // movement saved, and its payment warranty in days.
    QString CodiContracte;
    double Colocat = 0;
    QString CodiCedent;
    QString CodiDovrel;
    int DiesPPW = 0;
    // The settlement type of a new movement: 0 "1- Standard", 1 "2- C.C.Ced.",
    // 2 "3- C.C.Reaseg.".
    int TipusLiquidacio = 0;

    void onGravar() override;
    void AplicaTipusMoviment(const TipusMoviment& t);
    void CalculaVenciment();
    void OmpleGridDesglos();

    void done(int resultat) override;

protected:
    void carrega() override;
    void surt(QObject* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant valor(const char* camp) const; // of the movement shown; Null in mode 1
    void buida();
    void mostraFila(const RowSet& rs);
    void mostraEntrada(const EntradaMoviment& e);
    void mostraPart(const ValorsMoviment& v, int part);
    EntradaMoviment entrada() const;
    // Chooses the item of a list, when it has it, and applies the list's rule.
    void triaLlista(int llista, const QString& text);
    void regleSinistres();
    void activaBotonsGraella(bool actius);
    void mostraGraella(bool visible);
    void tipusTeclejat();
    void llistaTipus();
    void taulaTipus();
    void aplica(const Result<std::optional<TipusMoviment>>& tipus);
    void importSortit(QLineEdit* caixa);
    void editaCella(int fila, int columna);
    bool obreCalculadora(QEvent* event);

    FormulariMoviments ui_;
    QList<LiniaGraellaDesglos> linies_;
    QHash<QObject*, QString> textEntrada_;
};
