#pragma once

#include "platform/Result.h"
#include "settlements/DocumentsLiquidacio.h"

#include <QDialog>
#include <array>
#include <optional>

class QRadioButton;
class Sessio;

// "Impresión de una liquidación": the documents of one settlement entry,
// as many as the user asks for in turn: the settlement workbook, the payment
// order to fax and the payment authorisation. Its openers (the company and
// sub-agent settlement windows, the financial accounts window) open it by
// its opening (OberturaImpressioLiquidacio): the entry's account and number.
class frmImpressionsLiquidacions : public QDialog {
    Q_OBJECT
public:
    explicit frmImpressionsLiquidacions(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's entry and runs modally.
    void obre(const OberturaImpressioLiquidacio& o);

    int CodiBanc = 0;
    int NumApunt = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void imprimeix();

    Sessio& sessio_;
    std::array<QRadioButton*, 3> optFields_{};
};
