#pragma once

#include <QDialog>

class LogActualitzacio;
class QLabel;
class QProgressBar;
class QPushButton;
class Sessio;

// Runs SQL statements on the session's connection with a counter and a
// progress bar: the data fixes of phases 1 and 3 of an upgrade
// (`CanviVersions`), or a one-shot script. Closes by itself when there was
// nothing to run, else waits for its exit button.
class frmSQL : public QDialog {
    Q_OBJECT
public:
    explicit frmSQL(Sessio& s, QWidget* parent = nullptr);

    QString NomSQL;                  // the script's file
    bool CanviVersions = false;      // a phase of the upgrade, not a script
    bool PreBuida = false;           // with CanviVersions: phase 1, else phase 3
    LogActualitzacio* Log = nullptr; // the upgrade's log, in its phases

protected:
    void showEvent(QShowEvent* event) override;

private:
    void executa();
    int executaFase();
    int executaScript();
    void mostraAvanc(int fetes, int total);

    Sessio& sessio_;
    bool executat_ = false;
    QLabel* lblMis_;
    QLabel* lblNumSQL_;
    QProgressBar* pbSQL_;
    QPushButton* Salida_;
};
