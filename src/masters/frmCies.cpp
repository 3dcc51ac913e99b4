#include "frmCies.h"

#include "app/Finestres.h"
#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "db/RowSetModel.h"
#include "foundation/Historic.h"
#include "masters/CompanyiaEsborrat.h"
#include "masters/CompanyiaRegles.h"
#include "masters/frmCompanyiesBancs.h"
#include "masters/frmContactesCompanyies.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>

namespace {

const char* const TaulaDetall[] = {"ContactesCompanyies", "CompanyiesBancs"};

// A grid shows the rows of a new row set through a model of its own.
void lliga(QTableView* vista, std::unique_ptr<RowSetModel>& model, RowSet& files, const char* camp)
{
    auto nou =
        std::make_unique<RowSetModel>(files, QList<RowSetModel::Columna>{{camp, "Nombre", {}}});
    QItemSelectionModel* vella = vista->selectionModel();
    nou->enllaca(vista);
    delete vella;
    model = std::move(nou);
}

} // namespace

frmCies::frmCies(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::Companyies, parent)
    , fitxa_(sessio.connexio())
    , ui_(ConstrueixControlsCies(this, creaBarraEines()))
    , cerca_(sessio.connexio())
{
    setObjectName("frmCies");
    setWindowTitle("Compañías");
    resize(960, 720);
    connect(&fitxa_, &FitxaCompanyies::llistaNova, this, &frmCies::lligaLlista);
    connect(&fitxa_, &FitxaCompanyies::detallsNous, this, &frmCies::lligaDetalls);
    connect(ui_.comboFields0, &QComboBox::currentIndexChanged, this,
            [this] { refrescaCompanyies(); });
    for (int i = 0; i < 5; ++i)
        connect(ui_.opTipusCia[i], &QRadioButton::clicked, this, [this, i] { triaTipus(i); });
    for (int i : {0, 1}) {
        connect(ui_.cmbAfegirAux[i], &QPushButton::clicked, this, [this, i] { afegeixDetall(i); });
        connect(ui_.cmbBorrarAux[i], &QPushButton::clicked, this, [this, i] { borraDetall(i); });
    }
    connect(ui_.grdContactes, &QTableView::doubleClicked, this,
            [this] { obreDetall(0, navegant() ? ModeConsulta : ModeModificar); });
    connect(ui_.grdComptes, &QTableView::doubleClicked, this, [this] {
        obreDetall(1, navegant() || !comptesEditables() ? ModeConsulta : ModeModificar);
    });
    connect(ui_.cmbNavega0, &QPushButton::clicked, this, &frmCies::triaLogo);
    connect(ui_.bSaldo, &QPushButton::clicked, this, &frmCies::mostraSaldo);
    ui_.grdContactes->installEventFilter(this);
    lligaDetalls();
    canviaMode(ModeConsulta);
}

frmCies::~frmCies()
{
    // The grids let their models go before the rows they show.
    ui_.grdContactes->setModel(nullptr);
    ui_.grdComptes->setModel(nullptr);
}

void frmCies::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) carrega();
    FinestraManteniment::showEvent(event);
}

bool frmCies::carrega()
{
    CentraFormulari(this);
    CampCercar.clear();
    const TipusCompanyia* tipus = TipusPerLletra(TipusCia);
    {
        const QSignalBlocker bloqueig(ui_.comboFields0);
        ui_.comboFields0->setCurrentIndex(tipus ? ui_.comboFields0->findText(tipus->filtre) : 0);
    }
    const bool ok = refrescaCompanyies();
    canviaMode(ModeConsulta);
    return ok;
}

// The picker's kind rules; without one, the kind chosen in the filter.
bool frmCies::refrescaCompanyies()
{
    QString tipus = TipusCia;
    if (const TipusCompanyia* t = TipusPerFiltre(ui_.comboFields0->currentText());
        tipus.isEmpty() && t)
        tipus = t->lletra;
    if (fitxa_.llegeix(tipus)) return true;
    sessio().dialegs.missatge(fitxa_.error(), Dialegs::Icona::Error);
    return false;
}

void frmCies::lligaLlista()
{
    Binder* vell = binder();
    auto* nou = new Binder(*fitxa_.cies(), this);
    for (const CaixaCia& c : CaixesCies)
        nou->lliga(ui_.txtFields.value(c.index), c.columna);
    setDades(fitxa_.cies(), nou);
    delete vell;
    nou->mostra();
    mostraTipus();
}

void frmCies::lligaDetalls()
{
    lliga(ui_.grdContactes, modelContactes_, fitxa_.contactes(), "NomContacte");
    lliga(ui_.grdComptes, modelComptes_, fitxa_.comptes(), "NomBanc");
}

void frmCies::mostraRegistre()
{
    fitxa_.segueix();
    mostraTipus();
}

// Past the last row (the last company deleted) no kind is shown either.
void frmCies::mostraTipus()
{
    if (const RowSet* cies = dades()) marcaTipus(cies->valor("TipusCia").toString());
}

// A kind without a letter (a new company) shows no button chosen.
void frmCies::marcaTipus(const QString& lletra)
{
    if (const TipusCompanyia* t = TipusPerLletra(lletra)) {
        ui_.opTipusCia[t->boto]->setChecked(true);
        return;
    }
    if (!lletra.trimmed().isEmpty()) return;
    for (QRadioButton* boto : ui_.opTipusCia) {
        boto->setAutoExclusive(false);
        boto->setChecked(false);
        boto->setAutoExclusive(true);
    }
}

void frmCies::triaTipus(int boto)
{
    for (const TipusCompanyia& t : TipusCompanyies) {
        if (t.boto != boto || !binder()) continue;
        ui_.caixa(17)->setText(t.lletra);
        binder()->marcaCanviat(ui_.caixa(17));
    }
}

bool frmCies::comptesEditables() const
{
    return sessio().potEscriure(Area::ComptesBancaris);
}

void frmCies::canviaMode(int mode)
{
    FinestraManteniment::canviaMode(mode);
    ui_.bSaldo->setEnabled(mode != ModeAfegir);
    ui_.comboFields0->setEnabled(mode == ModeConsulta && TipusCia.isEmpty());
    if (mode == ModeModificar) {
        BloquejaControl(ui_.caixa(1), true);
        ui_.cmbAfegirAux[1]->setEnabled(comptesEditables());
        ui_.cmbBorrarAux[1]->setEnabled(comptesEditables());
    }
    // A picker adds companies of its own kind only.
    if (mode == ModeAfegir && !TipusCia.isEmpty())
        for (QRadioButton* boto : ui_.opTipusCia)
            boto->setEnabled(false);
}

void frmCies::onAfegir()
{
    abansAlta_ = dades() ? dades()->bookmark() : nullptr;
    FinestraManteniment::onAfegir();
    if (mode() != ModeAfegir) return;
    QLineEdit* tipus = ui_.caixa(17);
    if (!TipusCia.isEmpty()) {
        tipus->setText(TipusCia);
        binder()->marcaCanviat(tipus);
    }
    marcaTipus(tipus->text());
}

// The company being added is dropped and the one shown before comes back.
void frmCies::onSortir()
{
    const bool afegint = !navegant() && dades() && dades()->mode() == RowSet::Mode::Afegint;
    FinestraManteniment::onSortir();
    if (afegint) dades()->setBookmark(abansAlta_);
    abansAlta_ = nullptr;
}

bool frmCies::valida()
{
    auto text = [this](int index) { return ui_.caixa(index)->text(); };
    const DadesCompanyia fitxa{text(17), text(11), text(12), text(19), text(2), text(18)};
    const QStringList errors = ErrorsCompanyia(fitxa, DigitsCompte(sessio().connexio()));
    for (const QString& error : errors)
        sessio().dialegs.missatge(error, Dialegs::Icona::Error);
    return errors.isEmpty();
}

// A failed save keeps the row being edited, so that nothing typed is lost and
// the next save writes all of it.
bool frmCies::desa()
{
    binder()->escriu();
    QLineEdit* codi = ui_.caixa(1);
    if (codi->text().trimmed().isEmpty()) {
        QString error;
        const QString nou = SeguentCodiCompanyia(sessio().connexio(), &error);
        if (nou.isEmpty()) {
            sessio().dialegs.missatge(error, Dialegs::Icona::Error);
            return false;
        }
        dades()->setValor("CodiCompanyia", nou);
    }
    return GravaAmbHistoric(sessio(), *dades(), "Companyies", false) == 0;
}

void frmCies::onBorrar()
{
    if (navegant() && dades() && dades()->teFila() && potEscriure())
        EsborraCompanyia(sessio(), *dades());
}

void frmCies::afegeixDetall(int quin)
{
    if (mode() == ModeModificar && potEscriure() && (quin == 0 || comptesEditables()))
        obreDetall(quin, ModeAfegir);
}

void frmCies::borraDetall(int quin)
{
    RowSet& files = quin == 0 ? fitxa_.contactes() : fitxa_.comptes();
    if (mode() == ModeModificar && files.teFila() && potEscriure() &&
        (quin == 0 || comptesEditables()))
        BorraAmbHistoric(sessio(), files, TaulaDetall[quin], true);
}

void frmCies::obreDetall(int quin, int tipusTreball)
{
    RowSet* cies = dades();
    RowSet& files = quin == 0 ? fitxa_.contactes() : fitxa_.comptes();
    if (!cies || (tipusTreball != ModeAfegir && files.recordCount() == 0)) return;
    std::unique_ptr<EditorCompanyia> editor;
    if (quin == 0)
        editor = std::make_unique<frmContactesCompanyies>(sessio(), *cies, files, this);
    else
        editor = std::make_unique<frmCompanyiesBancs>(sessio(), *cies, files, this);
    editor->TipusTreball = tipusTreball;
    editor->exec();
}

void frmCies::onCercar()
{
    if (CampCercar == "Contactes")
        cercaContacte();
    else if (dades() && !CampCercar.trimmed().isEmpty())
        frmCercar::mostra(sessio(), *dades(), CampCercar, this, false);
}

// A contact of a company that the list leaves out leaves no company current.
void frmCies::cercaContacte()
{
    const std::unique_ptr<RowSet> contactes = cerca_.obre();
    if (!contactes->obert()) {
        sessio().dialegs.missatge(contactes->error(), Dialegs::Icona::Error);
        return;
    }
    frmCercar::mostra(sessio(), *contactes, "NomContacte", this, true);
    const QString codi = cerca_.recull(*contactes);
    if (codi.isEmpty() || !dades()) return;
    dades()->moveFirst();
    dades()->cerca(RowSet::coincideix("CodiCompanyia", codi, RowSet::Coincidencia::Igual));
}

// Every company is offered. One that the list leaves out is shown by reading
// the list of every kind; a picker, kept to its kind, stays where it was.
void frmCies::onLlista()
{
    RowSet* cies = dades();
    if (!cies) return;
    const RowSet::Marcador abans = cies->bookmark();
    frmLlista llista(sessio(), this);
    llista.NomLlista = "Companyies";
    llista.NomCamp1Clau = "CodiCompanyia";
    llista.TaulaDades = cies;
    llista.exec();
    if (cies->teFila() || llista.ValorRetorn.isEmpty() || !llista.llista()) return;
    const QString codi = llista.llista()->valor("CodiCompanyia").toString();
    cies->treuFiltre();
    if (!TipusCia.isEmpty()) {
        if (!cies->setBookmark(abans)) cies->setPosicio(cies->recordCount());
        return;
    }
    {
        const QSignalBlocker bloqueig(ui_.comboFields0);
        ui_.comboFields0->setCurrentIndex(0);
    }
    if (refrescaCompanyies())
        dades()->cerca(RowSet::coincideix("CodiCompanyia", codi, RowSet::Coincidencia::Igual));
}

void frmCies::triaLogo()
{
    QLineEdit* logo = ui_.caixa(20);
    const QString actual = logo->text().trimmed();
    const QString fitxer =
        sessio().dialegs.obreFitxer("Logo", actual.isEmpty() ? sessio().CamiDades : actual,
                                    "Imagenes (*.gif *.png *.jpg *.bmp)");
    if (fitxer.isEmpty()) return;
    logo->setText(fitxer);
    binder()->marcaCanviat(logo);
}

void frmCies::mostraSaldo()
{
    std::unique_ptr<QWidget> saldo(
        Finestres::crea("frmSaldoCia", "Resumen de saldos", sessio(), this));
    if (auto* dialeg = qobject_cast<QDialog*>(saldo.get())) dialeg->exec();
}

void frmCies::done(int resultat)
{
    const QString codi = dades() ? CodiActual(*dades()) : QString();
    sessio().ValorRetorn =
        codi.isEmpty() ? QString() : ClausulaCompanyia(sessio().connexio().dialecte(), codi);
    FinestraManteniment::done(resultat);
}

bool frmCies::eventFilter(QObject* watched, QEvent* event)
{
    const bool fet = FinestraManteniment::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        QWidget* lligat = binder() ? binder()->control(campFocus()) : nullptr;
        if (watched == ui_.grdContactes)
            CampCercar = "Contactes";
        else if (lligat && (lligat == watched || lligat == watched->parent()))
            CampCercar = campFocus();
    }
    return fet;
}
