#pragma once

#include "bordereaux/DialegFiltre.h"

class CampData;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Selección de movimientos": the period of the movements' start date, all
// contracts or one, and whether rows of three zero amounts come too, for the
// lines a bordereau gathers. The look-up offers the contracts of the
// bordereau's type and branch; any existing contract is accepted.
class frmFiltreCandidatsBorder : public DialegFiltre {
    Q_OBJECT
public:
    frmFiltreCandidatsBorder(Sessio& sessio, QString tipus, QString codiRam,
                             QWidget* parent = nullptr);

protected:
    bool comprova() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void escriu() override;

private:
    void triaContracte();
    void contracteCanviat(const QString& text);

    QString tipus_, codiRam_;
    CampData* mtxtFields_[2];
    QRadioButton* optFields_[2]; // "Todos", "Uno"
    QLineEdit* txtContracte_;
    QCheckBox* chkImportZero_;
};
