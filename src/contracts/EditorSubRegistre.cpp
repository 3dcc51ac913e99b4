/*
 * Provides the common frame of a modal editor for one row: a form that derived editors fill with
 * controls, a save and an exit button, and number boxes that reformat themselves. obre sets the
 * mode, contract and row set, and carrega clears or fills the form from them. formats_ ties each
 * amount or rate box to its format, and recordats_ holds its last settled text, so that
 * eventFilter can tell an edited box when the focus leaves. Saving checks the input, writes
 * through DesaSubRegistre and turns an add into a modification.
 */
#include "EditorSubRegistre.h"

#include "app/EnterComTab.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Numeros.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

// Sections for positive, negative and zero amounts. reescrit also compares with this text to tell
// amount boxes from rate boxes.
const QString FormatImport = QStringLiteral("#,##0.00 €;-#,##0.00 €; ");

QToolButton* boto(QWidget* pare, const char* nom, const char* tip, QStyle::StandardPixmap icona)
{
    auto* b = new QToolButton(pare);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(QString::fromUtf8(tip));
    b->setIcon(pare->style()->standardIcon(icona));
    b->setIconSize(QSize(28, 28));
    return b;
}

} // namespace

EditorSubRegistre::EditorSubRegistre(Sessio& sessio, QWidget* parent, const char* nom,
                                     const QString& titol, QString taula)
    : EditorFila(sessio, parent)
    , taula_(std::move(taula))
    , formulari_(new QFormLayout)
    , cmbGravar_(boto(this, "cmbGravar", "Grabar  Registro", QStyle::SP_DialogSaveButton))
{
    setObjectName(QString::fromLatin1(nom));
    setWindowTitle(titol);
    auto* cmbSortir =
        boto(this, "cmbSortir", "Salir de  la pantalla", QStyle::SP_DialogCloseButton);
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(cmbGravar_);
    botons->addWidget(cmbSortir);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(formulari_);
    tot->addLayout(botons);
    connect(cmbGravar_, &QToolButton::clicked, this, &EditorSubRegistre::onGravar);
    connect(cmbSortir, &QToolButton::clicked, this, &QDialog::reject);
    // The buttons share the filter, so their events reach EnterComTab like those of the form's
    // controls.
    cmbGravar_->installEventFilter(this);
    cmbSortir->installEventFilter(this);
}

void EditorSubRegistre::obre(const OberturaSubRegistre& o)
{
    TipusTreball = o.TipusTreball;
    CodiContracte = o.CodiContracte;
    tDades = o.tDades;
    // exec returns when the dialog closes, so the row set behind tDades must live until then.
    exec();
}

void EditorSubRegistre::afegeixControl(QWidget* control, const char* nom, const QString& etiqueta)
{
    control->setObjectName(QString::fromLatin1(nom));
    formulari_->addRow(etiqueta, control);
    control->installEventFilter(this);
}

void EditorSubRegistre::afegeixFila(const QString& etiqueta, const QList<QWidget*>& controls)
{
    auto* fila = new QHBoxLayout;
    for (QWidget* control : controls) {
        fila->addWidget(control);
        control->installEventFilter(this);
    }
    fila->addStretch();
    formulari_->addRow(etiqueta, fila);
}

QLineEdit* EditorSubRegistre::afegeixImport(const char* nom, const QString& etiqueta)
{
    auto* caixa = afegeix<QLineEdit>(nom, etiqueta);
    // Being in formats_ is what makes eventFilter rewrite the box.
    formats_.insert(caixa, FormatImport);
    return caixa;
}

QLineEdit* EditorSubRegistre::afegeixTaxa(const char* nom, const QString& etiqueta)
{
    auto* caixa = afegeix<QLineEdit>(nom, etiqueta);
    // Seven characters are typed; the rewritten 100 takes eight ("100,0000").
    caixa->setMaxLength(8);
    formats_.insert(caixa, FormatTaxa);
    return caixa;
}

void EditorSubRegistre::carrega()
{
    cmbGravar_->setEnabled(TipusTreball != ModeConsulta);
    // Without a current row the form is emptied in the other modes too, as there is nothing to
    // show.
    if (TipusTreball == ModeAfegir || !tDades || !tDades->teFila())
        buida();
    else
        mostra(*tDades);
    protegeixClau(TipusTreball == ModeModificar);
    // Taken after the filling, so that the loaded texts count as unedited.
    recordaTextos();
}

void EditorSubRegistre::recordaTextos()
{
    for (auto it = formats_.cbegin(); it != formats_.cend(); ++it)
        recordats_[it.key()] = it.key()->text();
}

// The box's text in its format, when it reads as a number; as typed otherwise,
// for the save's check to refuse.
QString EditorSubRegistre::reescrit(QLineEdit* caixa) const
{
    const QString format = formats_.value(caixa);
    if (format == FormatImport) {
        const std::optional<Import> i = Import::llegeix(caixa->text());
        return i ? i->formata(format) : caixa->text();
    }
    const std::optional<double> x = LlegeixNumero(caixa->text());
    return x ? FormataNumero(*x, format) : caixa->text();
}

bool EditorSubRegistre::eventFilter(QObject* watched, QEvent* event)
{
    auto* caixa = qobject_cast<QLineEdit*>(watched);
    if (caixa && formats_.contains(caixa)) {
        if (event->type() == QEvent::FocusIn) {
            recordats_[caixa] = caixa->text();
        } else if (event->type() == QEvent::FocusOut && caixa->text() != recordats_[caixa]) {
            // A box left as it was found is not rewritten. The new text is remembered at once, so
            // that losing the focus again does not count as another edit.
            caixa->setText(reescrit(caixa));
            recordats_[caixa] = caixa->text();
        }
    }
    // The focus handling above does not consume the event, which still goes on to the Enter
    // handling and the base class.
    if (EnterComTab::tracta(this, watched, event)) return true;
    return EditorFila::eventFilter(watched, event);
}

QString EditorSubRegistre::TextImport(const QVariant& valor)
{
    const std::optional<Import> i = Import::deValor(valor);
    return i ? i->formata(FormatImport) : QString();
}

QString EditorSubRegistre::TextTaxa(const QVariant& valor)
{
    return valor.isNull() ? QString() : FormataNumero(valor.toDouble(), FormatTaxa);
}

std::optional<Import> EditorSubRegistre::llegeixImport(QLineEdit* caixa)
{
    QString text = caixa->text();
    // The shared check stays silent, so its refusal and that of llegeix give the user the same
    // message; nullopt means that it was already shown.
    if (ValorIncorrecte(text, Qualsevol | SenseMissatge, sessio_.dialegs)) {
        error("Importe incorrecto");
        return std::nullopt;
    }
    const std::optional<Import> i = Import::llegeix(text);
    if (!i) error("Importe incorrecto");
    return i;
}

void EditorSubRegistre::error(const QString& missatge)
{
    sessio_.dialegs.missatge(missatge, Dialegs::Icona::Error);
}

void EditorSubRegistre::onGravar()
{
    if (!tDades || TipusTreball == ModeConsulta || !ComprovaEscriure(sessio_, Area::Gestio)) return;
    if (!valida()) return;
    // Remembered now, since the mode changes after the save while desada still needs to know
    // whether the row was new.
    const bool nova = TipusTreball == ModeAfegir;
    if (nova && !clauLliure()) return;
    CampsFila clausNova;
    if (nova) clausNova = claus();
    const Result<> desat = DesaSubRegistre(sessio_, *tDades, taula_, nova, clausNova, camps());
    if (!desat) return error(desat.failure().message());
    // From here a second save updates the row just added instead of adding it again, and its key
    // is locked. A failed save returns earlier and leaves the mode as it was.
    TipusTreball = ModeModificar;
    protegeixClau(true);
    desada(nova);
    recordaEstat();
}
