#pragma once

#include "masters/CompanyiaDetalls.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class RowSet;
class Sessio;
enum class Area;

// One box of an editor: its column, the caption of its line (none: it stands
// on the line of the box before) and the longest text it takes (0: a memo).
struct CampEditor {
    const char* columna;
    const char* titol;
    int longitud;
};

// The editors of a company's contacts and bank accounts. Their boxes are not
// bound: a row of the companies window's row set is copied into them when the
// editor opens, and the typed texts are copied back when it saves, so that
// what the user types stays in the boxes when a save fails. The boxes are
// `txtFields_0`, `txtFields_1`, ... in the order of the fields.
class EditorCompanyia : public QDialog {
    Q_OBJECT
public:
    // 1 add, 2 modify, 3 consult; set by the opener before each opening. A
    // successful add turns it to 2.
    int TipusTreball = 1;

    // The boxes, the number's caption and column, the flag's caption and column.
    struct Definicio {
        QList<CampEditor> camps;
        const char* titolNumero;
        const char* campNumero;
        const char* titolMarca;
        const char* campMarca;
    };

protected:
    EditorCompanyia(Sessio& s, RowSet& cies, RowSet& files, const Definicio& def, QWidget* parent);

    // Fills the boxes as the mode asks; the save is disabled in mode 3.
    virtual void carrega() = 0;
    virtual void onGravar() = 0;

    // Every box empty, the number too, the flag cleared.
    void buida();
    // The fields of `fila` that hold a value into their boxes, and its number.
    void copia(const RowSet& fila);
    void copiaMarca(const RowSet& fila);
    // Whether the editor's row set stands on a row.
    bool teFilaActual() const;
    // The boxes as typed, and the flag as 1 or 0.
    ValorsFila valors() const;
    QString text(const QString& columna) const;
    void setText(const QString& columna, const QString& text);
    // The line of a box, for a button beside it.
    QHBoxLayout* linia(const QString& columna) const;
    // Saves through `detalls`; an add turns the editor to modify.
    bool desa(DetallsCompanyia& detalls, const QString& desmarca = {});
    // Refused with a message unless the user may write at the area.
    bool potEscriure(Area area);
    // Each text box selects its whole text when it gets the focus.
    void seleccionaEnEntrar();

    bool eventFilter(QObject* watched, QEvent* event) override;

    void showEvent(QShowEvent* event) override;

    Sessio& sessio_;
    RowSet& cies_;
    RowSet& files_;
    QLabel* lblNumero_;
    QCheckBox* chkMarca_;
    QPushButton* cmbGravar_;

private:
    void construeix(const Definicio& def);

    Definicio def_;
    QList<QWidget*> caixes_;
    QList<QHBoxLayout*> linies_;
};
