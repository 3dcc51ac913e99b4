#pragma once

#include <QDialog>

class CampData;
class QCheckBox;
class QPushButton;
class Sessio;

// "Recibo de comisiones a subagentes": the receipts of the commissions
// settled to the sub-agents. It proposes the month after the last run; a
// run writes one receipt per sub-agent with commissions not yet receipted,
// opens each one and, once none is left unwritten, keeps "Hasta" for the
// next run's proposal. "Avisar si los documentos son previamente
// existentes", ticked as it opens, keeps a receipt already there and tells
// it; cleared, the receipt is replaced. Either run button runs the same;
// only business letter 9 with "E" enables them.
class frmRebutSubAgents : public QDialog {
    Q_OBJECT
public:
    explicit frmRebutSubAgents(Sessio& sessio, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carrega();
    void executa();
    void desaHasta();

    Sessio& s_;
    CampData* desde_ = nullptr;
    CampData* fins_ = nullptr;
    QCheckBox* avisa_ = nullptr;
    QPushButton* imprimir_[2] = {};
};
