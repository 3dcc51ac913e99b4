#pragma once

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class Sessio;

// Adds or changes one list definition: its name, among the names the system
// knows, and its statement, stored only when it is one read-only SELECT that
// the database runs.
class frmModifDefLlistes : public QDialog {
    Q_OBJECT
public:
    explicit frmModifDefLlistes(Sessio& sessio, QWidget* parent = nullptr);

    // Set before showing: adding, or the definition to change.
    bool Afegint = true;
    QString Llista;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void desa();

    Sessio& sessio_;
    QComboBox* comboTaules_;
    QPlainTextEdit* txtSQL_;
};
