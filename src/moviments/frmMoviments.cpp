/*
 * Moves one movement between the opener's row set and the boxes of a modal form, and saves it. The
 * load (carrega) fills the boxes blank or from the current row, then sets the buttons and reads
 * the breakdown grid. On saving, entrada gathers the boxes as typed, ComprovaMoviment turns them
 * into values and GravacioMoviment writes those, while the boxes follow its progress. Between the
 * two, eventFilter keeps in textEntrada_ the text a box was entered with, and surt compares
 * against it to decide whether to look up a type or format an amount. linies_ mirrors the grid
 * line by line, so that a double click finds its stored row.
 */
#include "frmMoviments.h"

#include "app/ControlsEditor.h"
#include "app/Finestres.h"
#include "db/Controls.h"
#include "db/Dialecte.h"
#include "foundation/Numeros.h"
#include "foundation/NumerosDialegs.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "moviments/CercaTipusMoviment.h"
#include "moviments/ComprovacioMoviment.h"
#include "moviments/GravacioMoviment.h"
#include "placement/Calculadores.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The lists and the item a movement takes when its field holds none of them.
enum LlistaMoviment { TipusBorder = 0, ControlPagament = 1, FormaPagament = 2, Acumulacio = 3 };
// Indexed by LlistaMoviment, so both must keep the same order. "Único" is not plain ASCII, hence
// the fromUtf8 where these are read.
constexpr const char* PerDefecte[] = {"N", "N", "Único", "P"};
// The field of each date box.
constexpr const char* CampsDates[] = {"DataInicial", "DataFinal", "DataSinistre",
                                      "DataVencimentPagament", "DataValidacio"};
// The boxes of the type and of the amounts, with their fields.
constexpr std::pair<int, const char*> CaixesImports[] = {
    {0, "Tipus"}, {1, "ImportTotal"}, {2, "ImportCarrecContracte"}, {7, "SumaAssegurada"}};

// A value that yields no Import gives an empty text instead of a zero amount.
QString textImport(const QVariant& v)
{
    const std::optional<Import> i = Import::deValor(v);
    return i ? i->formata(FormatEuros) : QString();
}

void mostraData(CampData* caixa, const QVariant& v)
{
    const QDate d = v.toDate();
    if (v.isNull() || !d.isValid())
        caixa->clear();
    else
        caixa->setData(d);
}

// Puts back the text as it was typed, valid or not; mostraData, by contrast, only shows real
// dates.
void mostraText(CampData* caixa, const QString& text)
{
    if (DataBuida(text))
        caixa->clear();
    else
        caixa->setText(text);
}

// Neither option chosen: the exclusive group would keep one.
void treuSeleccio(QButtonGroup* grup)
{
    grup->setExclusive(false);
    for (QAbstractButton* b : grup->buttons())
        b->setChecked(false);
    grup->setExclusive(true);
}

} // namespace

frmMoviments::frmMoviments(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
    , ui_(this)
{
    setObjectName("frmMoviments");
    setWindowTitle("Movimientos económicos");
    connect(ui_.cmbGravar, &QToolButton::clicked, this, &frmMoviments::onGravar);
    connect(ui_.cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui_.cmbNavega0, &QToolButton::clicked, this, &frmMoviments::llistaTipus);
    connect(ui_.cmbTaula0, &QToolButton::clicked, this, &frmMoviments::taulaTipus);
    // QComboBox emits activated only when the user chooses an item, not on setCurrentIndex. Code
    // that sets these two lists therefore has to run their rules itself, as triaLlista does.
    connect(ui_.comboFields[TipusBorder], &QComboBox::activated, this,
            &frmMoviments::regleSinistres);
    connect(ui_.comboFields[ControlPagament], &QComboBox::activated, this,
            &frmMoviments::CalculaVenciment);
    connect(ui_.cmbAfegirAux, &QToolButton::clicked, this, [this] { mostraGraella(true); });
    connect(ui_.cmbBorrarAux, &QToolButton::clicked, this, [this] { mostraGraella(false); });
    connect(ui_.grdDesglosBis, &QTableWidget::cellDoubleClicked, this, &frmMoviments::editaCella);
    for (int i = 0; i < 5; ++i)
        caixaDeCamp(CampsDates[i], ui_.mtxtFields[i]);
    for (const auto& [i, camp] : CaixesImports)
        caixaDeCamp(camp, ui_.txtFields[i]);
    caixaDeCamp("CanviSigne", ui_.optFields[0]);
    vigilaControls(ui_.grdDesglosBis);
}

void frmMoviments::obre(const OberturaMoviment& o)
{
    // carrega and the methods it calls read these members, so they are in place before exec.
    TipusTreball = o.TipusTreball;
    CodiContracte = o.CodiContracte;
    Colocat = o.Colocat;
    CodiCedent = o.CodiCedent;
    CodiDovrel = o.CodiDovrel;
    DiesPPW = o.DiesPPW;
    TipusLiquidacio = o.TipusLiquidacio;
    tDades = o.tDades;
    exec();
}

QVariant frmMoviments::valor(const char* camp) const
{
    // Without a row set or a current row the result is an invalid QVariant, which toInt turns into
    // 0.
    return tDades && tDades->teFila() ? tDades->valor(camp) : QVariant();
}

void frmMoviments::carrega()
{
    // These are the three status labels. mostraFila shows the one that matches the stored status;
    // buida leaves them hidden.
    for (int i : {1, 2, 5})
        ui_.lblFields[i]->hide();
    // Without a row to show, the other modes also get the blank form.
    if (TipusTreball == ModeAfegir || !tDades || !tDades->teFila())
        buida();
    else
        mostraFila(*tDades);
    const EstatEditor estat = EstatDelEditor(TipusTreball, valor("Modificable"), valor("Liquidat"));
    ui_.cmbGravar->setEnabled(estat.cmbGravar);
    ui_.cmbNavega0->setEnabled(estat.consultaTipus);
    ui_.cmbTaula0->setEnabled(estat.consultaTipus);
    // Has to follow buida or mostraFila: it looks at whether they left the grid hidden.
    activaBotonsGraella(estat.botonsGraella);
    if (!estat.avis.isEmpty()) sessio_.dialegs.informa(estat.avis);
    OmpleGridDesglos();
}

void frmMoviments::activaBotonsGraella(bool actius)
{
    // isHidden reads the grid's own flag. isVisible would also be false while the dialog itself is
    // not on screen yet. When `actius` is true exactly one of the two buttons ends up enabled.
    const bool visible = !ui_.grdDesglosBis->isHidden();
    ui_.cmbAfegirAux->setEnabled(actius && !visible);
    ui_.cmbBorrarAux->setEnabled(actius && visible);
}

void frmMoviments::triaLlista(int llista, const QString& text)
{
    QComboBox* c = ui_.comboFields[llista];
    const int index = c->findText(text);
    // findText gives -1 for a text the list does not have; the current item then stays, and
    // mostraFila relies on that for its defaults. The rule below runs in both cases.
    if (index >= 0) c->setCurrentIndex(index);
    if (llista == TipusBorder) regleSinistres();
    if (llista == ControlPagament) CalculaVenciment();
}

// Mode 1: a movement of today, to be typed.
void frmMoviments::buida()
{
    // txtFields can hold null pointers; index 4 is one that nothing in this code reads or fills.
    for (QLineEdit* caixa : ui_.txtFields)
        if (caixa) caixa->clear();
    ui_.txtObservacions->clear();
    // The dates come before the lists: choosing the payment control item runs CalculaVenciment,
    // which reads the start date and the due date boxes. Here it must find today's date and an
    // empty due date, not leftovers.
    const QDate avui = sessio_.rellotge.avui();
    for (int i : {0, 1, 4})
        ui_.mtxtFields[i]->setData(avui);
    ui_.mtxtFields[2]->clear();
    ui_.mtxtFields[3]->clear();
    for (int llista = 0; llista < 4; ++llista)
        triaLlista(llista, QString::fromUtf8(PerDefecte[llista]));
    ui_.lblFields[0]->clear();
    ui_.lblFields[3]->clear();
    for (QCheckBox* c : ui_.chkFields)
        c->setChecked(false);
    ui_.grdDesglosBis->hide();
    ui_.lblFields[4]->hide();
    // A settlement type outside 0 to 2 falls back to the first option: 3 or -1 selects index 0.
    ui_.optLiq[TipusLiquidacio >= 0 && TipusLiquidacio < 3 ? TipusLiquidacio : 0]->setChecked(true);
    ui_.frameDuplicat->hide();
    ui_.lblFields[6]->setText("0");
    treuSeleccio(ui_.fluxe);
}

// Modes 2 and 3: the movement as stored; a field without a value shows
// empty, and a list whose field holds none of its items shows the item of a
// new movement.
void frmMoviments::mostraFila(const RowSet& rs)
{
    const auto v = [&rs](const char* camp) { return rs.valor(camp); };
    const auto text = [&rs](const char* camp) { return rs.valor(camp).toString(); };
    ui_.lblFields[0]->setText(text("NumMoviment"));
    ui_.lblFields[3]->setText(text("idMEC"));
    for (int i = 0; i < 5; ++i)
        mostraData(ui_.mtxtFields[i], v(CampsDates[i]));
    ui_.txtFields[0]->setText(text("Tipus"));
    const std::pair<int, const char*> marques[] = {
        {0, "Corretatge"},      {4, "Anulat"},           {5, "EsLiquida"},
        {6, "ComisioSubAgent"}, {1, "CalFerSuplements"}, {2, "SumaAsseguradaSuma"},
        {3, "ImportTotalSuma"}};
    for (const auto& [i, camp] : marques)
        ui_.chkFields[i]->setChecked(ValorLogic(v(camp)));
    ui_.optFields[ValorLogic(v("CanviSigne")) ? 1 : 0]->setChecked(true);
    const char* llistes[] = {"TipusBorder", "TipusComunicacio", "FormaPagament", "TipusAcumulacio"};
    // The default goes in first, so a stored text that the list lacks leaves it selected. The date
    // boxes are already filled at this point, as the second list makes CalculaVenciment read them.
    for (int llista = 0; llista < 4; ++llista) {
        triaLlista(llista, QString::fromUtf8(PerDefecte[llista]));
        triaLlista(llista, text(llistes[llista]));
    }
    ui_.txtFields[1]->setText(textImport(v("ImportTotal")));
    ui_.txtFields[2]->setText(textImport(v("ImportCarrecContracte")));
    ui_.txtFields[7]->setText(textImport(v("SumaAssegurada")));
    const std::pair<int, const char*> textos[] = {
        {3, "Concepte"}, {5, "Referencia"}, {6, "ConcepteCostos"}, {8, "ReferenciaSinistre"}};
    for (const auto& [i, camp] : textos)
        ui_.txtFields[i]->setText(text(camp));
    ui_.txtObservacions->setPlainText(text("Observacions"));
    // Decides which grid button carrega enables afterwards.
    ui_.grdDesglosBis->setVisible(ValorLogic(v("VeureDesglos")));
    const StatusMoviment status = StatusDe(v("Anulat"), v("Modificable"));
    ui_.lblFields[5]->setVisible(status == StatusMoviment::Anulat);
    ui_.lblFields[2]->setVisible(status == StatusMoviment::Modificable);
    ui_.lblFields[1]->setVisible(status == StatusMoviment::NoModificable);
    // A null field converts to 0, which counts as no duplicate and hides the frame.
    const qint64 duplicat = v("DuplicatEn").toLongLong();
    ui_.frameDuplicat->setVisible(duplicat != 0);
    ui_.lblFields[6]->setText(QString::number(duplicat));
    const int liquidacio = v("TipusLiquidacio").toInt();
    ui_.optLiq[liquidacio >= 0 && liquidacio < 3 ? liquidacio : 0]->setChecked(true);
    // Judged by the stored due date and not by the box, where CalculaVenciment may have put a
    // proposal.
    ui_.lblFields[4]->setVisible(
        PPWVencut(v("DataVencimentPagament"), v("Pagat"), sessio_.rellotge.avui()));
}

EntradaMoviment frmMoviments::entrada() const
{
    // Amounts and dates are collected as text, without converting or checking them; that is left
    // to ComprovaMoviment. mostraEntrada can thus restore exactly what was typed.
    const auto text = [this](int i) { return ui_.txtFields[i]->text(); };
    const auto data = [this](int i) { return ui_.mtxtFields[i]->displayText(); };
    const auto marca = [this](int i) { return ui_.chkFields[i]->isChecked(); };
    const auto llista = [this](int i) { return ui_.comboFields[i]->currentText(); };
    EntradaMoviment e;
    e.DataInicial = data(0);
    e.DataFinal = data(1);
    e.DataValidacio = data(4);
    e.Tipus = text(0);
    e.Corretatge = marca(0);
    e.ComisioSubAgent = marca(6);
    e.EsLiquida = marca(5);
    e.Anulat = marca(4);
    e.CalFerSuplements = marca(1);
    // With neither option chosen CanviSigne stays without a value, which is different from false:
    // buida starts a new movement that way.
    if (ui_.optFields[0]->isChecked() || ui_.optFields[1]->isChecked())
        e.CanviSigne = ui_.optFields[1]->isChecked();
    e.TipusBorder = llista(TipusBorder);
    e.TipusComunicacio = llista(ControlPagament);
    e.ImportTotal = text(1);
    e.ImportTotalSuma = marca(3);
    e.TipusAcumulacio = llista(Acumulacio);
    e.SumaAssegurada = text(7);
    e.SumaAsseguradaSuma = marca(2);
    e.FormaPagament = llista(FormaPagament);
    // Option 0 is the fallback, also when none of the three is checked.
    e.TipusLiquidacio = ui_.optLiq[2]->isChecked() ? 2 : ui_.optLiq[1]->isChecked() ? 1 : 0;
    e.ImportCarrecContracte = text(2);
    e.Concepte = text(3);
    e.Referencia = text(5);
    e.ConcepteCostos = text(6);
    e.ReferenciaSinistre = text(8);
    e.DataSinistre = data(2);
    e.Observacions = ui_.txtObservacions->toPlainText();
    e.DataVencimentPagament = data(3);
    // isHidden again, so the answer depends on the grid alone and not on the window being on
    // screen.
    e.VeureDesglos = !ui_.grdDesglosBis->isHidden();
    return e;
}

// The boxes as the save left them: the movement being written, or what was
// typed. Choosing the items again proposes nothing: the save decided the
// due date.
void frmMoviments::mostraEntrada(const EntradaMoviment& e)
{
    mostraText(ui_.mtxtFields[0], e.DataInicial);
    mostraText(ui_.mtxtFields[1], e.DataFinal);
    mostraText(ui_.mtxtFields[4], e.DataValidacio);
    mostraText(ui_.mtxtFields[2], e.DataSinistre);
    mostraText(ui_.mtxtFields[3], e.DataVencimentPagament);
    const std::pair<int, const QString*> textos[] = {
        {0, &e.Tipus},          {1, &e.ImportTotal},       {2, &e.ImportCarrecContracte},
        {3, &e.Concepte},       {5, &e.Referencia},        {6, &e.ConcepteCostos},
        {7, &e.SumaAssegurada}, {8, &e.ReferenciaSinistre}};
    for (const auto& [i, text] : textos)
        ui_.txtFields[i]->setText(*text);
    ui_.txtObservacions->setPlainText(e.Observacions);
    const std::pair<int, bool> marques[] = {
        {0, e.Corretatge},      {1, e.CalFerSuplements}, {2, e.SumaAsseguradaSuma},
        {3, e.ImportTotalSuma}, {4, e.Anulat},           {5, e.EsLiquida},
        {6, e.ComisioSubAgent}};
    for (const auto& [i, marca] : marques)
        ui_.chkFields[i]->setChecked(marca);
    // Three states: true picks option 1, false picks option 0, and no value clears both.
    if (e.CanviSigne)
        ui_.optFields[*e.CanviSigne ? 1 : 0]->setChecked(true);
    else
        treuSeleccio(ui_.fluxe);
    const QString* llistes[] = {&e.TipusBorder, &e.TipusComunicacio, &e.FormaPagament,
                                &e.TipusAcumulacio};
    for (int llista = 0; llista < 4; ++llista) {
        // Unlike triaLlista, a text that is not in the list leaves no item selected (index -1).
        // setCurrentIndex does not emit activated, so the due date stays as put back above, and
        // regleSinistres has to be called by hand after the loop.
        QComboBox* c = ui_.comboFields[llista];
        c->setCurrentIndex(c->findText(*llistes[llista]));
    }
    regleSinistres();
    ui_.optLiq[e.TipusLiquidacio >= 0 && e.TipusLiquidacio < 3 ? e.TipusLiquidacio : 0]->setChecked(
        true);
    ui_.grdDesglosBis->setVisible(e.VeureDesglos);
}

// The checks first, all of them told; then the save of the values they let
// through. The boxes show each part of a split movement as it is written,
// and what was typed again when the save fails.
void frmMoviments::onGravar()
{
    // Movements are part of the contract file: the right of the contracts.
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    // Built before the checks, because they need to know from it whether this save is a complete
    // one.
    GravacioMoviment gravacio(sessio_, *tDades,
                              {TipusTreball, CodiContracte, CodiCedent, CodiDovrel, Colocat},
                              sessio_.dialegs.asks());
    // Taken before anything is written: mostraPart overwrites the period, amounts and description
    // boxes, and only this copy can bring them back.
    const EntradaMoviment teclejat = entrada();
    // Refusals end the method here, before grava, so nothing has been written and the boxes keep
    // what was typed.
    const Result<ValorsMoviment> valors =
        ComprovaMoviment(sessio_.connexio(), teclejat, !gravacio.completa());
    if (!valors) return diuRefusos(sessio_.dialegs, valors.failure());
    // Runs from inside grava. A movement in a single part is already what the boxes show, so only
    // its number and id are refreshed; with several, each part replaces the previous one on
    // screen.
    gravacio.alEscriure([this](const ValorsMoviment& v, int part, int parts, const QVariant& num,
                               const QVariant& id) {
        if (parts > 1) mostraPart(v, part);
        ui_.lblFields[0]->setText(num.toString());
        ui_.lblFields[3]->setText(id.toString());
        Repinta();
    });
    const EstatMoviment estat = gravacio.grava(*valors);
    sessio_.dialegs.mostra(estat.avisos);
    // Must be updated before OmpleGridDesglos, which asks for movement 0 as long as the mode is
    // ModeAfegir.
    TipusTreball = estat.TipusTreball;
    if (!estat.desat) mostraEntrada(teclejat);
    // Set again from the final state, since the callback may have left the number of a part that
    // was not kept.
    ui_.lblFields[0]->setText(estat.NumMoviment.toString());
    ui_.lblFields[3]->setText(estat.idMEC.toString());
    // A full save leaves one of the grid's buttons to press; a partial one, both as they were.
    if (estat.cmbBorrarAux || estat.cmbAfegirAux) {
        ui_.cmbBorrarAux->setEnabled(estat.cmbBorrarAux);
        ui_.cmbAfegirAux->setEnabled(estat.cmbAfegirAux);
    }
    // After a failed save the grid stays as it was and recordaEstat is not called. After a good
    // one it comes last, once the boxes have their final contents.
    if (!estat.desat) return;
    OmpleGridDesglos();
    recordaEstat();
}

// A part of a split movement as it is written: its period, its description,
// the due date and sum insured that count on the first only, and its amounts,
// the first as worked out and the others as the amount boxes show amounts, a
// zero part "0,00 €": a blank box would be refused by the next save.
void frmMoviments::mostraPart(const ValorsMoviment& v, int part)
{
    mostraData(ui_.mtxtFields[0], DataOpcional(v.DataInicial));
    mostraData(ui_.mtxtFields[1], DataOpcional(v.DataFinal));
    mostraData(ui_.mtxtFields[3], DataOpcional(v.DataVencimentPagament));
    const auto text = [part](const Import& i) {
        return part == 1 ? i.text() : i.formata(FormatEuros);
    };
    ui_.txtFields[1]->setText(text(v.ImportTotal));
    ui_.txtFields[2]->setText(text(v.ImportCarrecContracte));
    ui_.txtFields[3]->setText(v.Concepte);
    ui_.chkFields[2]->setChecked(v.SumaAsseguradaSuma);
}

void frmMoviments::AplicaTipusMoviment(const TipusMoviment& t)
{
    ui_.txtFields[0]->setText(t.CodiTipus);
    // Recorded as the text of entry, so that leaving the box does not take the new code for a
    // typed one and look the type up again.
    textEntrada_[ui_.txtFields[0]] = t.CodiTipus;
    ui_.txtFields[3]->setText(t.Descripcio);
    // The type has a single commission flag; it sets both the Corretatge and the ComisioSubAgent
    // boxes.
    ui_.chkFields[0]->setChecked(t.Corretatge);
    ui_.chkFields[6]->setChecked(t.Corretatge);
    ui_.optFields[t.CanviSigne ? 1 : 0]->setChecked(true);
    // A text the list does not have keeps the item chosen before.
    triaLlista(TipusBorder, t.TipusBorder);
    triaLlista(ControlPagament, t.TipusComunicacio);
    triaLlista(Acumulacio, t.TipusAcumulacio);
    ui_.chkFields[5]->setChecked(t.EsLiquida);
    CalculaVenciment();
}

void frmMoviments::CalculaVenciment()
{
    // Works on what the boxes show now, not on the stored row. When there is no proposal the due
    // date box is left untouched.
    if (const std::optional<QDate> d = ProposaVenciment(
            ui_.mtxtFields[3]->displayText(), ui_.comboFields[ControlPagament]->currentText(),
            ui_.mtxtFields[0]->displayText(), DiesPPW))
        ui_.mtxtFields[3]->setData(*d);
}

// The claim's reference and date belong to claims and reserves.
void frmMoviments::regleSinistres()
{
    // Only the exact texts "S" and "R" enable the frame. Disabling it clears nothing: entrada
    // still reads the claim's reference and date.
    const QString tipus = ui_.comboFields[TipusBorder]->currentText();
    ui_.frameSinistres->setEnabled(tipus == "S" || tipus == "R");
}

// Three outcomes: a failed read is told, a type found is applied, and a code without a type
// changes nothing and says nothing.
void frmMoviments::aplica(const Result<std::optional<TipusMoviment>>& tipus)
{
    if (!tipus)
        sessio_.dialegs.error(tipus.failure().message());
    else if (tipus.value())
        AplicaTipusMoviment(*tipus.value());
}

void frmMoviments::tipusTeclejat()
{
    aplica(LlegeixTipusMoviment(sessio_.connexio(), ui_.txtFields[0]->text()));
}

void frmMoviments::llistaTipus()
{
    // No type chosen leaves the form as it is.
    if (const std::optional<TipusMoviment> t = TipusDeLlista(sessio_, this))
        AplicaTipusMoviment(*t);
}

void frmMoviments::taulaTipus()
{
    if (const std::optional<TipusMoviment> t = TipusDeTaula(sessio_, this)) AplicaTipusMoviment(*t);
}

void frmMoviments::mostraGraella(bool visible)
{
    ui_.grdDesglosBis->setVisible(visible);
    // The row takes -1 for true and 0 for false. Without a row only the form changes, and entrada
    // picks the choice up from the grid's visibility when saving.
    if (tDades && tDades->teFila() && !tDades->setValor("VeureDesglos", visible ? -1 : 0))
        sessio_.dialegs.error(tDades->error());
    ui_.cmbAfegirAux->setEnabled(!visible);
    ui_.cmbBorrarAux->setEnabled(visible);
}

// The movement the editor stands on is the opener's row; a new one, not yet
// saved, has none.
void frmMoviments::OmpleGridDesglos()
{
    const int num = TipusTreball == ModeAfegir ? 0 : valor("NumMoviment").toInt();
    const Result<QList<FilaDesglos>> files =
        LlegeixDesglosMoviment(sessio_.connexio(), CodiContracte, num);
    if (!files) sessio_.dialegs.error(files.failure().message());
    // After a failed read the lines are emptied and the grid drawn from them, so editaCella cannot
    // act on lines of an earlier read.
    linies_ = files ? LiniesGraellaDesglos(files.value()) : QList<LiniaGraellaDesglos>();
    ui_.mostraDesglos(linies_);
}

// A hand correction of one row's stored amount; the subtotals, the total,
// the dashed line and the computed columns are not amounts of a row.
void frmMoviments::editaCella(int fila, int columna)
{
    // Worked out anew at each double click, because a save can have changed the mode.
    if (!EstatDelEditor(TipusTreball, valor("Modificable"), valor("Liquidat")).editaGraella) return;
    // The grid's row number indexes linies_ directly, so the grid must show the lines in this same
    // order. Only lines of kind Dades stand for a stored row.
    if (fila < 0 || fila >= linies_.size() || linies_[fila].tipus != LiniaGraellaDesglos::Dades)
        return;
    // The right is asked for last, once the cell is known to be one that can be corrected.
    if (!CampDeColumna(columna) || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    const auto demana = [this](const QString& pregunta, const QString& titol,
                               const QString& perDefecte) {
        return sessio_.dialegs.entrada(pregunta, titol, perDefecte);
    };
    // The first text of a data line identifies the stored row and is passed on as a number;
    // `demana` lets the correction ask for the new amount through the session's dialogs.
    const Result<bool> fet =
        CorregeixDesglos(sessio_, linies_[fila].textos[0].toLongLong(), columna, demana);
    if (!fet) sessio_.dialegs.error(fet.failure().message());
    // Read again after a change, and also after a failure, to show what is really stored. A result
    // of false leaves the grid alone.
    if (!fet || fet.value()) OmpleGridDesglos();
}

// A box left with a text other than the one it was entered with.
void frmMoviments::surt(QObject* control)
{
    const int index = PosicioCaixa(ui_.txtFields, control);
    // Controls that are not in txtFields, such as the grid, have nothing to do on leaving.
    if (index < 0) return;
    QLineEdit* caixa = ui_.txtFields[index];
    // Passing through a box without changing it triggers no lookup, so a description edited by
    // hand is not replaced by the type's.
    if (caixa->text() == textEntrada_.value(caixa)) return;
    if (index == 0) tipusTeclejat();
    if (index == 1 || index == 2 || index == 7) importSortit(caixa);
    // Stored after the handlers, since they may have rewritten the box: a formatted amount then
    // counts as unchanged the next time.
    textEntrada_[caixa] = caixa->text();
}

void frmMoviments::importSortit(QLineEdit* caixa)
{
    const std::optional<Import> import = Import::llegeix(caixa->text().trimmed());
    // A text that is not an amount stays as typed, for the save's checks to judge.
    if (!import) return;
    caixa->setText(import->formata(FormatEuros));
    QLineEdit* cedit = ui_.txtFields[2];
    // Only the total proposes the contract's share, and only into a blank box, so an amount
    // already there is kept. With Colocat at 40, a total of 1000 proposes 400, rounded to the
    // cent.
    if (caixa != ui_.txtFields[1] || !cedit->text().trimmed().isEmpty()) return;
    if (const std::optional<Import> part = CalculaImport(
            sessio_.dialegs, [&] { return import->perPercentatge(Colocat, Arrodoniment::Centim); }))
        cedit->setText(part->formata(FormatEuros));
}

bool frmMoviments::obreCalculadora(QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    // Compared for equality, so Ctrl together with another modifier does not count. The cast above
    // is valid because only key presses get this far.
    if (tecla->modifiers() != Qt::ControlModifier) return false;
    if (tecla->key() == Qt::Key_F12)
        Finestres::obre(sessio_, this, OberturaProrrata{});
    else if (tecla->key() == Qt::Key_F11)
        Finestres::obre(sessio_, this, OberturaProfit{});
    else
        return false;
    // True makes eventFilter consume the key, so the focused control does not receive it.
    return true;
}

bool frmMoviments::eventFilter(QObject* watched, QEvent* event)
{
    // Remembers the text on entry for surt to compare. The event is not consumed and goes on to
    // the base class.
    if (event->type() == QEvent::FocusIn)
        if (auto* caixa = qobject_cast<QLineEdit*>(watched)) textEntrada_[caixa] = caixa->text();
    if (obreCalculadora(event)) return true;
    return EditorFila::eventFilter(watched, event);
}

// What the grid's buttons set in the opener's row is written by a save
// only: leaving without one leaves the row as it was read.
void frmMoviments::done(int resultat)
{
    // QDialog brings accept, reject and closing the window through done, so one place covers them.
    // Only a row still being edited is cancelled.
    if (tDades && tDades->mode() == RowSet::Mode::Editant) tDades->cancelUpdate();
    EditorFila::done(resultat);
}
