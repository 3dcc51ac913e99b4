/*
 * Edits one column of a list. Choosing a list in comboTaules_ loads its fields and the next free
 * number through triaLlista, and choosing a field may fill the caption through triaCamp. showEvent
 * sets the starting values from Afegint, Llista and NumCamp with those reactions silenced, and
 * desa checks the values and stores them. nomCampDesat_ carries the stored expression from
 * showEvent to desa for when the combo cannot show it.
 */
#include "frmModifLlistes.h"

#include "app/DefinicionsLlistes.h"
#include "app/EnterComTab.h"
#include "app/frmLlistes.h"
#include "foundation/Numeros.h"
#include "foundation/NumerosDialegs.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {

QLineEdit* caixa(QWidget* parent, const char* nom)
{
    auto* le = new QLineEdit(parent);
    le->setObjectName(QString::fromLatin1(nom));
    return le;
}

// Text boxes select all their text when they get the focus.
class SeleccionaTot : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Deferred so that the selection survives the mouse press that brought the focus.
        if (auto* le = qobject_cast<QLineEdit*>(watched); le && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, le, &QLineEdit::selectAll);
        // The event is only observed; the box still has to handle it.
        return false;
    }
};

} // namespace

frmModifLlistes::frmModifLlistes(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmModifLlistes");
    setWindowTitle("Modificar listas");
    comboTaules_ = new QComboBox(this);
    comboTaules_->setObjectName("comboTaules");
    txtOrdre_ = caixa(this, "txtOrdre");
    comboCamps_ = new QComboBox(this);
    comboCamps_->setObjectName("comboCamps");
    txtTitol_ = caixa(this, "txtTitol");
    // The limit also holds for text set by code, so a longer field name copied in by triaCamp is
    // cut to 25 characters.
    txtTitol_->setMaxLength(25);
    txtTamany_ = caixa(this, "txtTamany");
    chkOrdreInicial_ = new QCheckBox("Orden Inicial", this);
    chkOrdreInicial_->setObjectName("chkOrdreInicial");
    auto* selecciona = new SeleccionaTot(this);
    for (QLineEdit* le : {txtOrdre_, txtTitol_, txtTamany_})
        le->installEventFilter(selecciona);

    auto* form = new QFormLayout;
    const std::pair<const char*, const char*> labels[] = {{"Label1", "Lista"},
                                                          {"Label2", "Orden"},
                                                          {"Label3", "Campo"},
                                                          {"Label5", "Título"},
                                                          {"Label4", "Tamaño"}};
    // Paired with labels by index, so both arrays must keep the same order: "Label5" at index 3
    // belongs to txtTitol_.
    QWidget* fields[] = {comboTaules_, txtOrdre_, comboCamps_, txtTitol_, txtTamany_};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromUtf8(labels[i].second), this);
        label->setObjectName(labels[i].first);
        form->addRow(label, fields[i]);
    }
    form->addRow(QString(), chkOrdreInicial_);

    connect(MuntaEditorLlistes(this, form), &QPushButton::clicked, this, &frmModifLlistes::desa);

    // Filled before the signals are connected: the first item added to an empty combo becomes
    // current, which would otherwise run triaLlista while the window is being built.
    if (const Result<QStringList> llistes = DefinicionsLlistes(sessio_.connexio()).llistesDefinides())
        comboTaules_->addItems(*llistes);
    else
        sessio_.dialegs.mostra(llistes.failure());
    comboTaules_->model()->sort(0);
    connect(comboTaules_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) triaLlista(comboTaules_->currentText());
    });
    connect(comboCamps_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) triaCamp();
    });
    AplicaPermisEdicio(this, QString(sessio_.permis(Area::Llistes)));
    // The number is not for typing: it comes from triaLlista when adding and from NumCamp when
    // changing.
    txtOrdre_->setReadOnly(true);
    EnterComTab::aplica(this);
}

// Offers the fields of the given list and proposes the number for a new column. A failure is shown
// and stops the work there, so the fields may be empty or the number still the previous one.
void frmModifLlistes::triaLlista(const QString& llista)
{
    DefinicionsLlistes defs(sessio_.connexio());
    // Without this, refilling the combo would make its first field current and triaCamp would copy
    // that name into an empty caption.
    const QSignalBlocker quiet(comboCamps_);
    comboCamps_->clear();
    const Result<QStringList> camps = defs.campsDisponibles(llista);
    if (!camps) return sessio_.dialegs.mostra(camps.failure());
    comboCamps_->addItems(*camps);
    comboCamps_->model()->sort(0);
    // Nothing is preselected, so the user has to pick a field.
    comboCamps_->setCurrentIndex(-1);
    const Result<int> numero = defs.seguentNumCamp(llista);
    if (!numero) return sessio_.dialegs.mostra(numero.failure());
    txtOrdre_->setText(QString::number(*numero));
}

void frmModifLlistes::triaCamp()
{
    // Only an empty caption is filled. After one field has supplied it, choosing another leaves
    // the caption as it was.
    if (txtTitol_->text().isEmpty()) txtTitol_->setText(comboCamps_->currentText());
}

void frmModifLlistes::showEvent(QShowEvent* event)
{
    const bool escriu = sessio_.potEscriure(Area::Llistes);
    txtOrdre_->setEnabled(false);
    // The resets below must not set off the handlers. The blocker inside triaLlista restores the
    // state it found, so comboCamps_ stays silent after that call too.
    const QSignalBlocker quiet(comboTaules_);
    const QSignalBlocker quietFields(comboCamps_);
    if (Afegint) {
        comboTaules_->setCurrentIndex(-1);
        comboTaules_->setEnabled(escriu);
        comboCamps_->clear();
        comboCamps_->setEnabled(escriu);
        // A placeholder until a list is chosen and triaLlista puts the real number in.
        txtOrdre_->setText("0");
        txtTamany_->setText("1000");
        txtTitol_->clear();
        chkOrdreInicial_->setChecked(false);
        nomCampDesat_.clear();
    } else {
        const Result<std::optional<ColumnaDefinida>> desada =
            DefinicionsLlistes(sessio_.connexio()).columna(Llista, NumCamp);
        if (!desada) sessio_.dialegs.mostra(desada.failure());
        // If the read fails or the column does not exist, the boxes show the values of an empty
        // ColumnaDefinida.
        const ColumnaDefinida col =
            desada ? desada->value_or(ColumnaDefinida()) : ColumnaDefinida();
        comboTaules_->setCurrentIndex(comboTaules_->findText(Llista));
        comboTaules_->setEnabled(false);
        // Has to come before the number and field are set, since it clears the fields and writes
        // the next free number.
        triaLlista(Llista);
        txtOrdre_->setText(QString::number(NumCamp));
        // An expression that is not among the fields gives index -1 and a blank combo;
        // nomCampDesat_ keeps its text for desa.
        comboCamps_->setCurrentIndex(comboCamps_->findText(col.NomCamp));
        // The first column's expression carries the key that openers rely on.
        comboCamps_->setEnabled(escriu && NumCamp != 1);
        txtTitol_->setText(col.Titol);
        txtTamany_->setText(QString::number(col.Tamany));
        chkOrdreInicial_->setChecked(col.OrdreInicial);
        nomCampDesat_ = col.NomCamp;
    }
    CentraFormulari(this);
    QDialog::showEvent(event);
}

void frmModifLlistes::desa()
{
    if (!ComprovaEscriure(sessio_, Area::Llistes)) return;
    ColumnaDefinida col;
    col.Llista = comboTaules_->currentText();
    col.NumCamp = txtOrdre_->text().toInt();
    // A stored expression that is not among the fields offered stays as it is.
    col.NomCamp = comboCamps_->currentIndex() >= 0 ? comboCamps_->currentText() : nomCampDesat_;
    col.Titol = txtTitol_->text();
    col.OrdreInicial = chkOrdreInicial_->isChecked();
    QString tamany = txtTamany_->text();
    // List and expression are both required, and the focus goes to the list first if both are
    // missing.
    if (col.Llista.isEmpty() || col.NomCamp.isEmpty()) {
        sessio_.dialegs.error("Valor incorrecto");
        (col.Llista.isEmpty() ? comboTaules_ : comboCamps_)->setFocus();
        return;
    }
    if (ValorIncorrecte(tamany, EnterPositiu, sessio_.dialegs)) {
        txtTamany_->setFocus();
        return;
    }
    col.Tamany = int(LlegeixNumero(tamany).value_or(0));
    // On failure Afegint and the boxes stay as they are, so the next attempt is still the same
    // operation.
    if (const Result<> desada = DefinicionsLlistes(sessio_.connexio()).desaColumna(col, Afegint);
        !desada)
        return sessio_.dialegs.mostra(desada.failure());
    // The window now edits the column just stored, so saving again updates it instead of adding
    // another.
    Afegint = false;
    Llista = col.Llista;
    NumCamp = col.NumCamp;
    nomCampDesat_ = col.NomCamp;
    comboTaules_->setEnabled(false);
}
