#pragma once

#include "documents/AvisosPrimes.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;
class Sessio;

// "Carta de aviso de pago de primas (fase 2/2)": the premiums the first
// step chose, one line per movement, all marked "V". A double click marks
// or unmarks a line; either print button writes the notices of the marked
// lines, marks their movements claimed and, once none is left unwritten,
// keeps the period's end for the next run. "Avisar si los documentos son
// previamente existentes", ticked as it opens, keeps an earlier letter and
// tells it; cleared, the letter is replaced. The list stays as it was read.
class frmCartaPrimesFase2 : public QDialog {
    Q_OBJECT
public:
    frmCartaPrimesFase2(Sessio& sessio, const FiltreAvisosPrimes& filtre,
                        QWidget* parent = nullptr);

private:
    QWidget* creaBotons();
    void llista();
    void marca(int fila, bool marcada);
    void genera();

    Sessio& s_;
    const FiltreAvisosPrimes filtre_;
    QList<PrimaPendent> primes_;
    QTableWidget* grdDetall_ = nullptr;
    QCheckBox* chkFields_ = nullptr;
};
