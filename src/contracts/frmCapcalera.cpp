/*
 * Builds the contract window, loads it the first time it is shown and sets its controls for each
 * mode. The constructor ties the header boxes, the detail grids and the buttons to the row sets
 * held by `fitxa_`. `carrega` then fills the type and year lists and has `FiltraContractes` read
 * the headers for that choice. Until `carregada_` is set, the lists' handlers do nothing, so the
 * window can set the lists without starting a read. Totals and the premium check are passed on to
 * `figures_`, and commands on detail rows to `detalls_`.
 */
#include "frmCapcalera.h"

#include "app/Finestres.h"
#include "contracts/ConsultaContractes.h"
#include "contracts/FiguresCapcalera.h"
#include "contracts/LligamsCapcalera.h"
#include "contracts/PecesFormulari.h"
#include "contracts/TipusContracte.h"
#include "db/Binder.h"
#include "foundation/FiltreSeleccio.h"
#include "foundation/Numeros.h"
#include "foundation/Pantalla.h"
#include "moviments/ImportacioMoviments.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>

// `figures_` is built from the row set of `fitxa_` and the controls in `ui_`, so those two members
// must stay declared before it in the class. The lambda is asked at the time of use, so it tells
// whether the window is editing at that moment.
frmCapcalera::frmCapcalera(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::Gestio, parent)
    , fitxa_(sessio.connexio())
    , ui_(ConstrueixControlsCapcalera(this, creaBarraEines(Imprimir | Duplicar)))
    , figures_(std::make_unique<FiguresCapcalera>(sessio, fitxa_.capcaleres(),
                                                  ControlsFiguresCapcalera(ui_),
                                                  [this] { return !navegant(); }))
{
    setObjectName("frmCapcalera");
    // The type is set after construction, so `carrega` writes the title again once it is known.
    setWindowTitle(TitolContracte(TipusContracte));
    // A source that cannot be read is told; its grid and boxes stay empty.
    diuSiFalla(fitxa_.obre());
    // Heard before the base shows the row: a requery other than the filter's shows nothing new.
    connect(&fitxa_.capcaleres(), &RowSet::mogut, this,
            [this](RowSet::Motiu motiu) { motiu_ = motiu; });
    // The header goes in before any detail: `onBorrar` takes the first bound row set to be the
    // header's.
    LligaCapcalera(addRows(fitxa_.capcaleres()).binder(), ui_);
    lligaDetalls();
    // Must follow `lligaDetalls`: it looks for the files' row set among those already bound.
    connectaFitxers();
    setLlista("Contractes");
    connectaSeleccio();
    connectaTries();
    connect(ui_.cmbImportarExcel, &QPushButton::clicked, this, &frmCapcalera::onImportarExcel);
    connectaOrdres();
    resize(Pixels(15240), Pixels(10095));
}

// Defined here because the header only forward-declares `FiguresCapcalera`, and the `unique_ptr`
// needs the full type to delete it.
frmCapcalera::~frmCapcalera() = default;

void frmCapcalera::lligaDetalls()
{
    for (const GraellaDetall& g : GraellesDetalls(ui_)) {
        // Copied out of `g`, so the handlers keep the value after the loop's list is gone.
        const Detall d = g.detall;
        addRows(fitxa_.detall(d))
            .showIn(g.graella, g.columnes)
            .withButtons(ui_.cmbAfegirAux[int(d)], ui_.cmbBorrarAux[int(d)])
            .onAdd([this, d] { detalls_.afegeix(d); })
            .onRemove([this, d] { detalls_.esborra(d); })
            .onOpen([this, d] { detalls_.obre(d); });
        AmpladesColumnes(g.graella, g.amplades);
        if (g.repartiment) RepartixColumnes(g.graella, g.repartiment);
    }
    // The movements are bound without `showIn`: their grid is a table widget that
    // `OmpleGraellaMoviments` fills cell by cell.
    const int moviments = int(Detall::Moviments);
    addRows(fitxa_.detall(Detall::Moviments))
        .withButtons(ui_.cmbAfegirAux[moviments], ui_.cmbBorrarAux[moviments])
        .onAdd([this] { detalls_.afegeix(Detall::Moviments); })
        .onRemove([this] { detalls_.esborra(Detall::Moviments); });
    QTableWidget* graella = ui_.grdMovimentsBis;
    connect(graella, &QTableWidget::currentCellChanged, this, [this] { detalls_.seguixGraella(); });
    connect(graella, &QTableWidget::cellDoubleClicked, this,
            [this](int fila, int columna) { detalls_.dobleClicMoviment(fila, columna); });
    connect(ui_.cmbSelTots0, &QPushButton::clicked, this,
            [this] { detalls_.marcaMoviments(true); });
    connect(ui_.cmbSelCap0, &QPushButton::clicked, this,
            [this] { detalls_.marcaMoviments(false); });
    connect(ui_.cmbSubAgents, &QPushButton::clicked, this, [this] { detalls_.obreSubAgents(); });
}

void frmCapcalera::showEvent(QShowEvent* event)
{
    FinestraManteniment::showEvent(event);
    MaximitzaEnActivar(this);
    // A show event can come again when the window is hidden and shown, so the flag keeps the load
    // to the first one.
    if (!carregada_) carrega();
}

void frmCapcalera::carrega()
{
    ContractesCarregats_ = false;
    setWindowTitle(TitolContracte(TipusContracte));
    ContracteNou_ = false;
    {
        // A type that the list lacks gives index -1, which leaves nothing chosen.
        const QSignalBlocker tipus(ui_.comboFields[0]);
        ui_.comboFields[0]->setCurrentIndex(ui_.comboFields[0]->findText(TipusContracte));
    }
    // No blocker is needed here: the handler of this list does nothing while `carregada_` is
    // false.
    ui_.comboFields[2]->setCurrentIndex(0);
    ompleAnys();
    // From here on the lists' handlers act. The first read is the explicit one that follows.
    carregada_ = true;
    FiltraContractes();
    canviaMode(ModeConsulta);
    // `mostraRegistre` stops early when there is no row, so the producer's frame is settled here
    // for an empty list too.
    AjustaMarcProductor(false);
}

// "Todos", then the contracts' years oldest first: the most recent is chosen.
void frmCapcalera::ompleAnys()
{
    QComboBox* anys = ui_.comboFields[1];
    // Clearing and filling the list move its current index, and each move would start a filter
    // read.
    const QSignalBlocker bloqueig(anys);
    anys->clear();
    anys->addItem(TotsElsAnys);
    if (const Result<QStringList> llegits = AnysContractes(sessio().connexio()))
        anys->addItems(llegits.value());
    else
        sessio().dialegs.error(llegits.failure().message());
    anys->setCurrentIndex(anys->count() - 1);
}

void frmCapcalera::CalculaResumColocacio(const QString& codi, const QVariant& ordre,
                                         const QVariant& prima)
{
    figures_->CalculaResumColocacio(codi, ordre, prima);
}

void frmCapcalera::RecalculaTotals()
{
    figures_->RecalculaTotals();
}

void frmCapcalera::ComprovaPPWVencit(const QString& codi, int dies)
{
    figures_->ComprovaPPWVencit(codi, dies);
}

void frmCapcalera::AjustaMarcProductor(bool editant)
{
    RowSet& capcaleres = fitxa_.capcaleres();
    // The row is tested first, so no value is asked of an empty set. A null or blank code counts
    // as no producer.
    const bool productor =
        capcaleres.teFila() && !capcaleres.valor("CodiDovrel").toString().trimmed().isEmpty();
    ui_.marc("frameDovrelDades")->setVisible(editant || productor);
}

void frmCapcalera::MostraMarcsTipus(const QString& tipus)
{
    const MarcsTipus marcs = MarcsDelTipus(tipus);
    // The whole set is walked, not just the frames wanted, so those left by the previous type are
    // hidden.
    for (const char* nom :
         {"frameSumaAssegurada", "frameCapitalsFQS", "frameCapitalsCQS", "frameCapitalsCSP",
          "frameCapitalsFXL", "frameCapitalsCXL", "frameCapitalsCSL"})
        ui_.marc(nom)->setVisible(marcs.capitals.contains(QLatin1String(nom)));
    for (const char* tipusMarc : {"FQS", "FXL", "CQS", "CSP", "CXL", "CSL"}) {
        // For "CXL" the name is "frameDadesGeneralsCXL". At most one name matches, so at most one
        // of these frames shows.
        const QString nom = QStringLiteral("frameDadesGenerals") + tipusMarc;
        ui_.marc(nom)->setVisible(nom == marcs.dadesGenerals);
    }
    ui_.marc("frameHistFact")->setVisible(marcs.historicFacturacio);
    if (marcs.titolCompartit.isEmpty()) return;
    static_cast<QGroupBox*>(ui_.marc("frameCapitalsFQS"))
        ->setTitle(QStringLiteral("Capitales (%1)").arg(marcs.titolCompartit));
    static_cast<QGroupBox*>(ui_.marc("frameDadesGeneralsFQS"))->setTitle(marcs.titolCompartit);
}

void frmCapcalera::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    const bool navega = mode == ModeConsulta;
    // `onAfegir` counts on this: when the new row cannot be added, going back to browsing also
    // drops the flag.
    if (navega) ContracteNou_ = false;
    // Importing movements and passing to a negotiation change data: they take
    // the right to write, as every other change does.
    for (QPushButton* b : {ui_.cmbImportarExcel, ui_.cmbNegociacio})
        b->setEnabled(navega && lletra() == "E");
    // A contract being added has no files, clauses or folder yet.
    ui_.cmbOutlook[0]->setEnabled(!navega);
    // In the other modes this method leaves the button as `mostraDatesIOpcions` or
    // `assignaCarpetaCorreu` set it.
    if (mode == ModeAfegir) ui_.cmbOutlook[1]->setEnabled(false);
    for (QPushButton* b :
         {ui_.cmbEspFit[0], ui_.cmbEspFit[1], ui_.cmbEspFit[2], ui_.cmbEspFit[3], ui_.cmbClausules})
        b->setEnabled(mode == ModeModificar);
    // The tab buttons work in every mode, so the user can change tab while editing.
    for (int i = 2; i <= 10; ++i)
        ui_.optFields[i]->setEnabled(true);
    // The lists' handlers read rows again, so they are locked while a row is being edited.
    for (QComboBox* llista : ui_.comboFields)
        llista->setEnabled(navega);
    // The code is composed by the save.
    if (!navega) BloquejaControl(ui_.txtFields[3], true);
}

QString frmCapcalera::codi() const
{
    // Read from the box, not the row: `valida` puts a recomposed code there.
    return static_cast<QLineEdit*>(ui_.txtFields[3])->text();
}

void frmCapcalera::onImportarExcel()
{
    const RowSet& capcalera = fitxa_.capcaleres();
    if (!potEscriure() || !capcalera.teFila()) return;
    Finestres::obre(sessio(), this,
                    OberturaImportacio{0, capcalera.valor("Codi").toString(),
                                       capcalera.valor("Colocat").toDouble()});
    // The movements are read again here just when their tab is on screen; otherwise `triaPestanya`
    // reads them when the tab is chosen.
    if (ui_.pestanyes[6]->isVisible() &&
        diuSiFalla(fitxa_.llegeix(Detall::Moviments, codi(), ui_.comboFields[2]->currentIndex())))
        OmpleGraellaMoviments();
}

void frmCapcalera::onImprimir()
{
    const RowSet& capcalera = fitxa_.capcaleres();
    if (!capcalera.teFila()) return;
    Finestres::obre(sessio(), this,
                    OberturaImpressioContracte{capcalera.valor("Codi").toString(),
                                               capcalera.valor("CodiAny").toInt()});
}
