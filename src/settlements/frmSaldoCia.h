#pragma once

#include "masters/CompanyiaFitxa.h"

#include <QDialog>

class QLabel;
class Sessio;
struct SaldoCompanyia;

// "Resumen de saldos": the running balance of one company, read-only, as
// the companies window opens it (OberturaSaldoCia): its code, kind and short
// name. It is worked out once, when the window shows.
class frmSaldoCia : public QDialog {
    Q_OBJECT
public:
    explicit frmSaldoCia(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's company and runs modally.
    void obre(const OberturaSaldoCia& o);

    QString CodiCompanyia;
    QString TipusCia;
    QString NomBreu;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostra(const SaldoCompanyia& saldo);

    Sessio& sessio_;
    bool calculat_ = false;
    QLabel* lblCia_ = nullptr;
    QLabel* lblSaldoAnt_ = nullptr;
    QLabel* lblDataSaldoAnt_ = nullptr;
    QLabel* lblSaldoTecnic_ = nullptr;
    QLabel* lblCobPag_ = nullptr;
    QLabel* lblSaldoFinal_ = nullptr;
    QLabel* lblSentitSaldo_ = nullptr;
};
