/*
 * Runs the companies window over the three row sets of fitxa_: the companies, shown in bound
 * boxes, and the contacts and accounts of the current one, shown in grids. TipusCia, or else the
 * filter combo, decides which companies are read, and mostraRegistre brings the details and the
 * kind's buttons in line with the current row. Contacts and accounts are edited in windows of
 * their own that work on these same row sets. Whatever the result, done leaves the key of the
 * current company for the opener.
 */
#include "frmCies.h"

#include "app/Finestres.h"
#include "app/frmCercar.h"
#include "app/frmLlista.h"
#include "db/Binder.h"
#include "foundation/Historic.h"
#include "masters/CompanyiaEsborrat.h"
#include "masters/CompanyiaRegles.h"
#include "masters/MestresFinestra.h"
#include "masters/frmCompanyiesBancs.h"
#include "masters/frmContactesCompanyies.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>

// The companies are read by carrega at each showing and not here, because the opener can set
// TipusCia only once the window exists.
frmCies::frmCies(Sessio& sessio, QWidget* parent)
    : FinestraManteniment(sessio, Area::Companyies, parent)
    , fitxa_(sessio.connexio())
    , ui_(ConstrueixControlsCies(this, creaBarraEines()))
    , cerca_(sessio.connexio())
{
    setObjectName("frmCies");
    setWindowTitle("Compañías");
    resize(960, 720);
    lligaCompanyies();
    // The handlers below capture this reference and run long after the constructor has returned,
    // so they rely on the BoundRowSet that addRows hands out staying where it is for the life of
    // the window.
    BoundRowSet& contactes = addRows(fitxa_.contactes())
                                 .showIn(ui_.grdContactes, {{"NomContacte", "Nombre", {}}})
                                 .withButtons(ui_.cmbAfegirAux[0], ui_.cmbBorrarAux[0]);
    contactes.onAdd([this] { obreEditor<frmContactesCompanyies>(fitxa_.contactes(), ModeAfegir); })
        .onRemove([this, &contactes] { esborraFila(contactes, "ContactesCompanyies"); })
        .onOpen([this] {
            obreEditor<frmContactesCompanyies>(fitxa_.contactes(),
                                               navegant() ? ModeConsulta : ModeModificar);
        });
    BoundRowSet& comptes = addRows(fitxa_.comptes())
                               .showIn(ui_.grdComptes, {{"NomBanc", "Nombre", {}}})
                               .withButtons(ui_.cmbAfegirAux[1], ui_.cmbBorrarAux[1])
                               .answersTo(Area::ComptesBancaris);
    comptes.onAdd([this] { obreEditor<frmCompanyiesBancs>(fitxa_.comptes(), ModeAfegir); })
        .onRemove([this, &comptes] { esborraFila(comptes, "CompanyiesBancs"); })
        .onOpen([this] {
            // An account opens for reading only in two cases: the window is browsing, or the user
            // may not write bank accounts. For contacts the mode alone decides.
            const bool consulta = navegant() || !comptesEditables();
            obreEditor<frmCompanyiesBancs>(fitxa_.comptes(),
                                           consulta ? ModeConsulta : ModeModificar);
        });
    connect(ui_.comboFields0, &QComboBox::currentIndexChanged, this,
            [this] { refrescaCompanyies(); });
    // The clicked signal comes from the user only; setChecked does not send it. So marcaTipus can
    // show the kind of a row without triaTipus marking that row as changed.
    for (int i = 0; i < 5; ++i)
        connect(ui_.opTipusCia[i], &QRadioButton::clicked, this, [this, i] { triaTipus(i); });
    // The kind's box is hidden: it is chosen by its options.
    caixaDeCamp("TipusCia", ui_.opTipusCia[0]);
    connect(ui_.cmbNavega0, &QPushButton::clicked, this, &frmCies::triaLogo);
    connect(ui_.bSaldo, &QPushButton::clicked, this, &frmCies::mostraSaldo);
    ui_.grdContactes->installEventFilter(this);
    canviaMode(ModeConsulta);
}

void frmCies::lligaCompanyies()
{
    Binder& binder = addRows(fitxa_.cies()).binder();
    for (const CaixaCia& c : CaixesCies)
        binder.lliga(ui_.txtFields.value(c.index), c.columna);
}

QString frmCies::tria(Sessio& sessio, const QString& tipusCia, QWidget* parent)
{
    frmCies finestra(sessio, parent);
    // Must be set before exec, since the show event reads the list by it. ValorRetorn is filled by
    // done, so it is ready when exec returns.
    finestra.TipusCia = tipusCia;
    finestra.exec();
    return finestra.ValorRetorn;
}

void frmCies::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Loading again then would clear the search field and put the window back into
    // browsing mode.
    if (!event->spontaneous()) carrega();
    FinestraManteniment::showEvent(event);
}

bool frmCies::carrega()
{
    CentraFormulari(this);
    CampCercar.clear();
    const TipusCompanyia* tipus = TipusPerLletra(TipusCia);
    {
        // Without the blocker the new index would call refrescaCompanyies through the combo's
        // signal, and the list would be read here and again below.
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
    // A filter text that matches no kind leaves the letter empty, which reads companies of every
    // kind.
    if (const TipusCompanyia* t = TipusPerFiltre(ui_.comboFields0->currentText());
        tipus.isEmpty() && t)
        tipus = t->lletra;
    const Result<> llegida = fitxa_.llegeix(tipus);
    if (!llegida) sessio().dialegs.missatge(llegida.failure().message(), Dialegs::Icona::Error);
    return bool(llegida);
}

void frmCies::mostraRegistre()
{
    // A failed read of the details is told, but the kind is still shown for the new row.
    diuSiFalla(fitxa_.segueix());
    mostraTipus();
}

// Past the last row (the last company deleted) no kind is shown either.
void frmCies::mostraTipus()
{
    marcaTipus(fitxa_.cies().valor("TipusCia").toString());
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
        // Qt does not let the chosen button of an exclusive group be unchecked from code.
        // Exclusivity is lifted for the call and put back at once, so that later clicks again
        // leave one button chosen.
        boto->setAutoExclusive(false);
        boto->setChecked(false);
        boto->setAutoExclusive(true);
    }
}

void frmCies::triaTipus(int boto)
{
    for (const TipusCompanyia& t : TipusCompanyies) {
        if (t.boto != boto) continue;
        // The buttons store nothing themselves: the letter goes into box 17, the hidden one of the
        // kind. Text set from code has to be marked as changed by hand for the binder.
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
    // The base goes first so that its own enabling of the controls does not undo what is set
    // below.
    FinestraManteniment::canviaMode(mode);
    ui_.bSaldo->setEnabled(mode != ModeAfegir);
    // The filter works only while browsing, as a change reads the list again and would do so under
    // an open edit. A picker keeps it disabled in every mode.
    ui_.comboFields0->setEnabled(mode == ModeConsulta && TipusCia.isEmpty());
    if (mode == ModeModificar) BloquejaControl(ui_.caixa(1), true);
    // A picker adds companies of its own kind only.
    if (mode == ModeAfegir && !TipusCia.isEmpty())
        for (QRadioButton* boto : ui_.opTipusCia)
            boto->setEnabled(false);
}

void frmCies::onAfegir()
{
    FinestraManteniment::onAfegir();
    // The base may leave the window in another mode, and then there is no new row to give a kind
    // to.
    if (mode() != ModeAfegir) return;
    QLineEdit* tipus = ui_.caixa(17);
    if (!TipusCia.isEmpty()) {
        // The buttons are disabled for a picker, so its kind is written here; otherwise the new
        // company would have none to save.
        tipus->setText(TipusCia);
        binder()->marcaCanviat(tipus);
    }
    marcaTipus(tipus->text());
}

bool frmCies::valida()
{
    auto text = [this](int index) { return ui_.caixa(index)->text(); };
    // Filled by position: the box numbers must follow the order of the members of DadesCompanyia.
    const DadesCompanyia fitxa{text(17), text(11), text(12), text(19), text(2), text(18)};
    const Result<int> digits = DigitsCompte(sessio().connexio());
    // Without the length of a ledger account the check cannot be made, so the save is refused
    // after the reason is told.
    if (!diuSiFalla(digits)) return false;
    const Result<> comprovada = ComprovaCompanyia(fitxa, *digits);
    if (!comprovada) diuRefusos(sessio().dialegs, comprovada.failure());
    return bool(comprovada);
}

// A company typed without a code takes the next one; a save that fails
// takes another next time.
Result<> frmCies::desa()
{
    RowSet& cies = fitxa_.cies();
    // A code of spaces only counts as missing. A failure to find or set the code returns before
    // anything is written.
    if (cies.valor("CodiCompanyia").toString().trimmed().isEmpty()) {
        const Result<QString> nou = SeguentCodiCompanyia(sessio().connexio());
        if (!nou) return nou.failure();
        if (!cies.setValor("CodiCompanyia", *nou)) return cies.failure();
    }
    return GravaAmbHistoric(sessio(), cies, "Companyies");
}

void frmCies::onBorrar()
{
    RowSet& cies = fitxa_.cies();
    if (navegant() && cies.teFila() && potEscriure())
        EsborraSiNoUsat(sessio(), cies, "Companyies", "CodiCompanyia", ReferenciesCompanyia(),
                        DetallsCompanyiaEsborrats(sessio(), sessio().connexio()));
}

template <class Editor> void frmCies::obreEditor(RowSet& files, int tipusTreball)
{
    // Viewing or changing needs a row to work on; adding goes ahead on an empty set, which is how
    // a company gets its first contact or account.
    if (tipusTreball != ModeAfegir && files.recordCount() == 0) return;
    // The editor works on the window's own row sets, passed by reference, and is destroyed when
    // exec has returned.
    Editor editor(sessio(), fitxa_.cies(), files, this);
    editor.TipusTreball = tipusTreball;
    editor.exec();
}

void frmCies::onCercar()
{
    // "Contactes" is a marker set by eventFilter, not a column of the companies. With nothing
    // focused since the last load the field is blank and the search does nothing.
    if (CampCercar == "Contactes")
        cercaContacte();
    else if (!CampCercar.trimmed().isEmpty())
        frmCercar::mostra(sessio(), fitxa_.cies(), CampCercar, this, false);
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
    // The contact found is turned into its company's code. An empty one leaves the current company
    // as it was.
    const QString codi = cerca_.recull(*contactes);
    if (codi.isEmpty()) return;
    // Starting from the first row keeps the result from depending on where the list stood before.
    fitxa_.cies().moveFirst();
    fitxa_.cies().cerca(RowSet::coincideix("CodiCompanyia", codi, RowSet::Coincidencia::Igual));
}

// Every company is offered. One that the list leaves out is shown by reading
// the list of every kind; a picker, kept to its kind, stays where it was.
void frmCies::onLlista()
{
    RowSet* cies = &fitxa_.cies();
    // Taken before the list opens, since the list works on this same row set and can move it.
    const RowSet::Marcador abans = cies->bookmark();
    frmLlista llista(sessio(), this);
    llista.NomLlista = "Companyies";
    llista.NomCamp1Clau = "CodiCompanyia";
    llista.TaulaDades = cies;
    llista.exec();
    // Work remains only when something was chosen and the companies are left without a current
    // row. The code is then read from the list's own rows, before the filter is removed.
    if (cies->teFila() || llista.ValorRetorn.isEmpty() || !llista.llista()) return;
    const QString codi = llista.llista()->valor("CodiCompanyia").toString();
    cies->treuFiltre();
    if (!TipusCia.isEmpty()) {
        if (!cies->setBookmark(abans)) cies->setPosicio(cies->recordCount());
        return;
    }
    {
        // The signal is held back so that the list is read once, by the call below, whose result
        // decides whether to look for the company.
        const QSignalBlocker bloqueig(ui_.comboFields0);
        ui_.comboFields0->setCurrentIndex(0);
    }
    if (refrescaCompanyies())
        cies->cerca(RowSet::coincideix("CodiCompanyia", codi, RowSet::Coincidencia::Igual));
}

void frmCies::triaLogo()
{
    QLineEdit* logo = ui_.caixa(20);
    const QString actual = logo->text().trimmed();
    // The dialog starts at the present logo, or at the data folder when there is none.
    const QString fitxer =
        sessio().dialegs.obreFitxer("Logo", actual.isEmpty() ? sessio().CamiDades : actual,
                                    "Imagenes (*.gif *.png *.jpg *.bmp)");
    if (fitxer.isEmpty()) return;
    logo->setText(fitxer);
    binder()->marcaCanviat(logo);
}

// The balance window takes the company as it is stored.
void frmCies::mostraSaldo()
{
    const RowSet& cies = fitxa_.cies();
    if (!cies.teFila()) return;
    Finestres::obre(sessio(), this,
                    OberturaSaldoCia{cies.valor("CodiCompanyia").toString(),
                                     cies.valor("TipusCia").toString(),
                                     cies.valor("NomBreu").toString()});
}

void frmCies::done(int resultat)
{
    // Worked out before the base closes the window, so the opener finds the values once exec
    // returns, also after a cancel. With no current company both are empty.
    const QString codi = CodiActual(fitxa_.cies());
    CodiRetorn = codi;
    ValorRetorn =
        codi.isEmpty() ? QString() : ClausulaCompanyia(sessio().connexio().dialecte(), codi);
    FinestraManteniment::done(resultat);
}

bool frmCies::eventFilter(QObject* watched, QEvent* event)
{
    // The base sees the event first, so that campFocus already names the box just entered when it
    // is read below.
    const bool fet = FinestraManteniment::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        QWidget* lligat = binder()->control(campFocus());
        if (watched == ui_.grdContactes)
            CampCercar = "Contactes";
        else if (lligat && (lligat == watched || lligat == watched->parent()))
            CampCercar = campFocus();
    }
    return fet;
}
