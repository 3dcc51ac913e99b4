#pragma once

#include <QDialog>

class QLabel;
class Sessio;
struct SaldoCompanyia;

// "Resumen de saldos": the running balance of one company, read-only, as
// the companies window hands it over: its code, kind and short name. It is
// worked out once, when the window shows.
class frmSaldoCia : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString CodiCompanyia MEMBER CodiCompanyia)
    Q_PROPERTY(QString TipusCia MEMBER TipusCia)
    Q_PROPERTY(QString NomBreu MEMBER NomBreu)
public:
    explicit frmSaldoCia(Sessio& sessio, QWidget* parent = nullptr);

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
};
