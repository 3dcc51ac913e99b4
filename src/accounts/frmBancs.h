#pragma once

#include "accounts/ControlsBancs.h"
#include "accounts/FitxaBancs.h"
#include "app/FinestraManteniment.h"

class QShowEvent;

// "Cuentas financieras": the office's financial accounts, browsed, added,
// modified, saved and deleted here; on demand, the finalised entries of the
// account shown and the breakdown of the current entry, where a general
// number was settled, the move of an entry to another account and the
// counterpart settlements of an entry. A child
// window of the main window, of which there is one; it takes nothing from
// its opener.
class frmBancs : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmBancs(Sessio& sessio, QWidget* parent = nullptr);
    ~frmBancs() override;

    RowSet* datBancsRS() const { return &fitxa_.bancs(); }
    RowSet* datMovisRS() const { return &fitxa_.moviments(); }
    // 0 the breakdown's lines, 1 their sums.
    RowSet* datDesglosRS(int i) const { return i == 0 ? &fitxa_.desglos() : &fitxa_.sumes(); }

    // The account's finalised entries read again in the chosen order, and
    // the breakdown of the first; nothing while the entries are hidden or an
    // account is being added.
    void RefrescaMoviments(qint64 codiBanc);
    // The breakdown of the current entry while it is shown, and whether the
    // entry may move to another account.
    void RefrescaDesglos();

protected:
    void canviaMode(int mode) override;
    void onBorrar() override;
    void onImprimir() override;
    Desament comprova() override;
    void mostraRegistre() override;
    void showEvent(QShowEvent* event) override;

private:
    void lliga();
    qint64 codiMostrat() const;
    void activaAccions();
    // The buttons of the entries panel (frmBancsMoviments.cpp).
    void commutaMoviments();
    void commutaDesglos();
    void CanviaCompte();
    void GeneraContrapartida();
    void CercaNumGral();
    bool situa(RowSet& files, const QString& camp, const QVariant& valor);

    FitxaBancs fitxa_;
    ControlsBancs ui_;
    BoundRowSet* desglos_ = nullptr;
};
