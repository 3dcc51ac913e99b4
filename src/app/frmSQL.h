#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class Sessio;

// Runs a one-shot SQL script on the session's connection, showing its progress.
class frmSQL : public QDialog {
    Q_OBJECT
public:
    explicit frmSQL(Sessio& s, QWidget* parent = nullptr);

    QString NomSQL;             // the script's file
    bool CanviVersions = false; // set by the upgrade's phases

protected:
    void showEvent(QShowEvent* event) override;

private:
    void executa();

    Sessio& sessio_;
    bool executat_ = false;
    QLabel* lblComptador_;
    QLabel* lblFinal_;
    QProgressBar* progres_;
    QPushButton* cmbSortir_;
};
