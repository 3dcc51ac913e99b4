#pragma once

#include "app/FinestraManteniment.h"

class QLineEdit;

// The sub-agents who bring business to the office, one at a time. Opened
// modally from the main menu; hands nothing back.
class frmSubAge : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmSubAge(Sessio& sessio, QWidget* parent = nullptr);

    RowSet* datSubAgeRS() const { return dades(); }

protected:
    void canviaMode(int mode) override;
    void onBorrar() override;
    bool valida() override;
    Result<> desa() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text(const char* columna) const;

    QLineEdit* codi_ = nullptr;
    QLineEdit* irpf_ = nullptr;
};
