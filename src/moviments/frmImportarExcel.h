#pragma once

#include "moviments/ImportacioMoviments.h"

#include <QDialog>

class BoundRowSet;
class QShowEvent;
class RowSet;
class Sessio;

// The import of a worksheet of movements into one contract: the list of
// saved import definitions of `Tipus`, kept here (added and opened through
// their editor, deleted here), and the import with the current one. Opened
// modally by the contract window, by its opening (OberturaImportacio).
class frmImportarExcel : public QDialog {
    Q_OBJECT
public:
    explicit frmImportarExcel(Sessio& sessio, QWidget* parent = nullptr);

    // Takes the opening's members and runs modally.
    void obre(const OberturaImportacio& o);

    int Tipus = 0; // 0 movements
    QString CodiContracte;
    double Colocat = 0; // the contract's placed percentage

    RowSet& definicions() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edita(int mode);
    void esborra();
    void importa();
    void rellegeix();

    Sessio& sessio_;
    BoundRowSet* defs_ = nullptr;
    bool obert_ = false;
};
