/*
 * Edits one offer of a negotiation: a pair of companies, each with contact and reference, plus the
 * percentages, reply, tram and remarks they share. Boxes go by number: side 0 has boxes 0 to 2 and
 * side 1 boxes 4 to 6, so 4 * part is a side's code box and the next one its contact. carrega()
 * empties the form, fills it and then locks it, in that order. onGravar() checks what entrada()
 * collects, stores the checked values and locks the pair it saved.
 */
#include "frmNegociacioColoc.h"

#include "app/ControlsEditor.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "masters/TriaCompanyia.h"
#include "negotiations/OfertaColocacio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A party's frame: company code with its look-up and name, contact with its
// look-up, reference.
QGroupBox* marcPart(QWidget* f, const char* nom, const char* titol, QLineEdit* codi,
                    QToolButton* cerca, QLabel* etiqueta, QLineEdit* contacte,
                    QToolButton* cercaContacte, QLineEdit* referencia)
{
    // The widgets come from the caller, which keeps them in its arrays; this only arranges them.
    // Column 3, where the company's name stands, takes the spare width.
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QString::fromUtf8("Compañía:"), f), 0, 0);
    g->addWidget(codi, 0, 1);
    g->addWidget(cerca, 0, 2);
    g->addWidget(etiqueta, 0, 3);
    g->addWidget(new QLabel("Contacto:", f), 1, 0);
    g->addWidget(contacte, 1, 1, 1, 3);
    g->addWidget(cercaContacte, 1, 4);
    g->addWidget(new QLabel("Referencia:", f), 2, 0);
    g->addWidget(referencia, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    QGroupBox* marc = Marc(f, QString::fromUtf8(titol), g);
    marc->setObjectName(nom);
    return marc;
}

// The field of each box; txtFields_8 is the remarks' memo.
constexpr const char* CampsOferta[10] = {
    "CodiCia",        "ContacteCia",      "ReferenciaCia",     "PercentatgeEscrit", "CodiDovrel",
    "ContacteDovrel", "ReferenciaDovrel", "PercentatgeSignat", "Observacions",      "Tram"};

} // namespace

frmNegociacioColoc::frmNegociacioColoc(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
{
    setObjectName("frmNegociacioColoc");
    setWindowTitle(QString::fromUtf8("Compañías relacionadas"));
    // Typing limits, by the same index as CampsOferta. The 0 at index 8 goes unused: that field is
    // the memo txtObservacions and no box is made for txtFields[8], so a loop over the array has
    // to skip it.
    constexpr int longituds[10] = {5, 100, 20, 7, 5, 100, 20, 7, 0, 2};
    for (int i = 0; i < 10; ++i) {
        if (i == 8) continue;
        txtFields[i] = ControlAnomenat<QLineEdit>(this, NomControl("txtFields", i));
        txtFields[i]->setMaxLength(longituds[i]);
        caixaDeCamp(CampsOferta[i], txtFields[i]);
    }
    for (int i : {3, 7})
        txtFields[i]->setStyleSheet("font-weight: bold; color: blue");
    txtObservacions = ControlAnomenat<CampMemo>(this, "txtFields_8");
    for (int i = 0; i < 2; ++i) {
        lblFields[i] = ControlAnomenat<QLabel>(this, NomControl("lblFields", i));
        lblFields[i]->setStyleSheet("background: #ffffe0");
    }
    comboResposta = ControlAnomenat<QComboBox>(this, "comboFields_0");
    // The entries keep the order of RespostesOferta, on which mostra() and mostraPercentatges()
    // rely for their indexes.
    comboResposta->addItems(RespostesOferta);
    for (int i = 0; i < 4; ++i)
        cmbNavega[i] = BotoPetit(this, NomControl("cmbNavega", i), "...");
    cmbGravar = BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton);
    auto* cmbSortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);

    // The two percentages sit in a widget of their own, so that one call hides them together with
    // their captions.
    framePercent = ControlAnomenat<QWidget>(this, "framePercent");
    auto* percent = new QHBoxLayout(framePercent);
    percent->setContentsMargins(0, 0, 0, 0);
    percent->addWidget(new QLabel("Written Per.:", framePercent));
    percent->addWidget(txtFields[3]);
    percent->addWidget(new QLabel("%", framePercent));
    percent->addWidget(new QLabel("Signed Per.:", framePercent));
    percent->addWidget(txtFields[7]);
    percent->addWidget(new QLabel("%", framePercent));
    auto* parts = new QHBoxLayout;
    parts->addWidget(marcPart(this, "frameReass", "Datos de la reaseguradora", txtFields[0],
                              cmbNavega[0], lblFields[0], txtFields[1], cmbNavega[2],
                              txtFields[2]));
    parts->addWidget(marcPart(this, "Frame1", "Datos del R.I. Dovrel (Proveedor)", txtFields[4],
                              cmbNavega[1], lblFields[1], txtFields[5], cmbNavega[3],
                              txtFields[6]));
    auto* tram = new QHBoxLayout;
    tram->addWidget(new QLabel("Tramo:", this));
    tram->addWidget(txtFields[9]);
    tram->addWidget(new QLabel("Reply:", this));
    tram->addWidget(comboResposta);
    tram->addWidget(framePercent);
    tram->addStretch();
    auto* g = new QGridLayout;
    g->addLayout(parts, 0, 0, 1, 2);
    g->addLayout(tram, 1, 0, 1, 2);
    g->addWidget(new QLabel("Subjectivities:", this), 2, 0, Qt::AlignTop);
    g->addWidget(txtObservacions, 2, 1);
    DisposaEditor(this, g, cmbGravar, cmbSortir);

    connect(comboResposta, &QComboBox::currentIndexChanged, this,
            &frmNegociacioColoc::mostraPercentatges);
    // Buttons 0 and 1 pick the companies, 2 and 3 the contacts: side 1 has buttons 1 and 3.
    for (int part = 0; part < 2; ++part) {
        connect(cmbNavega[part], &QToolButton::clicked, this,
                [this, part] { llistaCompanyies(part); });
        connect(cmbNavega[2 + part], &QToolButton::clicked, this,
                [this, part] { llistaContactes(part); });
    }
    connect(cmbGravar, &QToolButton::clicked, this, &frmNegociacioColoc::onGravar);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    vigilaControls();
}

void frmNegociacioColoc::carrega()
{
    BloquejaControls(this, ModeModificar);
    // bloqueja() may have disabled these on an earlier load or save; they start enabled and it
    // decides again below.
    for (QToolButton* b : cmbNavega)
        b->setEnabled(true);
    buida();
    // A new offer, or one without a current row, keeps the defaults of buida() and its company
    // codes open.
    if (TipusTreball != ModeAfegir && tDades && tDades->teFila()) {
        mostra(*tDades);
        bloqueja();
    }
    cmbGravar->setEnabled(TipusTreball != ModeConsulta);
    // Needed besides the signal: buida() sets reply 0 on a combo that may already stand at 0,
    // which emits nothing, and a new form would then show the percentages.
    mostraPercentatges();
}

void frmNegociacioColoc::buida()
{
    for (QLineEdit* caixa : txtFields)
        if (caixa) caixa->clear();
    txtObservacions->clear();
    txtFields[3]->setText("0");
    txtFields[7]->setText("0");
    txtFields[9]->setText("1");
    comboResposta->setCurrentIndex(0);
    for (QLabel* nom : lblFields)
        nom->clear();
}

void frmNegociacioColoc::mostra(const RowSet& o)
{
    // Left out are 3 and 7, which go through TextPercentatge(), and 8, which is the memo.
    for (int i : {0, 1, 2, 4, 5, 6, 9})
        txtFields[i]->setText(o.valor(CampsOferta[i]).toString());
    txtFields[3]->setText(TextPercentatge(o.valor("PercentatgeEscrit")));
    txtFields[7]->setText(TextPercentatge(o.valor("PercentatgeSignat")));
    txtObservacions->setPlainText(o.valor("Observacions").toString());
    lblFields[0]->setText(o.valor("NomCia").toString());
    lblFields[1]->setText(o.valor("NomDovrel").toString());
    // A stored reply that is none of the list's stays on its empty entry.
    comboResposta->setCurrentIndex(
        qMax(0, RespostesOferta.indexOf(o.valor("Resposta").toString())));
}

// The stored pair of companies stays; in consult mode everything does.
void frmNegociacioColoc::bloqueja()
{
    // Boxes 0 and 4 hold the two company codes, and buttons 0 and 1 are their look-ups. In change
    // mode the contacts, with buttons 2 and 3, remain open.
    for (int i : {0, 4})
        BloquejaControl(txtFields[i], true);
    cmbNavega[0]->setEnabled(false);
    cmbNavega[1]->setEnabled(false);
    if (TipusTreball != ModeConsulta) return;
    BloquejaControls(this, ModeConsulta);
    for (QToolButton* b : cmbNavega)
        b->setEnabled(false);
}

void frmNegociacioColoc::mostraPercentatges()
{
    // The reply at index 1 is the one that shows percentages. Hiding them keeps their texts, and
    // entrada() still reads them.
    framePercent->setVisible(comboResposta->currentIndex() == 1);
}

EntradaOferta frmNegociacioColoc::entrada() const
{
    EntradaOferta e;
    e.codiCia = txtFields[0]->text();
    e.contacteCia = txtFields[1]->text();
    e.referenciaCia = txtFields[2]->text();
    e.codiDovrel = txtFields[4]->text();
    e.contacteDovrel = txtFields[5]->text();
    e.referenciaDovrel = txtFields[6]->text();
    e.tram = txtFields[9]->text();
    e.resposta = comboResposta->currentText();
    e.escrit = txtFields[3]->text();
    e.signat = txtFields[7]->text();
    e.observacions = txtObservacions->toPlainText();
    return e;
}

void frmNegociacioColoc::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta) return;
    // Taken before the mode changes below and given to both the check and the write, so that they
    // agree on whether the offer is added or changed.
    const bool nova = TipusTreball == ModeAfegir;
    const Result<ValorsOferta> v =
        ComprovaOferta(sessio_.connexio(), CodiContracte, entrada(), nova);
    if (!v) return diuRefusos(sessio_.dialegs, v.failure());
    // The names come from the check and show even if the write then fails. A code typed by hand
    // gets its name here, while a picked one already had it.
    lblFields[0]->setText(v->NomCia);
    lblFields[1]->setText(v->NomDovrel);
    if (const Result<> desat = DesaOferta(sessio_, *tDades, CodiContracte, nova, *v); !desat) {
        sessio_.dialegs.error(desat.failure().message());
        return;
    }
    // The checked codes replace the typed ones before recordaEstat(), so that the state it records
    // is the one on screen.
    txtFields[0]->setText(v->CodiCia);
    txtFields[4]->setText(v->CodiDovrel);
    TipusTreball = ModeModificar;
    // Follows the mode change: the saved pair is now fixed, and a further save changes this offer
    // instead of adding another.
    bloqueja();
    recordaEstat();
}

void frmNegociacioColoc::llistaCompanyies(int part)
{
    if (const auto triada = TriaCompanyiaDelTipus(sessio_, part == 0 ? "R" : "B", this)) {
        // 4 * part gives box 0 for side 0 and box 4 for side 1. A cancelled pick leaves both code
        // and name alone.
        txtFields[4 * part]->setText(triada->codi);
        lblFields[part]->setText(triada->nomBreu);
    }
}

// An empty code box lists no contacts.
void frmNegociacioColoc::llistaContactes(int part)
{
    // For side 1 the contacts are those of the company in box 4, and the one picked goes to box 5.
    if (const auto contacte = TriaContacte(sessio_, txtFields[4 * part]->text(), this))
        txtFields[4 * part + 1]->setText(*contacte);
}
