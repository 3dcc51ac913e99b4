#pragma once

#include "app/FinestraManteniment.h"
#include "app/Finestres.h"
#include "contracts/AccionsDetalls.h"
#include "contracts/ControlsCapcalera.h"
#include "contracts/FitxaContracte.h"
#include "contracts/GravacioCapcalera.h"

#include <QVariant>
#include <memory>
#include <optional>

class FiguresCapcalera;

// The contract window: the contracts of one type, browsed by the type and
// year lists, the header of the current one on the left and one detail tab
// on the right. The main window opens one per contract type, setting
// TipusContracte before showing it; the window loads when first shown.
class frmCapcalera : public FinestraManteniment {
    Q_OBJECT
    Q_PROPERTY(QString TipusContracte MEMBER TipusContracte)
public:
    explicit frmCapcalera(Sessio& sessio, QWidget* parent = nullptr);
    ~frmCapcalera() override;

    // The type the window serves: FQS, FAY, FXL, CQS, CSP, CXL or CSL.
    QString TipusContracte;

    RowSet* datCapcaRS() const { return dades(); }
    FitxaContracte& fitxa() { return fitxa_; }
    const ControlsCapcalera& controls() const { return ui_; }

    // A new contract is being added and is not saved yet (AltaEnCurs).
    bool ContracteNou() const { return ContracteNou_; }
    // The headers have been read for the lists' choice (LlistaCarregada).
    bool ContractesCarregats() const { return ContractesCarregats_; }
    // The field of the header box that last had the focus, for the search.
    QString CampCercar() const { return campFocus(); }

    // Reads the headers of the type and year lists' choice (AplicaFiltreContractes).
    void FiltraContractes();
    // Reads the rows of the detail tab shown for a contract and shows the
    // frames of its type (RefrescaPestanya).
    void RefrescaPestanyes(const QString& codi, const QString& tipus, const QVariant& ordre,
                           const QVariant& prima);
    // Fills the movement grid from the movements' rows (OmpleGridMoviments);
    // every mark is cleared.
    void OmpleGraellaMoviments();
    // The TeMoviments display and, while editing, the header's pending value.
    void PosaTeMoviments(bool te);
    // The placement summary and pie of a contract for that order and premium.
    void CalculaResumColocacio(const QString& codi, const QVariant& ordre, const QVariant& prima);
    // The contract's totals from its movements (CalculaTotalsMoviments).
    void RecalculaTotals();
    // Shows "PPW VENCIDO" when a premium of the contract is overdue (MarcaPPWVencut).
    void ComprovaPPWVencit(const QString& codi, int dies);
    // Opens the producer's frame while editing or when the contract has a
    // producer; collapses it otherwise.
    void AjustaMarcProductor(bool editant);
    // Shows the per-type frames of the detail tabs for a contract type.
    void MostraMarcsTipus(const QString& tipus);

protected:
    void canviaMode(int mode) override;
    void mostraRegistre() override;
    void onModificar() override;
    void onAfegir() override;
    void onBorrar() override;
    void onSortir() override;
    void onImprimir() override;
    void onLlista() override;
    void onDuplicar() override;
    bool revisa() override;
    bool valida() override;
    Result<> desa() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carrega();
    void connectaSeleccio();
    // The record change's steps for a header row.
    void mostraDatesIOpcions(const RowSet& fila);
    void triaPestanya(int boto);
    void triaOpcio(int boto);
    void canviaFiltre();
    // RefrescaPestanyes with the header boxes' texts.
    void refrescaAmbCaixes();
    void mostraSinistresStopLoss(const QString& codi);
    void mostraPrimaOrdre(const QVariant& prima, const QVariant& ordre);
    // Whether the movements could be read; their failure is told.
    bool omplePestanyaMoviments(const QString& codi);
    // A new contract's values, the same for every type.
    void posaValorsNous();
    void ompleAnys();
    void lligaDetalls();
    // The files tab's own buttons.
    void connectaFitxers();
    void accioFitxers(BoundRowSet& fitxers, int boto);
    void assignaCarpetaCorreu();
    void obreCarpetaCorreu();
    void onImportarExcel();
    // The smaller commands (frmCapcaleraOrdres.cpp).
    void connectaOrdres();
    void onNegociacio();
    std::optional<int> triaRiscNegociacio(const QString& contracte);
    void onAccions();
    void obreCoverNote();
    QString codi() const;
    // The save's steps on the header's boxes (frmCapcaleraGravar.cpp).
    EntradaCapcalera entrada() const;
    Result<> posaCopia(const QString& camp, const QVariant& valor);
    Result<> posaDerivats();
    // The look-up buttons beside the header's codes (frmCapcaleraTria.cpp).
    void connectaTries();
    void navega(int i);
    void obreTaula(int i);
    void posaTriat(int i, const QVariant& codi, const QVariant& nom);

    FitxaContracte fitxa_;
    ControlsCapcalera ui_;
    std::unique_ptr<FiguresCapcalera> figures_;
    AccionsDetalls detalls_{*this};
    bool ContracteNou_ = false;
    bool ContractesCarregats_ = false;
    bool carregada_ = false;
    bool filtrant_ = false;
    std::optional<RowSet::Motiu> motiu_;
    // The premium's text when its box got the focus.
    QString primaEnEntrar_;
};
