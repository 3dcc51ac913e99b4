/*
 * Edits one concept and its value for a contract, on rows that belong to the opener. The concept
 * picked in the combo fixes a kind, kept in `tipus_`, and that kind decides which of five controls
 * sharing one grid cell is shown. The same kind then steers how a stored text is put in the
 * control, read back, checked and saved. The opening's mode and rows must be in place before the
 * dialog runs, because loading and saving both read them.
 */
#include "frmDiccionariUn.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "masters/Diccionari.h"
#include "masters/DiccionariContracte.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

frmDiccionariUn::frmDiccionariUn(Sessio& sessio, QWidget* parent)
    : EditorFila(sessio, parent)
    , concepte_(ControlAnomenat<DataCombo>(this, "dcomboFields_0"))
    , text_(ControlAnomenat<QLineEdit>(this, "txtFields_0"))
    , numero_(ControlAnomenat<QLineEdit>(this, "txtFields_1"))
    , data_(ControlAnomenat<CampData>(this, "mtxtFields_0"))
    , llista_(ControlAnomenat<QComboBox>(this, "comboFields_0"))
    , marca_(ControlAnomenat<QCheckBox>(this, "chkFields_0"))
    , cmbGravar_(BotoEditor(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton))
{
    setObjectName("frmDiccionariUn");
    setWindowTitle("Elemento del diccionario");
    text_->setMaxLength(50);
    numero_->setMaxLength(20);
    auto* cmbSortir =
        BotoEditor(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Concepto:", this), 0, 0);
    grid->addWidget(concepte_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Valor:", this), 1, 0);
    // controlDe has to give a control for each number from DadaText to DadaSiNo, since the hiding
    // loops use its result without testing for null. The three numeric kinds share `numero_`.
    for (int tipus = DadaText; tipus <= DadaSiNo; ++tipus)
        grid->addWidget(controlDe(tipus), 1, 1, 1, 2);
    grid->addWidget(cmbGravar_, 2, 1, Qt::AlignRight);
    grid->addWidget(cmbSortir, 2, 2, Qt::AlignRight);
    connect(concepte_, &QComboBox::currentIndexChanged, this, &frmDiccionariUn::triaConcepte);
    connect(cmbGravar_, &QToolButton::clicked, this, &frmDiccionariUn::onGravar);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    vigilaControls();
}

void frmDiccionariUn::obre(const OberturaDiccionari& o)
{
    TipusTreball = o.TipusTreball;
    CodiContracte = o.CodiContracte;
    tDades = o.tDades;
    exec();
}

QWidget* frmDiccionariUn::controlDe(int tipus) const
{
    switch (tipus) {
    case DadaText:
        return text_;
    case DadaNumero:
    case DadaImport:
    case DadaPercentatge:
        return numero_;
    case DadaData:
        return data_;
    case DadaLlista:
        return llista_;
    case DadaSiNo:
        return marca_;
    default:
        return nullptr;
    }
}

void frmDiccionariUn::carrega()
{
    Connexio& c = sessio_.connexio();
    // triaConcepte reads these columns by position, 2 for TipusDada and 3 for LlistaElements, so a
    // column added before them would break it. A failed read is reported and loading goes on.
    if (Result<> llegit =
            concepte_->carrega(c, "SELECT CodiConcepte, Descripcio, TipusDada, LlistaElements"
                                  " FROM DiccionariDefinicio ORDER BY CodiConcepte");
        !llegit)
        sessio_.dialegs.mostra(llegit.failure());
    tipus_ = -1;
    for (int tipus = DadaText; tipus <= DadaSiNo; ++tipus)
        controlDe(tipus)->hide();
    cmbGravar_->setEnabled(TipusTreball != ModeConsulta);
    if (TipusTreball == ModeAfegir) {
        // With no concept in the dictionary none is chosen, and the save asks for one.
        concepte_->setCurrentIndex(concepte_->count() > 0 ? 0 : -1);
        // Called outright because setCurrentIndex emits nothing when the index is already current,
        // and `tipus_` was just reset to -1. Running twice does no harm.
        triaConcepte();
        text_->clear();
        numero_->setText("0");
        data_->clear();
        marca_->setChecked(false);
        return;
    }
    if (!tDades || !tDades->teFila()) return;
    concepte_->setValor(tDades->valor("CodiConcepte"));
    // Must come before mostraValor, which switches on `tipus_` and, for a list, looks the value up
    // among the items filled in here.
    triaConcepte();
    mostraValor(tDades->valor("Valor").toString());
}

// The control of the concept's kind, now; a concept with a kind the
// dictionary does not have shows none.
void frmDiccionariUn::triaConcepte()
{
    // An empty choice keeps the previous kind and control; onGravar refuses it by testing the
    // concept itself.
    if (concepte_->valor().isNull()) return;
    tipus_ = concepte_->valorColumna(2).toInt();
    for (int tipus = DadaText; tipus <= DadaSiNo; ++tipus)
        controlDe(tipus)->hide();
    if (QWidget* w = controlDe(tipus_)) w->show();
    if (tipus_ == DadaLlista) {
        llista_->clear();
        llista_->addItems(ElementsDiccionari(concepte_->valorColumna(3).toString()));
        // Filling an empty combo selects its first item; clearing the choice keeps a value nobody
        // chose from being read back as that item.
        llista_->setCurrentIndex(-1);
    }
}

// A value its control cannot take (a date that is none) shows empty.
void frmDiccionariUn::mostraValor(const QString& valor)
{
    switch (tipus_) {
    case DadaText:
        text_->setText(valor);
        break;
    case DadaNumero:
    case DadaImport:
    case DadaPercentatge:
        numero_->setText(valor);
        break;
    case DadaData:
        data_->setData(LlegeixData(valor));
        break;
    case DadaLlista:
        // A text the list does not offer gives -1, so nothing is selected: a stored "Alta" does
        // not match an offered "ALTA".
        llista_->setCurrentIndex(
            llista_->findText(valor, Qt::MatchExactly | Qt::MatchCaseSensitive));
        break;
    case DadaSiNo:
        marca_->setChecked(MarcatVerdaderFals(valor));
        break;
    default:
        break;
    }
}

QString frmDiccionariUn::valorControl() const
{
    switch (tipus_) {
    case DadaText:
        return text_->text();
    case DadaNumero:
    case DadaImport:
    case DadaPercentatge:
        return numero_->text();
    case DadaData:
        return data_->text();
    case DadaLlista:
        return llista_->currentText();
    case DadaSiNo:
        return TextVerdaderFals(marca_->isChecked());
    default:
        return {};
    }
}

bool frmDiccionariUn::potEscriure()
{
    return ComprovaEscriure(sessio_, Area::Gestio);
}

void frmDiccionariUn::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !potEscriure()) return;
    if (concepte_->valor().isNull()) {
        sessio_.dialegs.missatge("Es obligatorio indicar el elemento del diccionario",
                                 Dialegs::Icona::Error);
        return;
    }
    const QString valor = valorControl();
    if (const Result<> correcte = ValorCorrecte(tipus_, valor); !correcte) {
        sessio_.dialegs.missatge(correcte.failure().message(), Dialegs::Icona::Error);
        return;
    }
    ValorDiccionari v{concepte_->valor(), concepte_->currentText(), tipus_, std::nullopt};
    // A kind without a control leaves Valor unset, which is distinct from an empty text.
    if (controlDe(tipus_)) v.Valor = valor;
    const Result<> desat =
        DesaValorDiccionari(sessio_, *tDades, CodiContracte, TipusTreball == ModeAfegir, v);
    // A refused save leaves the mode alone, so trying again after an add is still an add.
    if (!desat) {
        sessio_.dialegs.missatge(desat.failure().message(), Dialegs::Icona::Error);
        return;
    }
    // The row now exists: a second save in the same opening passes false as the new-row argument
    // instead of adding it again.
    TipusTreball = ModeModificar;
    recordaEstat();
}

void frmDiccionariUn::surt(QObject* control)
{
    // `numero_` serves number, amount and percentage, so the kind goes along for FormaValor to
    // tell them apart.
    if (control == numero_) numero_->setText(FormaValor(tipus_, numero_->text()));
}
