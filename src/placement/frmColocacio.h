#pragma once

#include "app/EditorFila.h"
#include "db/Import.h"
#include "placement/Colocacio.h"
#include "placement/FormulariColocacio.h"

class QLineEdit;
class Sessio;

// The editor of one placement line of a contract, on the contract window's
// row set of its lines: it adds a line (mode 1), modifies one (2) or shows it
// (3). Its layout follows the contract type. The save checks every box,
// refuses a share above what the order leaves free, and writes the line with
// its history; the window stays open, modifying the line it saved. The
// contract window opens it by its opening (OberturaColocacio).
class frmColocacio : public EditorFila {
    Q_OBJECT
public:
    explicit frmColocacio(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's members and runs modally.
    void obre(const OberturaColocacio& o);

    // The contract; `tDades` holds its lines.
    QString CodiContracte;
    // The most this line's share may be: the order less the other lines' shares.
    double ColocacioMaxima = 0;
    // The contract has movements: the share cannot change.
    bool TeMoviments = false;
    // The contract's total sum insured and premium, for the line's part of each.
    Import SumaAssegurada;
    Import PrimaTotal;

    void onGravar() override;
    // The line's part of the sum insured and of the premium, by the share typed.
    void MostraImportsColocats();

protected:
    void carrega() override;
    void surt(QObject* control) override;

private:
    void buida();
    void mostraFila(const RowSet& rs);
    void bloquejaCodis();
    EntradaColocacio entrada() const;
    void triaCompanyia(int part);
    void llistaCompanyies(int part);
    void llistaContactes(int part);
    void mostraCompanyia(int part, const QString& codi, const QString& nom);
    void obreSubAgents();
    // The frame of the contract's type; nullptr for a code of no known type.
    const FormulariColocacio::Marc* marc() const;

    FormulariColocacio ui_;
    const FormulariColocacio::Disposicio* tipus_ = nullptr;
};
