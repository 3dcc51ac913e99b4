/*
 * Edits one placement line through numbered boxes, whose meaning is fixed by the column tables
 * below and by the frame of the contract type. obre copies the opening and runs the dialog;
 * carrega picks the frame, empties the boxes and then shows the stored row, if there is one. On
 * saving, entrada gathers the boxes as text, RevisaColocacio checks them and DesaColocacio writes
 * them through tDades. The sub-agents marker is a label whose hidden state is also the flag that
 * gets saved. After a first save the window goes on as an editor of the stored line.
 */
#include "frmColocacio.h"

#include "app/ControlsEditor.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "masters/TriaCompanyia.h"
#include "masters/frmCies.h"
#include "placement/frmSubAgents.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QToolButton>

namespace {

// A zero profit shows as such: a blank would read back as no number.

// The boxes of the rates that every line has, with their columns.
struct CaixaTaxa {
    int index;
    const char* columna;
};
// entrada reads these same boxes by number, so a box that moves must change in both places.
constexpr CaixaTaxa Taxes[] = {{6, "ComisioDovrel"},
                               {7, "Percentatge"},
                               {9, "ComisioReasseguradora"},
                               {28, "ComisioDovrelCedent"},
                               {29, "ComisioCedent"}};
// The texts of a party: code, contact and reference boxes, name and country
// displays.
constexpr const char* ColumnesPart[2][5] = {
    {"CodiReasseguradora", "ContacteReasseguradora", "ReferenciaReasseguradora",
     "NomReasseguradora", "PaisReasseguradora"},
    {"CodiDovrel", "ContacteDovrel", "ReferenciaDovrel", "NomDovrel", "PaisDovrel"}};
// Only two columns, against four for the brokerage frames: a facultative frame must have -1 in its
// caixes 2 and 3, or columnaMarc would read past the end.
constexpr const char* ColumnesFacultatiu[] = {"ComisioGestio", "EngineeringFees"};
constexpr const char* ColumnesCorretatge[] = {"CorretatgeMinim", "CorretatgeMaxim", "BeneficiMinim",
                                              "BeneficiMaxim"};

// The column of the box `k` of a type's frame, which has it (caixes[k] >= 0).
const char* columnaMarc(const FormulariColocacio::Marc& m, int k)
{
    return m.facultatiu ? ColumnesFacultatiu[k] : ColumnesCorretatge[k];
}

// A null gives a blank text, not a 0.
QString taxa(const QVariant& v)
{
    return v.isNull() ? QString() : FormataNumero(v.toDouble(), FormatTaxa);
}

QString import(const QVariant& v)
{
    const std::optional<Import> i = Import::deValor(v);
    return i ? i->formata(FormatEuros) : QString();
}

} // namespace

// For each party, `part` is 0 for the reinsurer and 1 for the intermediary; its code, contact and
// reference boxes start at 3 * part, so 0 to 2 and 3 to 5. In cmbNavega, buttons 0 and 1 list
// companies and buttons 2 and 3 list contacts.
frmColocacio::frmColocacio(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
    , ui_(this)
{
    setObjectName("frmColocacio");
    setWindowTitle(FormulariColocacio::TitolPerDefecte);
    connect(ui_.cmbGravar, &QToolButton::clicked, this, &frmColocacio::onGravar);
    connect(ui_.cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui_.cmbSubAgents, &QToolButton::clicked, this, &frmColocacio::obreSubAgents);
    for (int part = 0; part < 2; ++part) {
        connect(ui_.cmbTaula[part], &QToolButton::clicked, this,
                [this, part] { triaCompanyia(part); });
        connect(ui_.cmbNavega[part], &QToolButton::clicked, this,
                [this, part] { llistaCompanyies(part); });
        connect(ui_.cmbNavega[2 + part], &QToolButton::clicked, this,
                [this, part] { llistaContactes(part); });
        caixaDeCamp(ColumnesPart[part][0], ui_.txtFields[3 * part]);
    }
    for (const CaixaTaxa& c : Taxes)
        caixaDeCamp(c.columna, ui_.txtFields[c.index]);
    vigilaControls();
}

// The members are set before exec because carrega works from them.
void frmColocacio::obre(const OberturaColocacio& o)
{
    TipusTreball = o.TipusTreball;
    CodiContracte = o.CodiContracte;
    ColocacioMaxima = o.ColocacioMaxima;
    TeMoviments = o.TeMoviments;
    SumaAssegurada = o.SumaAssegurada;
    PrimaTotal = o.PrimaTotal;
    tDades = o.tDades;
    exec();
}

// Null until carrega has found the type, and for a type without a layout, so callers test it
// before using a frame box.
const FormulariColocacio::Marc* frmColocacio::marc() const
{
    return tipus_ ? &FormulariColocacio::Marcs[tipus_->marc] : nullptr;
}

void frmColocacio::carrega()
{
    // Comes first, since the title, the frame and marc() depend on it.
    tipus_ = FormulariColocacio::disposicioDe(TipusContracte(CodiContracte));
    for (QGroupBox* m : ui_.marcs)
        m->hide();
    setWindowTitle(tipus_ ? QString::fromUtf8(tipus_->titol)
                          : QString::fromUtf8(FormulariColocacio::TitolPerDefecte));
    if (const FormulariColocacio::Marc* m = marc()) {
        ui_.marcs[tipus_->marc]->setTitle(QString::fromUtf8(tipus_->titolMarc));
        ui_.marcs[tipus_->marc]->show();
        for (int k = 0; k < 4; ++k)
            if (m->caixes[k] >= 0) caixaDeCamp(columnaMarc(*m, k), ui_.txtFields[m->caixes[k]]);
    }
    // Must run before mostraFila, which leaves a frame box alone when its column is null and
    // relies on the 0 put here.
    buida();
    const bool nova = TipusTreball == ModeAfegir;
    // Undoes bloquejaCodis, so that a line shown earlier in this window does not leave the codes
    // locked.
    for (QWidget* w :
         {static_cast<QWidget*>(ui_.txtFields[0]), static_cast<QWidget*>(ui_.txtFields[3])})
        BloquejaControl(w, false);
    for (QToolButton* b : {ui_.cmbNavega[0], ui_.cmbNavega[1], ui_.cmbTaula[0], ui_.cmbTaula[1]})
        b->setEnabled(true);
    // When adding, the current row of tDades is some other line and must not be shown.
    if (!nova && tDades && tDades->teFila()) {
        mostraFila(*tDades);
        bloquejaCodis();
    }
    ui_.cmbGravar->setEnabled(TipusTreball != ModeConsulta);
    // A new line has no key until its first save: its sub-agents would be another line's.
    ui_.cmbSubAgents->setEnabled(!nova);
    BloquejaControl(ui_.txtFields[7], TeMoviments);
    // Last, because it reads the share box that the steps above have filled.
    MostraImportsColocats();
}

void frmColocacio::buida()
{
    // Boxes 0 to 5 hold codes and texts and start empty; from 6 on they hold numbers and start at
    // 0. The numbering has gaps, hence the null test.
    for (QLineEdit* box : ui_.txtFields)
        if (box) box->setText(ui_.txtFields.indexOf(box) >= 6 ? "0" : QString());
    ui_.txtObservacions->clear();
    ui_.chkFields0->setChecked(false);
    // Label 6 is the sub-agents marker: it is hidden and shown but never cleared, so it keeps its
    // text.
    for (QLabel* l : ui_.lblFields)
        if (l != ui_.lblFields[6]) l->clear();
    ui_.lblFields[6]->hide();
}

void frmColocacio::mostraFila(const RowSet& rs)
{
    // Party 0 fills boxes 0 to 2 and labels 0 (name) and 2 (country); party 1 fills boxes 3 to 5
    // and labels 1 and 3.
    for (int part = 0; part < 2; ++part) {
        const auto& columnes = ColumnesPart[part];
        for (int k = 0; k < 3; ++k)
            ui_.txtFields[3 * part + k]->setText(rs.valor(columnes[k]).toString());
        ui_.lblFields[part]->setText(rs.valor(columnes[3]).toString());
        ui_.lblFields[2 + part]->setText(rs.valor(columnes[4]).toString());
    }
    ui_.txtObservacions->setPlainText(rs.valor("Observacions").toString());
    // Unlike the frame's boxes below, these go blank when the column is null.
    for (const CaixaTaxa& c : Taxes)
        ui_.txtFields[c.index]->setText(taxa(rs.valor(c.columna)));
    if (const FormulariColocacio::Marc* m = marc()) {
        for (int k = 0; k < 4; ++k) {
            if (m->caixes[k] < 0) continue;
            // In a frame, places 0 and 1 are rates and places 2 and 3 are amounts; surt formats
            // them by the same split.
            const QVariant v = rs.valor(columnaMarc(*m, k));
            // A column the line was made without keeps the box's 0.
            if (!v.isNull()) ui_.txtFields[m->caixes[k]]->setText(k < 2 ? taxa(v) : import(v));
        }
        ui_.chkFields0->setChecked(rs.valor("CobraEngineeringFees").toInt() != 0);
    }
    const QVariant subAgents = rs.valor("TeSubAgents");
    ui_.lblFields[6]->setVisible(!subAgents.isNull() && subAgents.toInt() != 0);
}

// The codes of a stored line do not change: they are its key.
void frmColocacio::bloquejaCodis()
{
    BloquejaControl(ui_.txtFields[0], true);
    BloquejaControl(ui_.txtFields[3], true);
    for (QToolButton* b : {ui_.cmbNavega[0], ui_.cmbNavega[1], ui_.cmbTaula[0], ui_.cmbTaula[1]})
        b->setEnabled(false);
}

// A share of 25 on a sum insured of 1,000,000 shows 250,000. Without a readable share both labels
// are blank.
void frmColocacio::MostraImportsColocats()
{
    const std::optional<double> pct = LlegeixNumero(ui_.txtFields[7]->text().trimmed());
    const auto part = [&](const Import& total) -> QString {
        if (!pct) return {};
        try {
            return total.perPercentatge(*pct, Arrodoniment::DeuMilesima).formata(FormatEuros);
        } catch (const ErrorImport&) {
            // A share too large for an amount blanks the label without a message, and the
            // exception does not escape into Qt's event handling.
            return {};
        }
    };
    ui_.lblFields[4]->setText(part(SumaAssegurada));
    ui_.lblFields[5]->setText(part(PrimaTotal));
}

// Passes on what is typed without parsing it, so that the checks and their messages stay in
// RevisaColocacio.
EntradaColocacio frmColocacio::entrada() const
{
    const auto text = [this](int i) { return ui_.txtFields[i]->text(); };
    EntradaColocacio e;
    e.CodiReasseguradora = text(0);
    e.ContacteReasseguradora = text(1);
    e.ReferenciaReasseguradora = text(2);
    e.CodiDovrel = text(3);
    e.ContacteDovrel = text(4);
    e.ReferenciaDovrel = text(5);
    e.ComisioDovrel = text(6);
    e.Percentatge = text(7);
    e.Observacions = ui_.txtObservacions->toPlainText();
    e.ComisioReasseguradora = text(9);
    e.ComisioDovrelCedent = text(28);
    e.ComisioCedent = text(29);
    // isHidden tells whether the label itself was hidden; isVisible would also be false whenever
    // the window is not on screen.
    e.TeSubAgents = !ui_.lblFields[6]->isHidden();
    // Places 0 and 1 are read untested, so each frame must have both boxes; only 2 and 3 may be
    // missing. With no frame, these fields keep their defaults.
    if (const FormulariColocacio::Marc* m = marc()) {
        if (m->facultatiu) {
            e.ComisioGestio = text(m->caixes[0]);
            e.EngineeringFees = text(m->caixes[1]);
            e.CobraEngineeringFees = ui_.chkFields0->isChecked();
        } else {
            e.CorretatgeMinim = text(m->caixes[0]);
            e.CorretatgeMaxim = text(m->caixes[1]);
            if (m->caixes[2] >= 0) e.BeneficiMinim = text(m->caixes[2]);
            if (m->caixes[3] >= 0) e.BeneficiMaxim = text(m->caixes[3]);
        }
    }
    return e;
}

// Works in a fixed order: check, show the companies found, report refusals, begin the row if the
// line is new, write. Each step that fails leaves the mode as it was.
void frmColocacio::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    const bool nova = TipusTreball == ModeAfegir;
    const Result<RevisioColocacio> revisada =
        RevisaColocacio(sessio_.connexio(), CodiContracte, entrada(), nova, ColocacioMaxima);
    // A failure here means that the check itself could not be made; refused values come in
    // revisio.errors further down.
    if (!revisada) {
        sessio_.dialegs.missatge(revisada.failure().message(), Dialegs::Icona::Error);
        return;
    }
    const RevisioColocacio& revisio = *revisada;
    if (nova) {
        // A new line copies the companies as they are now; a party it does not have, nothing.
        const std::optional<CompanyiaColocacio>* trobades[] = {&revisio.reasseguradora,
                                                               &revisio.dovrel};
        for (int part = 0; part < 2; ++part) {
            // Done before the refusals are reported, so the names appear even when the line is
            // refused. A code that is typed but not found leaves its labels unchanged.
            if (const auto& cia = *trobades[part]) {
                ui_.lblFields[part]->setText(cia->NomBreu);
                ui_.lblFields[2 + part]->setText(cia->Pais);
            } else if (ui_.txtFields[3 * part]->text().trimmed().isEmpty()) {
                ui_.lblFields[part]->clear();
                ui_.lblFields[2 + part]->clear();
            }
        }
    }
    // Must precede AfegeixRegistre, so that a refused line begins no row in tDades.
    if (!revisio.errors.isEmpty()) return diuRefusos(sessio_.dialegs, revisio.errors.failure());
    if (nova && !AfegeixRegistre(*tDades, sessio_.dialegs)) return;
    const Result<> desat =
        DesaColocacio(sessio_, *tDades, CodiContracte, nova, TeMoviments, entrada(), revisio);
    if (!desat) {
        sessio_.dialegs.missatge(desat.failure().message(), Dialegs::Icona::Error);
        return;
    }
    // From here a second save updates this line instead of adding another, its key is locked, and
    // its sub-agents can be opened because the key now exists.
    TipusTreball = ModeModificar;
    bloquejaCodis();
    ui_.cmbSubAgents->setEnabled(true);
    recordaEstat();
}

// Sets the code and the name only; for a new line, onGravar fills in the country.
void frmColocacio::mostraCompanyia(int part, const QString& codi, const QString& nom)
{
    ui_.txtFields[3 * part]->setText(codi);
    ui_.lblFields[part]->setText(nom);
}

void frmColocacio::triaCompanyia(int part)
{
    frmCies cies(sessio_, this);
    cies.TipusCia = part == 0 ? "R" : "B";
    cies.exec();
    // No code returned means that nothing was chosen, and the boxes stay as they are.
    if (cies.CodiRetorn.trimmed().isEmpty()) return;
    const Result<std::optional<QSqlRecord>> triada = sessio_.connexio().primera(
        "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE CodiCompanyia = ?", {cies.CodiRetorn});
    if (!triada)
        sessio_.dialegs.mostra(triada.failure());
    else if (*triada)
        mostraCompanyia(part, (*triada)->value(0).toString(), (*triada)->value(1).toString());
}

void frmColocacio::llistaCompanyies(int part)
{
    if (const auto triada = TriaCompanyiaDelTipus(sessio_, part == 0 ? "R" : "B", this))
        mostraCompanyia(part, triada->codi, triada->nomBreu);
}

// Lists the contacts for the code now in the party's box, and puts the choice in the next one, box
// 1 or 4.
void frmColocacio::llistaContactes(int part)
{
    if (const auto contacte = TriaContacte(sessio_, ui_.txtFields[3 * part]->text(), this))
        ui_.txtFields[3 * part + 1]->setText(*contacte);
}

// The list of the line's sub-agents: read only while the line is; the
// marker follows its rows when the list closes, and the next save stores it.
// The list's saves have stored the line's flag already: the line is read
// again, so that its save does not take that for another user's change.
void frmColocacio::obreSubAgents()
{
    if (!tDades || !tDades->teFila()) return;
    frmSubAgents llista(sessio_, true, this);
    llista.TipusTreball = TipusTreball == ModeConsulta ? ModeConsulta : ModeModificar;
    llista.CodiContracte = CodiContracte;
    // The key comes from the stored row, not from the boxes, because the sub-agent rows hang from
    // the stored line.
    llista.CodiReas = tDades->valor("CodiReasseguradora").toString();
    llista.CodiDovrel = tDades->valor("CodiDovrel").toString();
    llista.exec();
    // The list was opened for viewing only, so the line needs no new reading and the marker no new
    // count.
    if (TipusTreball == ModeConsulta) return;
    // A failed reading is reported but does not stop the count, which queries the database by the
    // line's key.
    if (!tDades->resincronitza()) sessio_.dialegs.missatge(tDades->error(), Dialegs::Icona::Error);
    const PareSubAgents linia{true, CodiContracte, llista.CodiReas, llista.CodiDovrel};
    const Result<qint64> subAgents = ComptaSubAgents(sessio_.connexio(), linia);
    // When the count fails the marker stays as it was, and so does the flag that the next save
    // takes from it.
    if (!subAgents) return sessio_.dialegs.mostra(subAgents.failure());
    ui_.lblFields[6]->setVisible(*subAgents != 0);
}

// A box shows its number again in its format; the share, its placed amounts.
void frmColocacio::surt(QObject* control)
{
    const int index = PosicioCaixa(ui_.txtFields, control);
    if (index < 6) return;
    QLineEdit* caixa = ui_.txtFields[index];
    const FormulariColocacio::Marc* m = marc();
    // Only the brokerage frames have amounts here. A missing box is -1 and cannot match, as the
    // index is at least 6 by now.
    const bool benefici = m && !m->facultatiu && (index == m->caixes[2] || index == m->caixes[3]);
    if (benefici) {
        if (const std::optional<Import> i = Import::llegeix(caixa->text().trimmed()))
            caixa->setText(i->formata(FormatEuros));
    } else if (const std::optional<double> x = LlegeixNumero(caixa->text().trimmed())) {
        caixa->setText(FormataNumero(*x, FormatTaxa));
    }
    // Runs after the reformatting, so the placed amounts agree with the share as shown.
    if (caixa == ui_.txtFields[7]) MostraImportsColocats();
}
