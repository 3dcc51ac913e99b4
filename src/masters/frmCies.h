#pragma once

#include "app/FinestraManteniment.h"
#include "db/RowSet.h"
#include "masters/CompanyiaCercaContacte.h"
#include "masters/CompanyiaFitxa.h"
#include "masters/CompanyiaFormulari.h"

#include <memory>

class QTableView;

// The companies window: keeps the companies with their contacts and bank
// accounts, and serves as the picker of a company of one kind. However it
// closes, it leaves the key clause of its current company in `ValorRetorn`.
//
// It shows three row sets: the companies (its own row) and, as details with
// their grids, the current company's contacts and accounts, which the two
// editors save.
class frmCies : public FinestraManteniment {
    Q_OBJECT
    Q_PROPERTY(QString TipusCia MEMBER TipusCia)
public:
    explicit frmCies(Sessio& sessio, QWidget* parent = nullptr);

    // The kind the window is kept to ("C", "D", "R", "B"); empty for every
    // kind. Set by the opener before each opening.
    QString TipusCia;
    // After closing: "[CodiCompanyia] = 'code'" of the company current at
    // close, "" when none was; `CodiRetorn` is its code alone.
    QString ValorRetorn;
    QString CodiRetorn;

    // Opens the window modally as the picker of a company of the kind ("" any)
    // and returns its ValorRetorn.
    static QString tria(Sessio& sessio, const QString& tipusCia, QWidget* parent = nullptr);

    // Reads the list by the kind, as each showing does.
    bool carrega();
    void done(int resultat) override;

    RowSet* datCiesRS() const { return &fitxa_.cies(); }
    RowSet& datContactesRS() const { return fitxa_.contactes(); }
    RowSet& datComptesRS() const { return fitxa_.comptes(); }
    // The field the search button searches: a box's column, or "Contactes".
    const QString& campCercar() const { return CampCercar; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void canviaMode(int mode) override;
    void onAfegir() override;
    void onBorrar() override;
    void onCercar() override;
    void onLlista() override;
    bool valida() override;
    Result<> desa() override;
    void mostraRegistre() override;

private:
    void lligaCompanyies();
    bool refrescaCompanyies();
    void mostraTipus();
    void marcaTipus(const QString& lletra);
    void triaTipus(int boto);

    bool comptesEditables() const;
    template <class Editor> void obreEditor(RowSet& files, int tipusTreball);
    void cercaContacte();
    void triaLogo();
    void mostraSaldo();

    FitxaCompanyies fitxa_;
    ControlsCies ui_;
    CercaContacte cerca_;
    QString CampCercar;
};
