#pragma once

#include "db/Result.h"

#include <QDialog>
#include <array>
#include <optional>

class QRadioButton;
class Sessio;

// "Impresión de una liquidación": the documents of one settlement entry,
// as many as the user asks for in turn: the settlement workbook, the payment
// order to fax and the payment authorisation. Its openers (the company and
// sub-agent settlement windows, the financial accounts window) hand it the
// entry's account and number.
class frmImpressionsLiquidacions : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int CodiBanc MEMBER CodiBanc)
    Q_PROPERTY(int NumApunt MEMBER NumApunt)
public:
    explicit frmImpressionsLiquidacions(Sessio& sessio, QWidget* parent = nullptr);

    int CodiBanc = 0;
    int NumApunt = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void imprimeix();
    Result<std::optional<QString>> generaOrdre(int tipus);

    Sessio& sessio_;
    std::array<QRadioButton*, 3> optFields_{};
};
