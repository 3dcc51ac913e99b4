#pragma once

#include "upgrade/ActualitzacioEstructura.h"
#include "upgrade/FasesActualitzacio.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Phase 2 of an upgrade: brings the structure to the template's when it is
// shown, step by step, then lists the changes it could not make ("NINGUNO"
// when none) and waits for `Salida`, its only way out. With changes left
// undone the phase has failed: the program ends and the upgrade runs again.
class frmBuida : public QDialog, private AvancEstructura {
    Q_OBJECT
public:
    explicit frmBuida(const ContextActualitzacio& c, QWidget* parent = nullptr);

    // The structure is the template's and nothing is left to do by hand.
    bool correcte() const { return resultat_.ok && !resultat_.CanvisPendents; }
    const ResultatEstructura& resultat() const { return resultat_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    void creaControls();
    void executa();
    void surt();

    void pas(int pas) override;
    void taules(int total) override;
    void taula(int feta, const QString& nom) override;
    void columnes(int total) override;
    void columna(int feta, const QString& nom) override;
    void files(qint64 total) override;
    void fila(qint64 fetes) override;

    ContextActualitzacio c_;
    bool iniciat_ = false;
    ResultatEstructura resultat_;
    QLabel* lblNumPas_;
    QLabel* lblNumTaula_;
    QLabel* lblNomTaula_;
    QLabel* lblNumCamp_;
    QLabel* lblNomCamp_;
    QProgressBar* pbPas_;
    QProgressBar* pbTaula_;
    QProgressBar* pbCamp_;
    QProgressBar* pbDades_;
    QPlainTextEdit* txtCanvis_;
    QPushButton* Salida_;
};
