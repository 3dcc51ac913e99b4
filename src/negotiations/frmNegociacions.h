#pragma once

#include <QWidget>

class BoundRowSet;
class QGroupBox;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Sessio;
class frmNegociacioUna;
struct NodeArbre;

// The negotiations: every risk of the status chosen as a tree of risk,
// offer date and negotiation, read again each time the user comes back. An
// account manager sees his negotiations that others changed marked, lists
// those changes and marks them seen. A risk opens in the risk editor, a
// negotiation in a window of its own, one per negotiation.
class frmNegociacions : public QWidget {
    Q_OBJECT
public:
    explicit frmNegociacions(Sessio& sessio, QWidget* parent = nullptr);
    ~frmNegociacions() override;

    // Rebuilds the tree, selecting the negotiation clicked last, once.
    void OmpleArbre();
    // The open window of the negotiation of that code ("" a new one not
    // saved yet); null when none is.
    static frmNegociacioUna* BuscaNegociacioOberta(const QString& codi);

protected:
    void showEvent(QShowEvent* event) override;
    // Enter on a node opens it as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void afegeixNode(QTreeWidgetItem* pare, const NodeArbre& node);
    void activa();
    void clic(QTreeWidgetItem* node);
    void dobleClic(QTreeWidgetItem* node);
    void marcaVistes();
    void obreRisc(int mode, int codiRisc);
    void obreNegociacio(const QString& codi);

    Sessio& s_;
    QRadioButton* optFields_[5];
    QTreeWidget* treeDades_;
    QGroupBox* frameModif_;
    BoundRowSet* modif_;
    QToolButton* cmbBorrarAux_;
    QToolButton* cmbAfegir_[2];
    QToolButton* cmbSortir_;
    QString ClauNodeActual;
    bool mostrada_ = false;
};
