#pragma once

#include "app/EditorFila.h"

class QLineEdit;
class QToolButton;
class Sessio;

// The editor of one file linked to a contract or a negotiation, on its
// opener's row set of files: it adds one (mode 1), changes one (2) or shows
// it (3). The path is typed or picked with the file chooser, which opens on
// the file in the box or in the folder of the last file picked on the
// workstation. The window stays open on the entry it saved.
class frmFitxers : public EditorFila {
    Q_OBJECT
public:
    explicit frmFitxers(Sessio& sessio, QWidget* parent = nullptr);

    // A negotiation's file (NegociacionsFitxers), else a contract's
    // (LlistaFitxers).
    bool Negociacions = false;
    // The contract or negotiation a new entry is linked to.
    QString CodiContracte;

    void onGravar() override;

protected:
    void carrega() override;

private:
    void triaFitxer();

    QLineEdit* fitxer_;
    QLineEdit* descripcio_;
    QToolButton* cmbGravar_;
};
