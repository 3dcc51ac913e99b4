#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class Sessio;

// "Configuración general": where the generated documents are written. The
// values saved take effect at once for every document made afterwards.
class frmConfigGeneral : public QDialog {
    Q_OBJECT
public:
    explicit frmConfigGeneral(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* creaMarc();
    QWidget* creaBotons();
    void carrega();
    void triaCarpeta();
    void grava();

    Sessio& sessio_;
    std::array<QLineEdit*, 15> txtFields_{};
    QCheckBox* chkAny_ = nullptr;
};
