/*
 * Fills a form from the opener's current action row or with the defaults of a new action, keeps
 * each code in step with the name beside it, and writes the form back. carrega() chooses between
 * buida() and mostra(), then remembers the text of the line boxes in recordats_. cerca() compares
 * a box with that remembered text, so that only a changed code costs a query. onGravar() runs the
 * pending look-ups first, then the check, then the write, and leaves the form in change mode.
 */
#include "frmAccio.h"

#include "app/TriaLlista.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "negotiations/CerquesAccio.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// What each look-up button lists, and the label beside the box it fills
// (-1 for none). The contacts are those of the company in the company box.
struct LlistaAccio {
    // The first column is the code that llista() puts in the box. Where there is a label, the
    // second must be the name, which for SELECT * depends on the table's column order.
    CercaLlista cerca;
    int etiqueta;
};
// Position matches both cmbNavega and txtFields: button 3 lists the companies, fills box 3 and
// writes the name in label 2. Another order here needs the same order there.
const LlistaAccio LlistesAccio[5] = {
    {{"SELECT Codi FROM CapcaComu", "Contractes", {}, "Codi"}, -1},
    {{"SELECT * FROM AccionsDefinicio", "Accions", {}, "Codi"}, 0},
    {{"SELECT * FROM Gestors", "Gestors", {}, "Codi"}, 1},
    {{"SELECT CodiCompanyia, NomBreu FROM Companyies", "Companyies", {}, "CodiCompanyia"}, 2},
    {{"SELECT NomContacte FROM ContactesCompanyies WHERE CodiCompanyia = ?", "Contactes",
      " Where CodiCompanyia=?", "NomContacte"},
     -1},
};
// The one list whose query has a placeholder; llista() supplies the company code for it.
constexpr int BotoContactes = 4;
// The field of each code and text box.
constexpr const char* CampsAccio[6] = {"CodiContracte", "CodiAccio",   "CodiGestor",
                                       "CodiCompanyia", "NomContacte", "Tema"};

} // namespace

frmAccio::frmAccio(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
    , ui_(this)
{
    setObjectName("frmAccio");
    setWindowTitle("Acción");
    connect(ui_.cmbGravar, &QToolButton::clicked, this, &frmAccio::onGravar);
    connect(ui_.cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 5; ++i)
        connect(ui_.cmbNavega[i], &QToolButton::clicked, this, [this, i] { llista(i); });
    for (int i = 0; i < 6; ++i)
        caixaDeCamp(CampsAccio[i], ui_.txtFields[i]);
    caixaDeCamp("Data", ui_.mtxtData);
    caixaDeCamp("Hora", ui_.mtxtHora);
    caixaDeCamp("Descripcio", ui_.txtDescripcio);
    vigilaControls();
}

void frmAccio::carrega()
{
    // A negotiation's action takes its code from CodiContracte in entrada(), so its contract box
    // would go unread.
    for (QWidget* w : {static_cast<QWidget*>(ui_.lblContracte),
                       static_cast<QWidget*>(ui_.txtFields[0]),
                       static_cast<QWidget*>(ui_.cmbNavega[0])})
        w->setVisible(!Negociacio);
    if (TipusTreball == ModeAfegir || !tDades || !tDades->teFila())
        buida();
    else
        mostra(*tDades);
    ui_.cmbGravar->setEnabled(TipusTreball != ModeConsulta &&
                              sessio_.potEscriure(Area::Gestio));
    // Comes after the filling: the codes just loaded, or the manager just proposed, count as
    // already looked up.
    recordaTextos();
}

// A new action happens now, to the minute, and is not pending.
void frmAccio::buida()
{
    for (QLineEdit* caixa : ui_.txtFields)
        caixa->clear();
    for (QLabel* etiqueta : ui_.lblFields)
        etiqueta->clear();
    ui_.txtDescripcio->clear();
    // One reading of the clock serves both boxes, so date and time cannot fall on either side of
    // midnight.
    const QDateTime ara = sessio_.rellotge.ara();
    ui_.mtxtData->setData(ara.date());
    ui_.mtxtHora->setText(ara.time().toString("HH:mm"));
    ui_.chkPendent->setChecked(false);
    if (CodiGestor != 0) {
        ui_.txtFields[2]->setText(QString::number(CodiGestor));
        ui_.lblFields[1]->setText(NomGestor);
    }
}

void frmAccio::mostra(const RowSet& fila)
{
    const auto text = [&fila](const char* camp) { return fila.valor(camp).toString(); };
    for (int i = 0; i < 6; ++i)
        ui_.txtFields[i]->setText(text(CampsAccio[i]));
    ui_.lblFields[0]->setText(text("DescripcioAccio"));
    // One stored moment fills two boxes: a time of 14:30:45 shows as 14:30. Without a valid moment
    // the time box stays empty.
    const QDateTime moment = fila.valor("DataHora").toDateTime();
    ui_.mtxtData->setData(moment.date());
    ui_.mtxtHora->setText(moment.isValid() ? moment.time().toString("HH:mm") : QString());
    ui_.lblFields[1]->setText(text("NomGestor"));
    ui_.lblFields[2]->setText(text("NomCia"));
    ui_.txtDescripcio->setPlainText(text("Descripcio"));
    ui_.chkPendent->setChecked(fila.valor("Pendent").toInt() != 0);
}

void frmAccio::recordaTextos()
{
    for (QLineEdit* caixa : ui_.txtFields)
        recordats_[caixa] = caixa->text();
}

bool frmAccio::eventFilter(QObject* watched, QEvent* event)
{
    // Taken on entry, so that leaving the box compares with the text the user found there. An
    // object that is no line edit casts to null, which is no key of recordats_.
    if (event->type() == QEvent::FocusIn)
        if (auto* caixa = qobject_cast<QLineEdit*>(watched); recordats_.contains(caixa))
            recordats_[caixa] = caixa->text();
    return EditorFila::eventFilter(watched, event);
}

void frmAccio::surt(QObject* control)
{
    if (auto* caixa = qobject_cast<QLineEdit*>(control)) cerca(caixa);
}

// The action, the manager and the company: what a changed code names shows
// beside it; a code that names nothing empties the box and its label.
void frmAccio::cerca(QLineEdit* caixa)
{
    // The box's index, or 6 when it is none of txtFields, such as the date box. The range test
    // drops that case along with the contract (0), the contact (4) and the subject (5).
    const int i = int(std::find(std::begin(ui_.txtFields), std::end(ui_.txtFields), caixa) -
                      std::begin(ui_.txtFields));
    if (i < 1 || i > 3 || caixa->text() == recordats_.value(caixa)) return;
    Connexio& c = sessio_.connexio();
    const Result<std::optional<CodiNom>> trobat = i == 1   ? CercaTipusAccio(c, caixa->text())
                                                  : i == 2 ? CercaGestor(c, caixa->text())
                                                           : CercaCompanyiaAccio(c, caixa->text());
    // A query that fails leaves box, label and remembered text as they were, so the typed code is
    // not lost.
    if (!trobat) {
        sessio_.dialegs.error(trobat.failure().message());
        return;
    }
    // The box takes the code as the look-up returned it, and that is the text to remember: where
    // the typed one differs, remembering it would make the next call search again.
    caixa->setText(*trobat ? (*trobat)->codi : QString());
    ui_.lblFields[i - 1]->setText(*trobat ? (*trobat)->nom : QString());
    recordats_[caixa] = caixa->text();
}

// Leaving a box for the save button is leaving it.
void frmAccio::cercaPendents()
{
    for (QLineEdit* caixa : ui_.txtFields)
        cerca(caixa);
}

void frmAccio::llista(int boto)
{
    QVariantList valors;
    if (boto == BotoContactes) valors = {ui_.txtFields[3]->text()};
    const std::optional<QVariantList> fila =
        TriaDeLlista(sessio_, LlistesAccio[boto].cerca, valors, this);
    if (!fila) return;
    ui_.txtFields[boto]->setText(fila->value(0).toString());
    if (const int etiqueta = LlistesAccio[boto].etiqueta; etiqueta >= 0)
        ui_.lblFields[etiqueta]->setText(fila->value(1).toString());
    recordats_[ui_.txtFields[boto]] = ui_.txtFields[boto]->text();
}

EntradaAccio frmAccio::entrada() const
{
    EntradaAccio e;
    e.negociacio = Negociacio;
    e.codi = Negociacio ? CodiContracte : ui_.txtFields[0]->text();
    e.codiAccio = ui_.txtFields[1]->text();
    e.data = ui_.mtxtData->text();
    e.hora = ui_.mtxtHora->text();
    e.codiGestor = ui_.txtFields[2]->text();
    e.codiCompanyia = ui_.txtFields[3]->text();
    e.nomContacte = ui_.txtFields[4]->text();
    e.tema = ui_.txtFields[5]->text();
    e.descripcio = ui_.txtDescripcio->toPlainText();
    e.pendent = ui_.chkPendent->isChecked();
    return e;
}

void frmAccio::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    // Must precede entrada(): a code that names nothing is emptied here, and the check then sees
    // the empty box.
    cercaPendents();
    if (!Negociacio) ui_.txtFields[0]->setText(ContracteAccio(ui_.txtFields[0]->text()));
    const Result<ValorsAccio> valors = ComprovaAccio(sessio_.connexio(), entrada());
    if (!valors) return diuRefusos(sessio_.dialegs, valors.failure());
    const Result<> desat = DesaAccio(sessio_, *tDades, TipusTreball == ModeAfegir, *valors);
    if (!desat) {
        sessio_.dialegs.error(desat.failure().message());
        return;
    }
    // The row now exists, so a second save changes it instead of adding a twin. The texts and
    // state just saved become the baseline for later changes.
    TipusTreball = ModeModificar;
    recordaTextos();
    recordaEstat();
}
