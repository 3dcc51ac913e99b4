#pragma once

#include "negotiations/FormulariNegociacio.h"

#include <QWidget>
#include <memory>

class BoundRowSet;
class EditorFila;
class FitxaNegociacio;
class RowSet;
class Sessio;

// The window of one negotiation, a child of the main window, one per
// negotiation: its record, and its placement offers (by layer), linked files
// and follow-up actions, each opened in its editor by a double click. It
// shows the negotiation's state (dead offer, dead file, in portfolio) as it
// was when the window loaded, offers the portfolio button that state allows,
// and takes the negotiation out of the portfolio. The opener sets the two
// fields before showing it; the window loads when first shown.
class frmNegociacioUna : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int TipusTreball MEMBER TipusTreball)
    Q_PROPERTY(QString Codi MEMBER Codi)
public:
    explicit frmNegociacioUna(Sessio& sessio, QWidget* parent = nullptr);
    ~frmNegociacioUna() override;

    // 1 a new negotiation, 2 a stored one.
    int TipusTreball = 2;
    // The negotiation's key; empty for a new one.
    QString Codi;

    // Rebuilds the layer filter ("Todos" and the offers' layers), keeping its
    // position when the list still reaches it, and through it the offers.
    void OmpleFiltreTrams();
    // Fills the offers' grid with the layer the filter chose.
    void OmpleColocacio();
    // Reads the actions again in the order chosen.
    void CarregaAccions();

    RowSet& datColocRS() const;
    RowSet& datAccionsRS() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carrega();
    void lligaCapcalera();
    void lligaLlistes();
    void mostraEstat();
    void aplicaDrets();
    void activa();
    int modeEditors() const;
    void obreOferta(int fila);
    void afegeixOferta();
    void editaOferta(int mode);
    void ordenaAccions(int columna);
    // A file's or an action's editor on the list's current row.
    void obreFitxer();
    void obreAccio();
    void executa(EditorFila& editor, int mode, RowSet& files);
    // The key of the negotiation shown, which new offers, files and actions take.
    QString codiNegociacio() const;
    void treuDePortafoli();
    void surt();

    Sessio& s_;
    FormulariNegociacio ui_;
    std::unique_ptr<FitxaNegociacio> fitxa_;
    BoundRowSet* capca_ = nullptr;
    bool carregada_ = false;
};
