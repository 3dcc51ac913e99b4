#pragma once

#include <QDialog>
#include <memory>

class BoundRowSet;
class QLayout;
class QPushButton;
class QTableView;
class RowSet;
class Sessio;

// The list definitions and their columns, on two tabs: deleted here, added
// and changed through the two editors.
class frmLlistes : public QDialog {
    Q_OBJECT
public:
    explicit frmLlistes(Sessio& sessio, QWidget* parent = nullptr);
    ~frmLlistes() override;

    RowSet& definicions() const;
    RowSet& columnes() const;

private:
    QWidget* paginaDefinicions();
    QWidget* paginaColumnes();
    void editaDefinicio(bool afegint);
    void editaColumna(bool afegint);
    void esborraDefinicio();
    void esborraColumna();
    void rellegeix();

    Sessio& sessio_;
    BoundRowSet* defs_;
    BoundRowSet* llistes_;
};

// The two editors' own layout: their form above the buttons `Aceptar` (tool
// tip "Grabar") and `Cancelar` ("Salir", closes without saving), as this
// window's buttons are made. Returns `Aceptar`, which the editor ties to its save.
QPushButton* MuntaEditorLlistes(QDialog* editor, QLayout* form);
