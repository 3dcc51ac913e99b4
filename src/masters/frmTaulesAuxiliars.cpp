/*
 * Turns a stored screen definition into a working maintenance window. Loading reads the
 * definition, places its controls bound to the main rows, hooks up a detail grid if there is one,
 * opens the rows and starts in consultation mode. From then on a move of the main rows passes
 * through registreMogut, which brings the hidden position bar, the masked boxes and the grid into
 * line. Showing the window loads it when `carregada_` is false, and closing it leaves the key
 * clause for the opener and clears that flag, so a reopened window is built afresh.
 */
#include "frmTaulesAuxiliars.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "foundation/Registres.h"
#include "masters/ConsultaPantalla.h"
#include "masters/GravacioPantalla.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// `controls_` and `vscrDades_` are built on `area_`, so `area_` must stay declared before them in
// the class: members are initialised in declaration order.
frmTaulesAuxiliars::frmTaulesAuxiliars(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::TaulesAuxiliars, parent)
    , area_(new QWidget(this))
    , controls_(area_)
    , vscrDades_(new QScrollBar(Qt::Vertical, area_))
{
    setObjectName("frmTaulesAuxiliars");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_, 1);
    layout->addWidget(creaBarraEines());
    posaConsells();
    vscrDades_->setObjectName("vscrDades");
    connect(vscrDades_, &QScrollBar::valueChanged, this, [this](int v) {
        // The bar counts from 1 and the rows from 0, so value 3 goes to position 2. During an edit
        // the bar moves nothing.
        if (navegant() && dades()) dades()->setPosicio(v - 1);
    });
}

frmTaulesAuxiliars::~frmTaulesAuxiliars()
{
    reinicia();
}

void frmTaulesAuxiliars::posaConsells()
{
    const QList<std::pair<const char*, QString>> consells{
        {"cmbPrimer", "Primer registro"},     {"cmbAnterior", "Registro anterior"},
        {"cmbSeguent", "Siguiente registro"}, {"cmbDarrer", "Ultimo registro"},
        {"cmbBorrar", "Borrar registro"},     {"cmbLlista", "Lista de registros"},
        {"cmbAfegir", "Añadir registro"},     {"cmbModificar", "Modificar registro"},
        {"cmbSortir", "Finalizar"},           {"cmbCercar", "Buscar registro"},
        {"cmbGravar", "Grabar  Registro"}};
    for (const auto& [nom, consell] : consells)
        PosaConsell(findChild<QWidget*>(QLatin1String(nom)), consell);
}

void frmTaulesAuxiliars::reinicia()
{
    controls_.amagaTots();
    escala_ = {};
    // Only borrowed from the rows that clearRows drops, so it is forgotten first. The opener's
    // CodiPantalla and Filtre are kept, as carrega calls this before reading them.
    graella_ = nullptr;
    clearRows();
    def_.reset();
    campsCerca_.clear();
    CampCercar.clear();
    AltaEnCurs = false;
    carregada_ = false;
}

// Returns false in every case, so a building step can report, tear down and fail in one statement.
// `def_` is gone afterwards: the caller must return at once and not touch a field or grid
// reference taken from it.
bool frmTaulesAuxiliars::refusa(const QString& missatge)
{
    sessio().dialegs.missatge(missatge, Dialegs::Icona::Error);
    reinicia();
    return false;
}

bool frmTaulesAuxiliars::carrega()
{
    reinicia();
    Connexio& c = sessio().connexio();
    LectorDefinicions lector(c);
    def_ = lector.llegeix(CodiPantalla);
    if (!def_) return refusa(lector.error());
    setWindowTitle(TraduccioCamp(c, def_->TitolPantalla));
    setArea(Area(def_->PosicioPermisos));
    BoundRowSet& files =
        addRows(std::make_unique<RowSet>(c, AmbFiltre(def_->InstruccioSQL, Filtre)));
    QWidget* anterior = nullptr; // the input controls take the tab order of their rows
    for (const CampPantalla& camp : def_->camps) {
        if (!construeix(camp, files.binder())) return false;
        if (camp.tipus == TipusControl::Etiqueta) continue;
        if (anterior) setTabOrder(anterior, controls_.control(camp));
        anterior = controls_.control(camp);
    }
    mida();
    connect(&files.rows(), &RowSet::mogut, this, &frmTaulesAuxiliars::registreMogut);
    if (!files.rows().obre()) return refusa(ErrorDefinicio(CodiPantalla, files.rows().error()));
    files.rows().moveFirst();
    canviaMode(ModeConsulta);
    // Focus reaching a box while the screen was being built may have set this through eventFilter;
    // a fresh screen starts with no search column.
    CampCercar.clear();
    preparaBarraPosicio();
    carregada_ = true;
    return true;
}

bool frmTaulesAuxiliars::construeix(const CampPantalla& camp, Binder& binder)
{
    if (Result<> situat = controls_.situa(camp, binder, sessio().connexio(), escala_); !situat)
        return refusa(ErrorDefinicio(CodiPantalla, situat.failure().message(), camp.NumLinia));
    const TipusControl t = camp.tipus;
    if (t == TipusControl::Text || t == TipusControl::Llista || t == TipusControl::DataCombo)
        campsCerca_.insert(controls_.control(camp), camp.NomCamp); // the search's column
    return camp.tipus != TipusControl::Graella || lligaGraella();
}

// The grid's rows are those of the current row's key, read again at each move.
bool frmTaulesAuxiliars::lligaGraella()
{
    const GraellaPantalla& g = *def_->graella;
    Connexio& c = sessio().connexio();
    const QString enllac = c.dialecte().NomCampSQL(def_->NomClau[0]);
    // The parameter is a placeholder, text or number to suit the key, that lets the grid open
    // before a main row is current. enllacaGraella puts the real key in at each move.
    auto files =
        std::make_unique<RowSet>(c, AmbFiltre(g.InstruccioSQL, " Where " + enllac + " = ?"),
                                 QVariantList{g.cometes ? QVariant(QString()) : QVariant(0)});
    if (!files->obre()) return refusa(ErrorDefinicio(CodiPantalla, files->error()));
    QList<RowSetModel::Columna> columnes;
    for (const ColumnaGraella& col : g.columnes)
        columnes.append({col.camp, TraduccioCamp(c, col.titol), {}});
    graella_ = &addRows(std::move(files)).showIn(controls_.grdDades, columnes);
    graella_->onOpen([this] { obreDetall(); });
    ampladesGraella();
    return true;
}

// The grid's header takes its widths again whenever its rows are read, at
// the screen's scale and never narrower than its headings.
void frmTaulesAuxiliars::ampladesGraella()
{
    const QList<ColumnaGraella>& columnes = def_->graella->columnes;
    for (int i = 0; i < columnes.size(); ++i)
        controls_.grdDades->setColumnWidth(
            i, qMax(escala_.ample(columnes[i].ample),
                    controls_.grdDades->horizontalHeader()->sectionSizeHint(i)));
}

// The design's size, or as much as the screen's controls take at the font in
// use, with the toolbar under them; never less.
void frmTaulesAuxiliars::mida()
{
    area_->setMinimumSize(escala_.aplica());
    if (graella_) ampladesGraella();
    // Width and height grow separately: a design of 400 by 300 with a minimum of 450 by 250 gives
    // 450 by 300.
    resize(QSize(Pixels(def_->Ample), Pixels(def_->Alt)).expandedTo(minimumSizeHint()));
    CentraFormulari(this);
}

void frmTaulesAuxiliars::preparaBarraPosicio()
{
    const QSignalBlocker quiet(vscrDades_); // the first row is current already
    vscrDades_->setMinimum(1);
    // From 32768 rows on, the bar's maximum is left alone; registreMogut keeps to the same limit.
    if (dades()->recordCount() < 32768) vscrDades_->setMaximum(dades()->recordCount());
    // Placed far left of the visible area: the bar works without being seen.
    vscrDades_->move(Pixels(-1000), 0);
}

void frmTaulesAuxiliars::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    ActivaBotonsAux(mode, lletra());
}

void frmTaulesAuxiliars::ActivaBotonsAux(int mode, const QString& lletra)
{
    ActivaBotonsMode(this, mode, lletra);
    PosaConsell(findChild<QWidget*>("cmbSortir"), "Finalizar");
    // Comes after ActivaBotonsMode, so the block has the last word on whether these two show. Both
    // buttons must exist, as the result of findChild is used untested.
    for (const char* nom : {"cmbAfegir", "cmbBorrar"})
        findChild<QWidget*>(QLatin1String(nom))->setVisible(!AltesBaixesBloquejades);
}

void frmTaulesAuxiliars::ActivaControlsAux(int mode)
{
    BloquejaControls(this, mode);
}

void frmTaulesAuxiliars::registreMogut(RowSet::Motiu motiu)
{
    RowSet* rs = dades();
    // A re-read is not shown from here; code that wants the row shown after one moves to it, as
    // onBorrar does with move(0).
    if (motiu == RowSet::Motiu::Requery || !rs->teFila()) return;
    const int n = rs->recordCount();
    if (rs->posicio() + 1 != vscrDades_->value() && n < 32768) {
        const QSignalBlocker quiet(vscrDades_);
        // The maximum goes first because setValue is held to the range: with a tenth row just
        // followed by an eleventh, 11 would otherwise stop at 10. Signals are blocked so that the
        // bar does not move the rows in return.
        vscrDades_->setMaximum(n);
        vscrDades_->setValue(rs->posicio() + 1);
    }
    mostraMascares();
    if (def_->graella) enllacaGraella(rs->valor(def_->NomClau[0]));
}

void frmTaulesAuxiliars::mostraMascares()
{
    for (const CampPantalla* camp : def_->controls(TipusControl::Mascara)) {
        const int tipus = camp->origenEnter();
        if (tipus == MascaraHora || tipus == MascaraData)
            controls_.mtxtTexts[camp->index]->setText(
                TextMascara(dades()->valor(camp->NomCamp), tipus));
    }
}

void frmTaulesAuxiliars::enllacaGraella(const QVariant& valor)
{
    const GraellaPantalla& g = *def_->graella;
    // A row without a key asks for a link no row has: -1, or the empty text.
    const QVariant enllac = g.cometes ? QVariant(valor.isNull() ? QString() : valor.toString())
                                      : (valor.isNull() ? QVariant(-1) : valor);
    if (!graella_->rows().requery({enllac}))
        sessio().dialegs.missatge(graella_->rows().error(), Dialegs::Icona::Error);
    ampladesGraella();
}

void frmTaulesAuxiliars::obreDetall()
{
    RowSet* rs = dades();
    if (!def_ || !def_->graella || !rs || !rs->teFila() || rs->valor(def_->NomClau[0]).isNull())
        return;
    const GraellaPantalla& g = *def_->graella;
    frmTaulesAuxiliars detall(sessio(), this);
    // The detail allows adding and deleting even when this window blocks them.
    detall.AltesBaixesBloquejades = false;
    detall.CodiPantalla = g.PantallaDetall;
    detall.Filtre = FiltreDetall(sessio().connexio().dialecte(),
                                 {def_->NomClau[0], rs->valor(def_->NomClau[0])}, g.cometes);
    detall.exec();
    // The detail rows may have changed; the parent row itself has not.
    enllacaGraella(rs->valor(def_->NomClau[0]));
}

QString frmTaulesAuxiliars::clausulaRetorn() const
{
    const RowSet* rs = dades();
    if (!def_ || !rs || !rs->teFila()) return {};
    QList<ValorClau> claus{{def_->NomClau[0], rs->valor(def_->NomClau[0])}};
    // The first key is in the clause regardless; the second and third join it only when a control
    // of the screen holds them.
    for (int k = 1; k < 3; ++k)
        if (def_->controlClau(k)) claus.append({def_->NomClau[k], rs->valor(def_->NomClau[k])});
    return ClausulaRetorn(sessio().connexio().dialecte(), claus);
}

int frmTaulesAuxiliars::exec()
{
    // A refused screen also empties ValorRetorn, so that a window used again does not hand back
    // the clause of its previous opening.
    if (!carregada_ && !carrega()) {
        ValorRetorn.clear();
        return Rejected;
    }
    return FinestraManteniment::exec();
}

void frmTaulesAuxiliars::setVisible(bool visible)
{
    if (visible && !isVisible() && !carregada_ && !carrega()) {
        ValorRetorn.clear();
        // A window that was not shown will not be closed either, so the deletion due at closing is
        // asked for here.
        if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
        return;
    }
    FinestraManteniment::setVisible(visible);
}

void frmTaulesAuxiliars::done(int resultat)
{
    // Taken before the base closes the window, while `def_` and the current row are still there to
    // read.
    ValorRetorn = clausulaRetorn();
    carregada_ = false; // the next opening builds the screen again
    FinestraManteniment::done(resultat);
}

bool frmTaulesAuxiliars::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on anything not in `campsCerca_`, such as a check box or a button, leaves the last
    // column standing, so pressing the search button still searches the box the user came from.
    if (event->type() == QEvent::FocusIn)
        if (const auto it = campsCerca_.constFind(watched); it != campsCerca_.constEnd())
            CampCercar = *it;
    return FinestraManteniment::eventFilter(watched, event);
}

QString ObreTaulaAuxiliar(Sessio& sessio, const QString& codiPantalla, QWidget* parent)
{
    frmTaulesAuxiliars finestra(sessio, parent);
    finestra.CodiPantalla = codiPantalla;
    // The result of exec is not needed: a refused screen leaves ValorRetorn empty.
    finestra.exec();
    return finestra.ValorRetorn;
}
