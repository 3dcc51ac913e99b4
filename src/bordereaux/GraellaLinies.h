#pragma once

#include <QWidget>

class ModelLinies;
class QTableView;
class RowSet;
struct DisposicioLinies;

// The line grid of the windows of a header and its lines: the lines' model
// in two views side by side, the first columns frozen on the left while the
// others scroll sideways, under a header row whose captions wrap. The frozen
// cells never become current; a double click on a scrolling cell is reported
// with its row and column. Tab goes from cell to cell and, past the last, on
// to the window's next control.
class GraellaLinies : public QWidget {
    Q_OBJECT
public:
    explicit GraellaLinies(QWidget* parent = nullptr);

    // Shows the lines of a header, in these columns, for the grid's life: the
    // model is made once, here. Each time the lines are read again (another
    // header, another order, a line changed), the grid keeps its scroll
    // position and current cell when they are as many as before, so a
    // re-sort or a verification leaves it looking as it was.
    ModelLinies& mostra(RowSet& linies, const DisposicioLinies& disposicio);
    ModelLinies* model() const { return model_; }

    // The widths of the columns in the view "Resumen" or "Ampliada" (0 hides
    // a column).
    void ajustaAmples(bool ampliada);

    int filaActual() const;
    int columnaActual() const;
    void setActual(int fila, int columna);

    QTableView* fixa() const { return fixa_; }
    QTableView* mobil() const { return mobil_; }

signals:
    void dobleClic(int fila, int columna);

private:
    // Where the grid stood before the lines were read again.
    struct Lloc {
        int files = -1;
        int fila = -1, columna = -1;
        int dalt = 0, esquerra = 0;
    };
    void recorda();
    void torna();
    void aplicaAmples();

    QTableView* fixa_;
    QTableView* mobil_;
    ModelLinies* model_ = nullptr;
    bool ampliada_ = false;
    Lloc lloc_;
};
