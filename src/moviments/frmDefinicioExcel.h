#pragma once

#include "app/EditorFila.h"
#include "moviments/DefinicioExcel.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The editor of one import definition: the first worksheet row of data, the
// column of each imported value typed as letters, and the fixed values every
// imported movement takes. It adds (TipusTreball 1) or changes (2) one
// definition, stays open after a save, and has no history; it works on no
// row set of its opener.
class frmDefinicioExcel : public EditorFila {
    Q_OBJECT
public:
    explicit frmDefinicioExcel(Sessio& sessio, QWidget* parent = nullptr);

    int Tipus = 0;
    int Codi = 0; // the definition shown in mode 2, or just saved

    void onGravar() override;

    // The column boxes, by the index of their design name.
    static constexpr int CaixesObligatories[] = {2, 3, 4, 5, 6, 7, 9};
    static constexpr int CaixesOpcionals[] = {10, 11};

protected:
    void carrega() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* columnes();
    QWidget* fixos();
    void mostra(const DefinicioExcel& d);
    bool columnaValida(int caixa) const;
    void refusa(int caixa);
    void llistaTipus();
    void taulaTipus();

    QLineEdit* txtFields_[13] = {};
    QCheckBox* chkFields_[3] = {};
    QRadioButton* optLiq_[3] = {};
    QString tag_[13]; // what each box held when it got the focus
};
