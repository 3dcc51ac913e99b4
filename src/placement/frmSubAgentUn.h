#pragma once

#include "placement/SubAgentsComu.h"

#include "app/EditorFila.h"

class DataCombo;
class QComboBox;
class QLineEdit;
class QToolButton;
class Sessio;

// The editor of one sub-agent row ("SubAgente"), on its list window's rows:
// `frmSubAgentUn` for a contract, `frmSubAgentsColocUn` for a placement line.
// The list sets the members before each opening; a first save in add mode
// turns the editor to modify mode on the row it added.
class frmSubAgentUn : public EditorFila {
    Q_OBJECT
public:
    frmSubAgentUn(Sessio& sessio, bool colocacio, QWidget* parent = nullptr);

    // The parent of the list's rows, `tDades`. A mode other than 1 and 3 modifies.
    PareSubAgents pare;

    void onGravar() override;

protected:
    void carrega() override;
    void surt(QObject* control) override;

private:
    // The first check the typed values fail, "" when none does.
    QString error(const std::optional<double>& percent) const;

    DataCombo* subAgent_;
    QComboBox* tipus_;
    QLineEdit* percent_;
    QToolButton* cmbGravar_;
};
