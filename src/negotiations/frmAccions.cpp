/*
 * Turns the filter boxes and options into a FiltreAgenda, has agenda_ read the matching rows and
 * shows them in a grid bound to the same row set that the action editor and the deletion work on.
 * Option clicks, picks from a list, heading double clicks, changed boxes and activations lead to
 * RefrescaAccions(), which first takes up edited boxes through pren() and then builds the filter.
 * recordats_ keeps the last text taken up from each box and so tells an edit from a mere visit.
 */
#include "frmAccions.h"

#include "app/EnterComTab.h"
#include "app/TriaLlista.h"
#include "db/Controls.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Historic.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/CerquesAccio.h"
#include "negotiations/frmAccio.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>

namespace {

QList<RowSetModel::Columna> columnesAgenda()
{
    // Paired by position with AgendaAccions::Camps(), as are the widths in AmpladesAgenda. A field
    // added there needs a title and a width at the same place, since the loop below runs over the
    // fields and not over this array.
    const QString titols[] = {"Contrato", "Acción",   "Fecha y hora", "Gestor",
                              "Compañía", "Contacto", "Asunto",       "P."};
    QList<RowSetModel::Columna> columnes;
    for (int i = 0; i < AgendaAccions::Camps().size(); ++i)
        columnes.append({AgendaAccions::Camps()[i], titols[i], {}});
    columnes[2].format = "dd/MM/yy HH:mm";
    columnes[7].format = "Sí;No";
    return columnes;
}
const QList<AmpladaColumna> AmpladesAgenda{2250, 1515, 1215, 1515, 1515, 2460, 3570, 345};

// The look-up buttons, and the label beside the box each fills (-1 none).
struct LlistaAgenda {
    CercaLlista cerca;
    int etiqueta;
};
// In the order of cmbNavega and txtFields: button 2 lists the actions, fills box 2 and names the
// action in label 1. Where there is a label, the first two columns of a picked row must be code
// and name.
const LlistaAgenda LlistesAgenda[3] = {
    {{"SELECT * FROM Gestors", "Gestors", {}, "Codi"}, 0},
    {{"SELECT Codi FROM CapcaComu", "Contractes", {}, "Codi"}, -1},
    {{"SELECT * FROM AccionsDefinicio", "Accions", {}, "Codi"}, 1},
};

} // namespace

frmAccions::frmAccions(Sessio& sessio, QWidget* parent)
    : QWidget(parent)
    , s_(sessio)
    , ui_(this)
    , agenda_(sessio.connexio())
{
    setObjectName("frmAccions");
    setWindowTitle("Acciones");
    // Closing destroys the agenda, so a plain pointer kept to it dangles from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    // Option 6 starts the agenda on pending actions. Options 1, 3 and 7, which switch on the
    // manager, contract and action filters in filtre(), are not among these, so at first only
    // state and dates narrow the rows.
    for (int opcio : {0, 2, 6, 8})
        ui_.optFields[opcio]->setChecked(true);
    ui_.mtxtFields[0]->setText("01/01/1980");
    ui_.mtxtFields[1]->setText("01/01/2051");
    for (QRadioButton* opcio : ui_.optFields)
        connect(opcio, &QRadioButton::clicked, this, &frmAccions::RefrescaAccions);
    for (int i = 0; i < 3; ++i)
        connect(ui_.cmbNavega[i], &QToolButton::clicked, this, [this, i] { llista(i); });
    connect(ui_.grdAccions->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &frmAccions::ordena);
    const bool escriu = s_.potEscriure(Area::Gestio);
    ui_.cmbAfegir->setEnabled(escriu);
    ui_.cmbBorrar->setEnabled(escriu);
    connect(ui_.cmbAfegir, &QToolButton::clicked, this, &frmAccions::afegeix);
    connect(ui_.cmbBorrar, &QToolButton::clicked, this, &frmAccions::esborra);
    connect(ui_.cmbSortir, &QToolButton::clicked, this, &frmAccions::tanca);
    for (QLineEdit* caixa : {ui_.txtFields[0], ui_.txtFields[1], ui_.txtFields[2],
                             static_cast<QLineEdit*>(ui_.mtxtFields[0]),
                             static_cast<QLineEdit*>(ui_.mtxtFields[1])}) {
        // The starting texts count as taken up, so a first visit to a box reads nothing.
        recordats_.insert(caixa, caixa->text());
        caixa->installEventFilter(this);
    }
    (new BoundRowSet(agenda_.accions(), this))
        ->showIn(ui_.grdAccions, columnesAgenda())
        .onOpen([this] { obre(); });
    EnterComTab::aplica(this, ui_.grdAccions);
}

frmAccions::~frmAccions() = default;

RowSet& frmAccions::accions() const
{
    return agenda_.accions();
}

void frmAccions::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    // The subwindow is looked up here because in the constructor the agenda need not have been
    // placed in one yet. UniqueConnection keeps repeated shows from stacking calls to activa().
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmAccions::activa,
                Qt::UniqueConnection);
    activa();
}

// Each activation shows the agenda maximised, with the contract it was given.
void frmAccions::activa()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
    if (!ContracteInicial.isEmpty()) {
        ui_.txtFields[1]->setText(ContracteInicial);
        recordats_[ui_.txtFields[1]] = ContracteInicial;
        ui_.optFields[3]->setChecked(true);
        // Cleared so that the next activation keeps whatever contract the user has typed since.
        ContracteInicial.clear();
    }
    RefrescaAccions();
}

FiltreAgenda frmAccions::filtre() const
{
    FiltreAgenda f;
    f.desde = ui_.mtxtFields[0]->data();
    f.fins = ui_.mtxtFields[1]->data();
    // A box counts only while its option is checked; otherwise its code stays typed without
    // narrowing anything.
    if (ui_.optFields[1]->isChecked()) f.gestor = CodiEnter(ui_.txtFields[0]->text());
    if (ui_.optFields[3]->isChecked()) f.contracte = ui_.txtFields[1]->text();
    if (ui_.optFields[7]->isChecked()) f.accio = CodiEnter(ui_.txtFields[2]->text());
    f.estat = ui_.optFields[6]->isChecked()   ? FiltreAgenda::Estat::Pendents
              : ui_.optFields[5]->isChecked() ? FiltreAgenda::Estat::Finalitzades
                                              : FiltreAgenda::Estat::Totes;
    return f;
}

// A read that fails leaves the grid as it is, without a word.
void frmAccions::RefrescaAccions()
{
    // Leaving a box for an option or the grid's heading is leaving it.
    for (QObject* caixa : recordats_.keys())
        pren(static_cast<QLineEdit*>(caixa));
    const Result<bool> llegides = agenda_.refresca(filtre());
    // Widths are set again only when refresca() answers true; otherwise the widths the user
    // dragged stay.
    if (llegides && *llegides) AmpladesColumnes(ui_.grdAccions, AmpladesAgenda);
}

// Takes up a box the user changed: a manager's or an action's code that
// names nothing empties the box and its label, and its filter lapses. True
// when the box changed.
bool frmAccions::pren(QLineEdit* caixa)
{
    if (caixa->text() == recordats_.value(caixa)) return false;
    // Only the manager and the action have a name to look up; the contract and the dates go
    // straight to being remembered.
    const int etiqueta = caixa == ui_.txtFields[0] ? 0 : caixa == ui_.txtFields[2] ? 1 : -1;
    if (etiqueta >= 0) {
        Connexio& c = s_.connexio();
        const Result<std::optional<CodiNom>> trobat =
            etiqueta == 0 ? CercaGestor(c, caixa->text()) : CercaTipusAccio(c, caixa->text());
        const bool hiHa = trobat && *trobat;
        // A failed query clears the label but keeps the typed code; an answer without a match
        // empties both.
        if (trobat) caixa->setText(hiHa ? (*trobat)->codi : QString());
        ui_.lblFields[etiqueta]->setText(hiHa ? (*trobat)->nom : QString());
    }
    recordats_[caixa] = caixa->text();
    return true;
}

bool frmAccions::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* caixa = qobject_cast<QLineEdit*>(watched); recordats_.contains(caixa)) {
        EnterComTab::seleccionaText(watched, event);
        // Only leaving a box takes it up, and an unchanged one starts no read. The event still
        // goes on to the box.
        if (event->type() == QEvent::FocusOut && pren(caixa)) RefrescaAccions();
    }
    return QWidget::eventFilter(watched, event);
}

void frmAccions::llista(int boto)
{
    const LlistaAgenda& l = LlistesAgenda[boto];
    const std::optional<QVariantList> fila = TriaDeLlista(s_, l.cerca, this);
    if (!fila) return;
    QLineEdit* caixa = ui_.txtFields[boto];
    caixa->setText(fila->value(0).toString());
    // Remembered at once, so neither the refresh below nor leaving the box looks the picked code
    // up again.
    recordats_[caixa] = caixa->text();
    if (l.etiqueta >= 0) ui_.lblFields[l.etiqueta]->setText(fila->value(1).toString());
    RefrescaAccions();
}

void frmAccions::ordena(int columna)
{
    agenda_.ordena(AgendaAccions::Camps().value(columna));
    RefrescaAccions();
}

void frmAccions::obre()
{
    if (accions().teFila()) obreEditor(ModeModificar);
}

// The editor adds the action to the agenda's rows, where the grid shows it.
void frmAccions::afegeix()
{
    obreEditor(ModeAfegir);
}

void frmAccions::obreEditor(int mode)
{
    frmAccio editor(s_, this);
    // Set before exec(), which blocks until the editor closes. Manager 0 makes a new action
    // propose none, and tDades lends the editor the agenda's own rows, with the current one as the
    // action to change.
    editor.Negociacio = false;
    editor.TipusTreball = mode;
    editor.CodiGestor = 0;
    editor.NomGestor.clear();
    editor.tDades = &accions();
    editor.exec();
}

void frmAccions::esborra()
{
    RowSet& rs = accions();
    if (!rs.teFila() || !ComprovaEscriure(s_, Area::Gestio)) return;
    // No is the default answer, so a hasty Enter deletes nothing.
    if (s_.dialegs.missatge(PreguntaEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                            Dialegs::No) != Dialegs::Si)
        return;
    if (const Result<> esborrat = BorraAmbHistoric(s_, rs, "AccionsRealitzades"); !esborrat)
        s_.dialegs.missatge(MissatgeNoEsborrat(esborrat.failure().message()));
}

void frmAccions::tanca()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
