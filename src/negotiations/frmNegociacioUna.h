#pragma once

#include "app/FinestraManteniment.h"
#include "negotiations/FormulariNegociacio.h"

#include <memory>

class BoundRowSet;
class EditorFila;
class FitxaNegociacio;
class RowSet;
class Sessio;
struct ValorsNegociacio;

// The window of one negotiation, a child of the main window, one per
// negotiation: its record, saved under the code its risk, date, cedent and
// producer make, and its placement offers (by layer), linked files and
// follow-up actions, each added, deleted or opened in its editor from here.
// The files open, duplicate, move and go by mail from here, and the record
// links a mail folder. It shows the negotiation's state (dead offer, dead
// file, in portfolio) as it was when the window loaded or as its passage to
// the portfolio left it, offers the portfolio button that state allows, and
// takes the negotiation out of the portfolio.
// The opener sets the two fields before showing it; the window loads when
// first shown, and edits its one record until it closes.
class frmNegociacioUna : public FinestraManteniment {
    Q_OBJECT
public:
    explicit frmNegociacioUna(Sessio& sessio, QWidget* parent = nullptr);
    ~frmNegociacioUna() override;

    // 1 a new negotiation, 2 a stored one; 2 after the first save.
    int TipusTreball = 2;
    // The negotiation's key as stored; empty for a new one until its first save.
    QString Codi;

    // Rebuilds the layer filter ("Todos" and the offers' layers), keeping its
    // position when the list still reaches it, and through it the offers.
    void OmpleFiltreTrams();
    // Reads the offers of the layer the filter chose, which their grid shows.
    void OmpleColocacio();
    // Reads the actions again in the order chosen.
    void CarregaAccions();

    RowSet& datColocRS() const;
    RowSet& datAccionsRS() const;

protected:
    void showEvent(QShowEvent* event) override;
    void canviaMode(int mode) override;
    Desament comprova() override;
    void mostraRegistre() override;
    void diuDesatFallit(const Failure& f) override;

private:
    // Record: save, delete, look-ups, and the lists' adds and deletes
    // (frmNegociacioUnaGravar.cpp).
    void connectaRegistre();
    void mostraNoms(const ValorsNegociacio& v);
    void esborra();
    void navega(int boto);
    void esborraOferta();
    void afegeixAccio();
    // Files and mail folder (frmNegociacioUnaFitxers.cpp).
    void connectaFitxers();
    void accioFitxers(int boto);
    void assignaCarpeta();

    void carrega();
    void lligaCapcalera();
    void lligaLlistes();
    // What a stored negotiation shows once, when the window loads.
    void mostraCarregada();
    void mostraEstat();
    void aplicaDrets();
    int modeEditors() const;
    void obreOferta();
    void afegeixOferta();
    void editaOferta(int mode);
    void ordenaAccions(int columna);
    // A file's or an action's editor on the list's current row, or adding
    // one; an action added proposes the manager given.
    void obreFitxer();
    void obreAccio();
    void editaFitxer(int mode);
    void editaAccio(int mode, qint32 gestor = 0, const QString& nomGestor = {});
    void executa(EditorFila& editor, int mode, RowSet& files);
    // The key of the negotiation shown, which new offers, files and actions take.
    QString codiNegociacio() const;
    // The negotiation becomes contracts (frmNegociacioUnaPortafoli.cpp).
    void passaAPortafoli();
    void treuDePortafoli();

    FormulariNegociacio ui_;
    std::unique_ptr<FitxaNegociacio> fitxa_;
    BoundRowSet* fitxers_ = nullptr;
    bool carregada_ = false;
};
