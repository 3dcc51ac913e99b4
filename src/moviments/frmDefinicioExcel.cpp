/*
 * Builds and runs the form that edits one Excel import definition. The table CaixesColumna drives
 * the column boxes throughout: columnes creates them, mostra fills them, and onGravar checks them
 * and reads them back into a DefinicioExcel. Box texts are remembered on focus in and tested on
 * focus out, and a refused box gets its remembered text back. A successful save puts the form in
 * change mode with the code it was given, so a later save updates the same definition.
 */
#include "frmDefinicioExcel.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "moviments/CercaTipusMoviment.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Ties a box to the field it edits through a pointer to member, so a new column needs one more
// table row and a place in CaixesObligatories or CaixesOpcionals, without which columnaValida
// accepts whatever it holds.
struct Caixa {
    int index;
    const char* etiqueta;
    int DefinicioExcel::*columna;
};
// The indexes skip 8, so txtFields_[8] stays null. The order is that of the form and also the
// order in which onGravar looks for the first wrong box.
constexpr Caixa CaixesColumna[] = {
    {2, "Fecha Inicial:", &DefinicioExcel::ColumnaDataInicial},
    {3, "Fecha Final:", &DefinicioExcel::ColumnaDataFinal},
    {4, "Forma de pago:", &DefinicioExcel::ColumnaFormaPagament},
    {5, "Importe total:", &DefinicioExcel::ColumnaImportTotal},
    {6, "Suma asegurada:", &DefinicioExcel::ColumnaSumaAssegurada},
    {7, "Importe cedido:", &DefinicioExcel::ColumnaImportCarrecContracte},
    {9, "Referencia:", &DefinicioExcel::ColumnaReferencia},
    {10, "Concepto costos:", &DefinicioExcel::ColumnaConcepteCostos},
    {11, "Observaciones:", &DefinicioExcel::ColumnaObservacions},
};

// The position of a text is the value stored in TipusLiquidacio: "1- Standard" is 0, "3-
// C.C.Reaseg." is 2.
const char* const Liquidacions[] = {"1- Standard", "2- C.C.Ced.", "3- C.C.Reaseg."};

// The number a box starts with, as the design reads typed numbers: "12a" is
// 12, "01" is 1, a box that starts with no digit 0.
int numeroInicial(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    // Nine digits at most keep the number within an int: the largest is 999999999. An overflowing
    // text would make toInt return 0.
    while (n < t.size() && n < 9 && t[n].isDigit())
        ++n;
    return t.left(n).toInt();
}

bool esObligatoria(int caixa)
{
    return std::ranges::find(frmDefinicioExcel::CaixesObligatories, caixa) !=
           std::end(frmDefinicioExcel::CaixesObligatories);
}

} // namespace

frmDefinicioExcel::frmDefinicioExcel(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
{
    setObjectName("frmDefinicioExcel");
    setWindowTitle("Def. Importación Excel (Movimientos)");
    auto* general = new QFormLayout;
    txtFields_[0] = ControlAnomenat<QLineEdit>(this, "txtFields_0");
    txtFields_[0]->setMaxLength(50);
    txtFields_[1] = ControlAnomenat<QLineEdit>(this, "txtFields_1");
    txtFields_[1]->setMaxLength(3);
    general->addRow("Descripción:", txtFields_[0]);
    general->addRow("Fila Inicial Datos:", txtFields_[1]);
    auto* marcs = new QHBoxLayout;
    marcs->addWidget(columnes());
    marcs->addWidget(fixos());
    auto* botons = new QHBoxLayout;
    auto* gravar = BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    auto* sortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    botons->addWidget(gravar);
    botons->addWidget(sortir);
    botons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(botons);
    layout->addLayout(general);
    layout->addLayout(marcs);
    connect(gravar, &QToolButton::clicked, this, &frmDefinicioExcel::onGravar);
    connect(sortir, &QToolButton::clicked, this, &QDialog::reject);
    // This loop runs after columnes and fixos, which create boxes 2 to 12; a box made later would
    // get no focus checks. The null test passes over index 8.
    for (QLineEdit* caixa : txtFields_)
        if (caixa) caixa->installEventFilter(this);
}

QWidget* frmDefinicioExcel::columnes()
{
    auto* marc = new QGroupBox("Valores variables: Columnas", this);
    auto* form = new QFormLayout(marc);
    for (const Caixa& c : CaixesColumna) {
        txtFields_[c.index] =
            ControlAnomenat<QLineEdit>(this, QStringLiteral("txtFields_%1").arg(c.index));
        txtFields_[c.index]->setMaxLength(2);
        form->addRow(c.etiqueta, txtFields_[c.index]);
    }
    return marc;
}

QWidget* frmDefinicioExcel::fixos()
{
    auto* marc = new QGroupBox("Valores fijos", this);
    auto* form = new QFormLayout(marc);
    txtFields_[12] = ControlAnomenat<QLineEdit>(this, "txtFields_12");
    txtFields_[12]->setMaxLength(2);
    auto* navega = ControlAnomenat<QToolButton>(this, "cmbNavega_0");
    navega->setText("...");
    auto* taula = ControlAnomenat<QToolButton>(this, "cmbTaula_0");
    taula->setText("+");
    connect(navega, &QToolButton::clicked, this, &frmDefinicioExcel::llistaTipus);
    connect(taula, &QToolButton::clicked, this, &frmDefinicioExcel::taulaTipus);
    auto* tipus = new QHBoxLayout;
    tipus->addWidget(txtFields_[12]);
    tipus->addWidget(navega);
    tipus->addWidget(taula);
    form->addRow("Tipo Movimiento:", tipus);
    const char* marques[] = {
        "Genera suplementos:", "Suma asegurada acumula:", "Importe total acumula:"};
    for (int i = 0; i < 3; ++i) {
        chkFields_[i] = ControlAnomenat<QCheckBox>(this, QStringLiteral("chkFields_%1").arg(i));
        form->addRow(marques[i], chkFields_[i]);
    }
    auto* liquidacio = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optLiq_[i] = ControlAnomenat<QRadioButton>(this, QStringLiteral("optLiq_%1").arg(i));
        optLiq_[i]->setText(Liquidacions[i]);
        liquidacio->addWidget(optLiq_[i]);
    }
    form->addRow("Liquidación:", liquidacio);
    return marc;
}

void frmDefinicioExcel::carrega()
{
    // Any mode but 2 starts from the defaults of DefinicioExcel, with an empty description. In
    // mode 2 a failed read shows its message, and a code without a definition leaves the boxes
    // untouched.
    if (TipusTreball != 2) {
        mostra(DefinicioExcel{});
        txtFields_[0]->clear();
        return;
    }
    const Result<std::optional<DefinicioExcel>> d = LlegeixDefinicioExcel(sessio_.connexio(), Codi);
    if (!d)
        sessio_.dialegs.error(d.failure().message());
    else if (d->has_value())
        mostra(**d);
}

void frmDefinicioExcel::mostra(const DefinicioExcel& d)
{
    txtFields_[0]->setText(d.Descripcio);
    txtFields_[1]->setText(QString::number(d.FilaInicialDades));
    for (const Caixa& c : CaixesColumna)
        txtFields_[c.index]->setText(LletresColumna(d.*c.columna));
    txtFields_[12]->setText(QString::number(d.TipusMoviment));
    const bool marques[] = {d.CalFerSuplements, d.SumaAsseguradaSuma, d.ImportTotalSuma};
    for (int i = 0; i < 3; ++i)
        chkFields_[i]->setChecked(marques[i]);
    // A stored settlement type that is none of the three selects no option.
    for (int i = 0; i < 3; ++i) {
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted while each state is set. With a TipusLiquidacio of 7 all three end
        // up unchecked, which would otherwise leave the earlier choice marked.
        optLiq_[i]->setAutoExclusive(false);
        optLiq_[i]->setChecked(d.TipusLiquidacio == i);
        optLiq_[i]->setAutoExclusive(true);
    }
}

bool frmDefinicioExcel::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 13; ++i) {
        if (watched != txtFields_[i]) continue;
        // Remembers the text before the user edits it, for refusa to put back.
        if (event->type() == QEvent::FocusIn) tag_[i] = txtFields_[i]->text();
        // Leaving the box, not the window: switching to another window or a
        // menu tests nothing.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (event->type() == QEvent::FocusOut && focus->reason() != Qt::ActiveWindowFocusReason &&
            focus->reason() != Qt::PopupFocusReason && !columnaValida(i))
            refusa(i);
    }
    // The key handling runs for every event, also after a refusal, and its answer decides whether
    // the event is consumed.
    return EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event);
}

// A column box holds one or two letters; the two of values not always
// imported may also be empty. Other boxes are not column boxes.
bool frmDefinicioExcel::columnaValida(int caixa) const
{
    // An empty box 10 passes and an empty box 2 does not. Box 1, the first data row, is in neither
    // list and so passes here; onGravar tests it separately.
    const bool obligatoria = esObligatoria(caixa);
    if (!obligatoria && std::ranges::find(CaixesOpcionals, caixa) == std::end(CaixesOpcionals))
        return true;
    const QString text = txtFields_[caixa]->text();
    return NumeroColumna(text) != 0 || (!obligatoria && text.trimmed().isEmpty());
}

// "Valor incorrecto", the box's previous text back and the focus in it.
void frmDefinicioExcel::refusa(int caixa)
{
    sessio_.dialegs.error("Valor incorrecto");
    // The text goes back before the focus does, so the focus-in event that follows remembers the
    // restored text and not the refused one.
    txtFields_[caixa]->setText(tag_[caixa]);
    txtFields_[caixa]->setFocus();
}

void frmDefinicioExcel::onGravar()
{
    if (!ComprovaEscriure(sessio_, Area::Gestio)) return;
    // The boxes are checked again: a box may be wrong without having been left.
    for (const Caixa& c : CaixesColumna)
        if (!columnaValida(c.index)) {
            // refusa writes tag_ into the box. Setting it to the current text first keeps what the
            // user typed, so the wrong value stays visible for correction.
            tag_[c.index] = txtFields_[c.index]->text();
            refusa(c.index);
            return;
        }
    DefinicioExcel d;
    d.Codi = Codi;
    d.Descripcio = txtFields_[0]->text();
    d.Tipus = Tipus;
    d.FilaInicialDades = numeroInicial(txtFields_[1]->text());
    // Worksheet rows count from 1. An empty box, "0" or "abc" all read as 0 and stop the save
    // here.
    if (d.FilaInicialDades < 1) {
        tag_[1] = txtFields_[1]->text();
        refusa(1);
        return;
    }
    // The loop above has already accepted each of these texts, so a column left at 0 here can come
    // from an empty optional box alone.
    for (const Caixa& c : CaixesColumna)
        d.*c.columna = NumeroColumna(txtFields_[c.index]->text());
    d.TipusMoviment = numeroInicial(txtFields_[12]->text());
    d.CalFerSuplements = chkFields_[0]->isChecked();
    d.SumaAsseguradaSuma = chkFields_[1]->isChecked();
    d.ImportTotalSuma = chkFields_[2]->isChecked();
    d.TipusLiquidacio = optLiq_[0]->isChecked() ? 0 : optLiq_[1]->isChecked() ? 1 : 2;
    // The last argument is true just for a definition being added, and the result carries the code
    // to go on with.
    const Result<int> desat = DesaDefinicioExcel(sessio_.connexio(), d, TipusTreball == 1);
    // A new definition that was not saved stays new.
    if (!desat) {
        sessio_.dialegs.error(desat.failure().message());
        return;
    }
    // Both change together: with the returned code and mode 2, pressing save again changes this
    // definition instead of adding a second one.
    Codi = *desat;
    TipusTreball = 2;
    recordaEstat();
}

void frmDefinicioExcel::llistaTipus()
{
    // Leaving the list without a choice gives nullopt and keeps the type already in the box.
    if (const std::optional<TipusMoviment> t = TipusDeLlista(sessio_, this))
        txtFields_[12]->setText(t->CodiTipus);
}

void frmDefinicioExcel::taulaTipus()
{
    if (const std::optional<TipusMoviment> t = TipusDeTaula(sessio_, this))
        txtFields_[12]->setText(t->CodiTipus);
}
