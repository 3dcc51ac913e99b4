#pragma once

#include "app/EditorFila.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
struct EntradaOferta;

// The editor of one placement offer of a negotiation, on the negotiation
// window's row set of offers: it adds one (mode 1), changes one (2) or shows
// it (3). The companies are typed or picked (reinsurers, providing
// intermediaries, and the contacts of the code in each box); the save checks
// everything, tells every fault, and writes the offer with its history, the
// window staying open on it. An offer's pair of companies is its key: once
// stored, it no longer changes here.
class frmNegociacioColoc : public EditorFila {
    Q_OBJECT
public:
    explicit frmNegociacioColoc(Sessio& sessio, QWidget* parent = nullptr);

    // The negotiation a new offer belongs to.
    QString CodiContracte;

    void onGravar() override;

protected:
    void carrega() override;

private:
    void buida();
    void mostra(const RowSet& oferta);
    void bloqueja();
    EntradaOferta entrada() const;
    void mostraPercentatges();
    void llistaCompanyies(int part);
    void llistaContactes(int part);

    // 0 reinsurer, 1 its contact, 2 its reference, 3 written share,
    // 4 intermediary, 5 its contact, 6 its reference, 7 signed share, 9 layer.
    QLineEdit* txtFields[10] = {};
    QPlainTextEdit* txtObservacions; // txtFields_8
    QLabel* lblFields[2];
    QComboBox* comboResposta; // comboFields_0
    QToolButton* cmbNavega[4];
    QWidget* framePercent;
    QToolButton* cmbGravar;
};
