#pragma once

#include "accounts/DialegComptabilitat.h"

#include <array>
#include <memory>

class CampData;
class QToolButton;
struct ConfigCompta;
struct LiniaAssentament;

// "Traspaso a Contabilidad General": the journal of the finalised bordereaux
// and settlements shown line by line, then their rows stamped as transferred.
// The run needs the right to write the transfer; the window closes after a
// completed one.
class frmTraspasCG : public DialegComptabilitat {
    Q_OBJECT
public:
    frmTraspasCG(Sessio& s, Clauer& clauer, FabricaComptabilitat comptabilitat,
                 QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creaControls();
    void carrega();
    void Traspassa();
    // Open, with its transaction begun; none, after the failure is shown.
    std::unique_ptr<ConnexioComptabilitat> ObreConnexioComptabilitat(const ConfigCompta& cfg);
    void MostraLiniaAssentament(const LiniaAssentament& l);

    std::array<CampData*, 3> mtxtFields_{};
    QToolButton* Traspassa_ = nullptr;
};
