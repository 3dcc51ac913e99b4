#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class Sessio;

// Adds or changes one column of a list definition: its expression among the
// fields of the list's statement, caption, width and whether the list is
// first sorted by it.
class frmModifLlistes : public QDialog {
    Q_OBJECT
public:
    explicit frmModifLlistes(Sessio& sessio, QWidget* parent = nullptr);

    // Set before showing: adding, or the column to change.
    bool Afegint = true;
    QString Llista;
    int NumCamp = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void triaLlista(const QString& llista);
    void triaCamp();
    void desa();

    Sessio& sessio_;
    QComboBox* comboTaules_;
    QLineEdit* txtOrdre_;
    QComboBox* comboCamps_;
    QLineEdit* txtTitol_;
    QLineEdit* txtTamany_;
    QCheckBox* chkOrdreInicial_;
    QString nomCampDesat_; // the stored expression, kept unless a field is chosen
};
