#pragma once

#include "moviments/DefinicioExcel.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class Sessio;

// The editor of one import definition: the first worksheet row of data, the
// column of each imported value typed as letters, and the fixed values every
// imported movement takes. It adds (mode 1) or changes (mode 2) one
// definition, stays open after a save, and has no history.
class frmDefinicioExcel : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tipus MEMBER Tipus)
    Q_PROPERTY(int TipusTreball MEMBER TipusTreball)
    Q_PROPERTY(int Codi MEMBER Codi)
public:
    explicit frmDefinicioExcel(Sessio& sessio, QWidget* parent = nullptr);

    int Tipus = 0;
    int TipusTreball = 1; // 1 add, 2 modify; a save in mode 1 turns it into 2
    int Codi = 0;         // the definition shown in mode 2, or just saved

    // The column boxes, by the index of their design name.
    static constexpr int CaixesObligatories[] = {2, 3, 4, 5, 6, 7, 9};
    static constexpr int CaixesOpcionals[] = {10, 11};

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* columnes();
    QWidget* fixos();
    void carrega();
    void mostra(const DefinicioExcel& d);
    bool columnaValida(int caixa) const;
    void refusa(int caixa);
    void grava();
    void llistaTipus();
    void taulaTipus();

    Sessio& sessio_;
    QLineEdit* txtFields_[13] = {};
    QCheckBox* chkFields_[3] = {};
    QRadioButton* optLiq_[3] = {};
    QString tag_[13]; // what each box held when it got the focus
    bool carregada_ = false;
};
