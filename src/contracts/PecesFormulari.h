#pragma once

#include "contracts/ControlsCapcalera.h"
#include "foundation/Pantalla.h"
#include "foundation/Mides.h"

#include <QString>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QPlainTextEdit;
class QVBoxLayout;

// One piece of a row of the form: a control, or a caption beside it.
struct Peca {
    Peca(QWidget* w)
        : control(w)
    {
    }
    Peca(const char* text)
        : text(QString::fromUtf8(text))
    {
    }
    QWidget* control = nullptr;
    QString text;
};

// Makes the contract window's controls into ControlsCapcalera, each named by
// its design name, and lays them out in rows.
class PecesFormulari {
public:
    explicit PecesFormulari(ControlsCapcalera& c)
        : c_(c)
    {
    }
    ControlsCapcalera& controls() { return c_; }

    // A framed group and the column of rows inside it.
    QGroupBox* marc(const char* nom, const QString& titol);
    // A frame without border, for pieces that show and hide together.
    QWidget* marcSenseVora(const char* nom);
    static QVBoxLayout* files(QWidget* marc);

    // A text box of at most `caracters` characters (0: any), `amplada` twips
    // wide (0: as the row gives it), or as wide as `mostra` needs; a short
    // code's box is as wide as its characters need.
    QLineEdit* caixa(int i, int caracters = 0, int amplada = 0, const QString& mostra = {});
    QPlainTextEdit* memo(int i, int alcada = 585);
    // A read-only display: yellow, bordered, at least `amplada` twips wide and
    // wide enough for `mostra`.
    QLabel* visor(int i, int amplada = 1200, const QString& mostra = {});
    // A label that holds a bound value for the code; never seen.
    QLabel* ocult(int i);
    QCheckBox* check(int i, const QString& text = {});
    QRadioButton* opcio(int i, const QString& text);
    QPushButton* navega(int i);
    QPushButton* taula(int i);
    // The add and delete buttons of a detail tab's rows.
    QHBoxLayout* botonsAux(int i, std::initializer_list<QWidget*> abans = {});
    QTableView* graella(const char* nom);
    QPushButton* boto(const char* nom, const QString& text, const QString& consell);

    // A row of pieces, left to right, packed to the left.
    static QHBoxLayout* fila(std::initializer_list<Peca> peces);

private:
    QPushButton* botoArray(const char* array, int i, const QString& text, const QString& consell);
    ControlsCapcalera& c_;
};

// The detail tabs of the right column, in ControlsCapcalera::pestanyes.
void ConstrueixPestanyes(PecesFormulari& p, QVBoxLayout* columna);
// The per-type frames of "Primas y Capitales" and of "Datos Generales".
void ConstrueixCapitalsTipus(PecesFormulari& p, QVBoxLayout* pestanya);
void ConstrueixDadesGeneralsTipus(PecesFormulari& p, QVBoxLayout* pestanya);
