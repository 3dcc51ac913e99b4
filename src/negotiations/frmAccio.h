#pragma once

#include "app/EditorFila.h"
#include "negotiations/Accio.h"
#include "negotiations/FormulariAccio.h"

#include <QHash>

class QLineEdit;
class Sessio;

// The editor of one follow-up action of a contract or a negotiation, on its
// opener's row set of actions: it adds one (mode 1), changes one (2) or
// shows it (3). The codes typed are looked up when the user leaves their box
// or picked from a list; the save checks every box, tells of each fault, and
// writes the action with its history, the window staying open on it.
class frmAccio : public EditorFila {
    Q_OBJECT
public:
    explicit frmAccio(Sessio& sessio, QWidget* parent = nullptr);

    // A negotiation's action (NegociacionsAccions), else a contract's
    // (AccionsRealitzades).
    bool Negociacio = false;
    // The negotiation's code; a contract action takes its contract box's.
    QString CodiContracte;
    // The manager a new action proposes; 0 proposes none.
    qint64 CodiGestor = 0;
    QString NomGestor;

    void onGravar() override;

protected:
    void carrega() override;
    void surt(QObject* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buida();
    void mostra(const RowSet& fila);
    EntradaAccio entrada() const;
    // The look-up of a code box whose text changed since it was remembered.
    void cerca(QLineEdit* caixa);
    void cercaPendents();
    void llista(int boto);
    void recordaTextos();
    bool potGravar() const;

    FormulariAccio ui_;
    QHash<QLineEdit*, QString> recordats_;
};
