#pragma once

#include <QWidget>

class ModelLinies;
class QTableView;

// The line grid of the bordereau and settlement windows: the lines' model in
// two views side by side, the first columns frozen on the left while the
// others scroll sideways, under a header row whose captions wrap. The frozen
// cells never become current; a double click on a scrolling cell is reported
// with its row and column.
class GraellaLinies : public QWidget {
    Q_OBJECT
public:
    explicit GraellaLinies(QWidget* parent = nullptr);

    // Shows another model of the lines. When it has as many rows as the one
    // it replaces, the grid keeps its scroll position and current cell, so a
    // re-sort or a verification leaves it looking as it was.
    void mostra(ModelLinies* model);
    ModelLinies* model() const { return model_; }

    // The width of every column, in twips; 0 hides the column.
    void ajustaAmples(const QList<int>& twips);

    int filaActual() const;
    int columnaActual() const;
    void setActual(int fila, int columna);

    QTableView* fixa() const { return fixa_; }
    QTableView* mobil() const { return mobil_; }

signals:
    void dobleClic(int fila, int columna);

private:
    void aplicaAmples();

    QTableView* fixa_;
    QTableView* mobil_;
    ModelLinies* model_ = nullptr;
    QList<int> amples_;
};
