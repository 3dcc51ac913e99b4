/*
 * Loads one negotiation into its window, binds the record to the controls and its offers, files
 * and actions to their grids, and opens the editors on them. Loading waits for the first show,
 * when carrega creates fitxa_, the object that holds all four row sets and that nearly every other
 * method here works through. Control then passes to canviaMode, which closes again what the
 * negotiation's state and the user's rights forbid. The editors work directly on the row sets of
 * the lists, and after an offer is edited the layer filter and the offers are read again.
 */
#include "frmNegociacioUna.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/FitxaNegociacio.h"
#include "negotiations/GraellaOfertes.h"
#include "negotiations/frmAccio.h"
#include "negotiations/frmFitxers.h"
#include "negotiations/frmNegociacioColoc.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

namespace {

// The record's fields and the controls that show them.
struct LligamNegociacio {
    const char* camp;
    int caixa;    // txtFields index, -1 none
    int etiqueta; // lblFields index, -1 none
};
// Each row names exactly one control, a box or a label, and the other index is -1. For example,
// CodiRisc goes to txtFields[8], while NomRisc goes to lblFields[1]. A row with both at -1 would
// index lblFields out of range.
constexpr LligamNegociacio LligamsNegociacio[] = {
    {"Codi", -1, 0},
    {"NomRisc", -1, 1},
    {"CodiRisc", 8, -1},
    {"CodiCedent", 5, -1},
    {"NomCedent", -1, 2},
    {"ContacteCedent", 6, -1},
    {"ReferenciaCedent", 4, -1},
    {"CodiDovrel", 10, -1},
    {"NomDovrel", -1, 10},
    {"ContacteDovrel", 11, -1},
    {"ReferenciaDovrel", 9, -1},
    {"CodiOrigen", 1, -1},
    {"NomOrigen", -1, 4},
    {"CodiRam", 2, -1},
    {"NomRam", -1, 5},
    {"Tipus", -1, 3},
    {"Ordre", 0, -1},
    {"CodiGestor", 7, -1},
    {"NomGestor", -1, 7},
};

const QList<RowSetModel::Columna> ColumnesFitxers{{"DescripcioFitxer", "Descripción", {}},
                                                  {"Extensio", "Tipo", {}},
                                                  {"URLFitxer", "Fichero", {}}};

QList<RowSetModel::Columna> columnesAccionsNegociacio()
{
    // Titles pair with CampsAccions by position. There must be exactly seven fields: more would
    // read past the titles, and fewer would leave out[6] without a column.
    const char* titols[] = {"Acción",   "Fecha y hora", "Gestor", "Compañía",
                            "Contacto", "Asunto",       "P."};
    QList<RowSetModel::Columna> out;
    for (int i = 0; i < FitxaNegociacio::CampsAccions().size(); ++i)
        out.append({FitxaNegociacio::CampsAccions()[i], QString::fromUtf8(titols[i]), {}});
    out[1].format = "dd/MM/yyyy HH:mm";
    out[6].format = "Sí;No";
    return out;
}

// The files and actions of a negotiation's first weeks show without scrolling.
constexpr int FilesVisiblesLlistes = 4;

// The controls whose edit is the record's: all but the layer filter.
bool controlRegistre(const QWidget* w)
{
    return w->objectName() != QLatin1String("comboFields_1");
}

} // namespace

frmNegociacioUna::frmNegociacioUna(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::Gestio, parent)
    , ui_(this)
{
    setUnRegistre(controlRegistre);
    setObjectName("frmNegociacioUna");
    setWindowTitle("Negociación");
    // The window deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The activated signal comes only from a choice by the user. Setting the index in code does
    // not emit it, which is why OmpleFiltreTrams calls OmpleColocacio itself.
    connect(ui_.comboFields[1], &QComboBox::activated, this, &frmNegociacioUna::OmpleColocacio);
    connect(ui_.grdAccions->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &frmNegociacioUna::ordenaAccions);
    connect(ui_.cmbAfegirAux[0], &QToolButton::clicked, this, &frmNegociacioUna::afegeixOferta);
    connect(ui_.cmbPortafoli, &QToolButton::clicked, this, &frmNegociacioUna::passaAPortafoli);
    connect(ui_.cmbTreurePortafoli, &QToolButton::clicked, this,
            &frmNegociacioUna::treuDePortafoli);
    connect(ui_.cmbSortir, &QToolButton::clicked, this, [this] { onSortir(); });
    connectaRegistre();
    connectaFitxers();
    // The date the window shows itself; the risk, chosen from its list.
    caixaDeCamp("DataOferta", ui_.mtxtData);
    caixaDeCamp("CodiRisc", ui_.cmbNavega[4]);
}

// Defined here because the unique_ptr needs the full FitxaNegociacio type to destroy it, and the
// header only declares that class.
frmNegociacioUna::~frmNegociacioUna() = default;

// Usable only after the first show: until carrega runs, fitxa_ is null. The same holds for
// datAccionsRS.
RowSet& frmNegociacioUna::datColocRS() const
{
    return fitxa_->colocacio();
}

RowSet& frmNegociacioUna::datAccionsRS() const
{
    return fitxa_->accions();
}

void frmNegociacioUna::showEvent(QShowEvent* event)
{
    FinestraManteniment::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and must neither load nor maximise again.
    if (event->spontaneous()) return;
    if (!carregada_) carrega();
    MaximitzaEnActivar(this);
}

// The order matters: the record must be open before anything is bound to it, and canviaMode comes
// last because it reads the record's state and adjusts controls that are already filled.
void frmNegociacioUna::carrega()
{
    // Set before reading, so that a failed opening is not tried again at the next show.
    carregada_ = true;
    fitxa_ = std::make_unique<FitxaNegociacio>(sessio().connexio(), Codi);
    if (!obreRegistre(fitxa_->obre())) return;
    lligaCapcalera();
    OmpleFiltreTrams();
    lligaLlistes();
    if (!Codi.isEmpty()) {
        mostraCarregada();
    } else {
        // The row set was read: it takes a row.
        (void)fitxa_->capcalera().addNew();
        // Shown a second time because lligaCapcalera displayed the record before the new row
        // existed.
        binder()->mostra();
        // These are the three state labels. mostraEstat, which would otherwise hide those that do
        // not apply, is not run for a new negotiation.
        for (int i : {6, 8, 9})
            ui_.lblFields[i]->hide();
    }
    canviaMode(Codi.isEmpty() ? ModeAfegir : ModeModificar);
}

void frmNegociacioUna::lligaCapcalera()
{
    Binder& b = addRows(fitxa_->capcalera()).binder();
    for (const LligamNegociacio& l : LligamsNegociacio) {
        // The -1 is tested before indexing, so a row without a box falls to its label.
        QWidget* control = l.caixa >= 0 ? static_cast<QWidget*>(ui_.txtFields[l.caixa])
                                        : ui_.lblFields[l.etiqueta];
        b.lliga(control, l.camp);
    }
    b.lliga(ui_.txtObservacions, "Observacions");
    b.mostra();
}

void frmNegociacioUna::lligaLlistes()
{
    MostraOfertes(fitxa_->colocacio(), ui_.grdColocacio, this).onOpen([this] { obreOferta(); });
    // Kept in a member because the file buttons later ask it for the marked lines; the actions'
    // counterpart is not needed again.
    fitxers_ = new BoundRowSet(fitxa_->fitxers(), this);
    fitxers_->showIn(ui_.grdFitxers, ColumnesFitxers).marksLines().onOpen([this] { obreFitxer(); });
    (new BoundRowSet(fitxa_->accions(), this))
        ->showIn(ui_.grdAccions, columnesAccionsNegociacio())
        .onOpen([this] { obreAccio(); });
    for (QTableView* g : {ui_.grdFitxers, ui_.grdAccions})
        AlcadaMinimaFiles(g, FilesVisiblesLlistes);
    // The free width goes to the files' description and path, and to the
    // actions' company, contact and subject.
    RepartixColumnes(ui_.grdFitxers, [](int amplada) -> QList<QPair<int, int>> {
        // The two outer columns share what is left. A width of 5000 gives (5000 - 1000) / 2 = 2000
        // to each beside the fixed 700, 4700 in total.
        const int meitat = (amplada - 1000) / 2;
        return {{0, meitat}, {1, 700}, {2, meitat}};
    });
    RepartixColumnes(ui_.grdAccions, [](int amplada) -> QList<QPair<int, int>> {
        // The fixed columns take 4800 and three share the rest: a width of 11200 gives (11200 -
        // 5200) / 3 = 2000 to each, 10800 in total. The indexes follow the column order of
        // columnesAccionsNegociacio.
        const int terc = (amplada - 5200) / 3;
        return {{0, 1500}, {1, 1500}, {2, 1400}, {3, terc}, {4, terc}, {5, terc}, {6, 400}};
    });
}

// The type list and the date are not in the binding table, so they are set by hand. A type missing
// from the list gives index -1, which leaves nothing selected, and a null date leaves the date box
// untouched.
void frmNegociacioUna::mostraCarregada()
{
    const RowSet& n = fitxa_->capcalera();
    ui_.comboFields[0]->setCurrentIndex(ui_.comboFields[0]->findText(n.valor("Tipus").toString()));
    if (const QVariant data = n.valor("DataOferta"); !data.isNull())
        ui_.mtxtData->setData(data.toDate());
}

// The record is edited from its opening; what the negotiation's state and
// the user's rights close stays closed whatever the mode opens.
void frmNegociacioUna::canviaMode(int mode)
{
    // The base class goes first; run after the closures below, it could open again what they
    // closed.
    FinestraManteniment::canviaMode(mode);
    if (mode == ModeConsulta) return;
    // A new negotiation has no state to show yet; its first save calls mostraEstat from
    // mostraRegistre.
    if (TipusTreball != ModeAfegir) mostraEstat();
    aplicaDrets();
}

// The caption of the state, the portfolio button it allows, the risk fixed
// once stored and the cedent once the negotiation is dead or in portfolio.
void frmNegociacioUna::mostraEstat()
{
    ui_.cmbNavega[4]->setEnabled(false);
    const EstatNegociacio estat = EstatDeNegociacio(fitxa_->capcalera());
    const struct {
        QLabel* etiqueta;
        EstatNegociacio::Etiqueta estat;
    } etiquetes[] = {{ui_.lblFields[9], EstatNegociacio::Etiqueta::DeadFile},
                     {ui_.lblFields[8], EstatNegociacio::Etiqueta::DeadOffer},
                     {ui_.lblFields[6], EstatNegociacio::Etiqueta::Portafoli}};
    for (const auto& e : etiquetes) {
        // The state carries a single label value, so showing one label hides the other two.
        e.etiqueta->setVisible(estat.etiqueta == e.estat);
        if (estat.etiqueta == e.estat) e.etiqueta->setText(estat.text);
    }
    const bool escriu = sessio().potEscriure(Area::Gestio);
    ui_.cmbPortafoli->setVisible(estat.boto == EstatNegociacio::Boto::Passa);
    ui_.cmbTreurePortafoli->setVisible(estat.boto == EstatNegociacio::Boto::Treu);
    for (QToolButton* boto : {ui_.cmbPortafoli, ui_.cmbTreurePortafoli})
        boto->setEnabled(escriu);
    // Both ways of changing the cedent are closed, the box and its look-up button.
    if (estat.cedentFix) {
        BloquejaControl(ui_.txtFields[5], true);
        ui_.cmbNavega[2]->setEnabled(false);
    }
}

// Business management's letter: without "E" nothing is saved here, and
// neither is anything of a negotiation not yet saved.
void frmNegociacioUna::aplicaDrets()
{
    const bool escriu = sessio().potEscriure(Area::Gestio);
    ui_.cmbGravar->setEnabled(escriu);
    // Offers, files and actions hang from the stored key. While adding, a user with the right can
    // only save; after the first save this runs again and opens the rest. The fourth file button
    // and cmbOutlook[1] are not in the list, so this method leaves them as they are.
    const bool detalls = escriu && TipusTreball != ModeAfegir;
    for (QToolButton* b : {ui_.cmbAfegirAux[0], ui_.cmbAfegirAux[1], ui_.cmbAfegirAux[8],
                           ui_.cmbBorrarAux[0], ui_.cmbBorrarAux[1], ui_.cmbBorrarAux[8],
                           ui_.cmbOutlook[0], ui_.cmbPortafoli, ui_.cmbTreurePortafoli,
                           ui_.cmbEspFit[0], ui_.cmbEspFit[1], ui_.cmbEspFit[2], ui_.cmbBorrar})
        b->setEnabled(detalls);
}

void frmNegociacioUna::OmpleFiltreTrams()
{
    QComboBox* filtre = ui_.comboFields[1];
    const int abans = qMax(0, filtre->currentIndex());
    filtre->clear();
    filtre->addItem("Todos");
    if (const Result<QList<int>> trams = fitxa_->trams(); trams)
        for (int tram : *trams)
            filtre->addItem(QString::number(tram), tram);
    else
        sessio().dialegs.error(trams.failure().message());
    filtre->setCurrentIndex(abans < filtre->count() ? abans : 0);
    OmpleColocacio();
}

void frmNegociacioUna::OmpleColocacio()
{
    const QVariant tram = ui_.comboFields[1]->currentData();
    const Result<> llegides =
        fitxa_->llegeixColocacio(tram.isValid() ? std::optional<int>(tram.toInt()) : std::nullopt);
    if (!llegides) sessio().dialegs.error(llegides.failure().message());
}

void frmNegociacioUna::CarregaAccions()
{
    if (const Result<> llegides = fitxa_->carregaAccions(); !llegides)
        sessio().dialegs.error(llegides.failure().message());
}

// Without business management's "E" the editors only show.
int frmNegociacioUna::modeEditors() const
{
    return sessio().potEscriure(Area::Gestio) ? ModeModificar : ModeConsulta;
}

void frmNegociacioUna::obreOferta()
{
    // Opening needs a current row, unlike adding, so an empty list does nothing.
    if (fitxa_->colocacio().teFila()) editaOferta(modeEditors());
}

void frmNegociacioUna::afegeixOferta()
{
    editaOferta(ModeAfegir);
}

void frmNegociacioUna::editaOferta(int mode)
{
    frmNegociacioColoc editor(sessio(), this);
    editor.CodiContracte = codiNegociacio();
    executa(editor, mode, fitxa_->colocacio());
    // Done however the editor closed, since executa passes no result back: an offer saved there
    // may have added or changed a layer.
    OmpleFiltreTrams();
}

void frmNegociacioUna::ordenaAccions(int columna)
{
    if (!fitxa_->accions().teFila()) return;
    // The grid's columns were built from this same list in the same order, so the column's index
    // finds its field. The new order reaches the rows only with the reading that follows.
    fitxa_->ordenaAccions(FitxaNegociacio::CampsAccions().value(columna));
    CarregaAccions();
}

void frmNegociacioUna::obreFitxer()
{
    if (fitxa_->fitxers().teFila()) editaFitxer(modeEditors());
}

void frmNegociacioUna::obreAccio()
{
    if (fitxa_->accions().teFila()) editaAccio(modeEditors());
}

// The editors change the file or the action in the list's own rows, where
// the grid shows it.
void frmNegociacioUna::editaFitxer(int mode)
{
    frmFitxers editor(sessio(), this);
    editor.Negociacions = true;
    editor.CodiContracte = codiNegociacio();
    executa(editor, mode, fitxa_->fitxers());
}

// Without a manager given, 0 and an empty name reach the editor.
void frmNegociacioUna::editaAccio(int mode, qint32 gestor, const QString& nomGestor)
{
    frmAccio editor(sessio(), this);
    editor.Negociacio = true;
    editor.CodiContracte = codiNegociacio();
    editor.CodiGestor = gestor;
    editor.NomGestor = nomGestor;
    executa(editor, mode, fitxa_->accions());
}

void frmNegociacioUna::executa(EditorFila& editor, int mode, RowSet& files)
{
    // Mode and rows must be set before exec, which does not return until the editor closes; the
    // callers keep the editor on their stack until then.
    editor.TipusTreball = mode;
    editor.tDades = &files;
    editor.exec();
}

QString frmNegociacioUna::codiNegociacio() const
{
    const RowSet& n = fitxa_->capcalera();
    // The key is taken from the record when it has a row; Codi serves only when there is none.
    return n.teFila() ? n.valor("Codi").toString() : Codi;
}

// The state shown stays as loaded: it changes when the negotiation is opened again.
void frmNegociacioUna::treuDePortafoli()
{
    RowSet& n = fitxa_->capcalera();
    // The row and the right are checked before the question, so the user is not asked about
    // something that cannot be done.
    if (!n.teFila() || !potEscriure()) return;
    if (sessio().dialegs.missatge(
            QString::fromUtf8(
                "¿Seguro que quiere marcar que esta negociación no está en portafolio?"),
            Dialegs::Icona::Pregunta, Dialegs::Si | Dialegs::No, Dialegs::No) != Dialegs::Si)
        return;
    if (const Result<> fet = TreuDePortafoli(sessio(), n); !fet)
        sessio().dialegs.error(fet.failure().message());
}
