#pragma once

#include "accounts/ConnexioComptabilitat.h"

#include <QDialog>
#include <array>

class Clauer;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Sessio;
struct ConfigCompta;

// "Configuración Contabilidad": the settings of the general-accounting side,
// seen by anyone who opens it and saved only with the right to write the
// configuration. A database the settings name is tried before they are kept.
class frmConfigCompta : public QDialog {
    Q_OBJECT
public:
    frmConfigCompta(Sessio& s, Clauer& clauer, FabricaComptabilitat comptabilitat,
                    QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaControls();
    QGroupBox* creaFrameVesk();
    QGroupBox* creaFrameCarpeta();
    void carrega();
    void mostraFrame();
    void triaCarpeta();
    ConfigCompta entrades() const;
    bool prova(const ConfigCompta& cfg);
    void grava();

    Sessio& sessio_;
    Clauer& clauer_;
    FabricaComptabilitat comptabilitat_;
    std::array<QComboBox*, 2> comboFields_{};
    std::array<QLineEdit*, 9> txtCompta_{};
    QGroupBox* frameVesk_ = nullptr;
    QGroupBox* frameCarpeta_ = nullptr;
    QPushButton* Gravar_ = nullptr;
};
