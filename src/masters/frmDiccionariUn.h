#pragma once

#include <QDialog>

class CampData;
class DataCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class RowSet;
class Sessio;

// The editor of one dictionary value of a contract, on the opener's row set
// of the contract's values: the concept is chosen from the dictionary, and
// the value is typed in the control of the concept's kind.
class frmDiccionariUn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipusTreball MEMBER TipusTreball)
    Q_PROPERTY(QString CodiContracte MEMBER CodiContracte)
public:
    explicit frmDiccionariUn(Sessio& sessio, QWidget* parent = nullptr);

    // Set by the opener before each opening. 1 add, 2 modify, 3 consult; a
    // successful add turns it to 2.
    int TipusTreball = 1;
    QString CodiContracte;
    // The contract's values, edited in place; in modes 2 and 3 its current
    // row is the value shown.
    RowSet* tDades = nullptr;

    // The kind of the concept chosen last; -1 before any.
    int tipus() const { return tipus_; }

    void onGravar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carrega();
    void triaConcepte();
    QWidget* controlDe(int tipus) const;
    void mostraValor(const QString& valor);
    QString valorControl() const;
    bool potEscriure();

    Sessio& sessio_;
    DataCombo* concepte_;
    QLineEdit* text_;
    QLineEdit* numero_;
    CampData* data_;
    QComboBox* llista_;
    QCheckBox* marca_;
    QToolButton* cmbGravar_;
    int tipus_ = -1;
};
