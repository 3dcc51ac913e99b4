#pragma once

#include "bordereaux/DialegFiltre.h"

class CampData;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Selección de movimientos": which movement shares a settlement gathers. The
// company settlement window opens it in mode 2, with the entry's company kind
// in `FiltreTipusCia` to offer only the other side's companies as
// counterpart and the own side's status range in the frame "Estado"; the
// sub-agent settlement window in mode 3, with the side of the commissions in
// the frame "Lado" in its place and every company as counterpart.
inline const QString MissatgeMovimentIncorrecte =
    QStringLiteral("El número de movimiento debe ser un número entero");

class frmFiltreCandidatsCobraments : public DialegFiltre {
    Q_OBJECT
public:
    explicit frmFiltreCandidatsCobraments(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool comprova() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void escriu() override;

private:
    QGroupBox* marcTria(const QString& titol, Tria& t, int tots, int un, QLineEdit* caixa,
                        int cerca, QWidget* extra = nullptr);
    QGroupBox* marcEstats(const QString& nom, const QString& titol, int primera);
    void carrega();
    void triaRam();
    void triaContracte();
    void triaCompanyia();
    void triaBorder();
    bool comprovaMoviment();

    CampData* mtxtFields_[3];
    QComboBox* comboFields_[6] = {};
    QRadioButton* optCostat_[2];
    QGroupBox *fraEstat_, *fraCostat_;
    QLabel* lblCompanyia_;
    Tria ram_, contracte_, moviment_, border_, companyia_;
    // The opener's company kind, for the counterpart look-up; the kind of
    // the counterpart the checks found.
    QString tipusEntrada_, tipusContraria_;
};
