#pragma once

#include "app/EditorFila.h"
#include "masters/DiccionariContracte.h"

class CampData;
class DataCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class Sessio;

// The editor of one dictionary value of a contract, on the opener's row set
// of the contract's values: the concept is chosen from the dictionary, and
// the value is typed in the control of the concept's kind.
class frmDiccionariUn : public EditorFila {
    Q_OBJECT
public:
    explicit frmDiccionariUn(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's members and runs modally: the contract window opens
    // it by its opening (OberturaDiccionari).
    void obre(const OberturaDiccionari& o);

    // The contract whose values `tDades` holds.
    QString CodiContracte;

    // The kind of the concept chosen last; -1 before any.
    int tipus() const { return tipus_; }

    void onGravar() override;

protected:
    void carrega() override;
    void surt(QObject* control) override;

private:
    void triaConcepte();
    QWidget* controlDe(int tipus) const;
    void mostraValor(const QString& valor);
    QString valorControl() const;
    bool potEscriure();

    DataCombo* concepte_;
    QLineEdit* text_;
    QLineEdit* numero_;
    CampData* data_;
    QComboBox* llista_;
    QCheckBox* marca_;
    QToolButton* cmbGravar_;
    int tipus_ = -1;
};
