/*
 * Makes the numeric boxes, result labels and exit button of a calculator dialog and keeps them in
 * step as the user moves between them. A box made here is entered in continguts_ with its kind of
 * content and gets the dialog as its event filter. When a watched text box loses the focus,
 * eventFilter first rewrites its text in the format of that kind and then calls surt, where the
 * derived window works out its results from the boxes and puts them in the labels with mostra.
 */
#include "FinestraCalculadora.h"

#include "app/EnterComTab.h"
#include "app/FinestraManteniment.h"
#include "foundation/Pantalla.h"
#include "platform/Dialegs.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace {

// A limit on what is typed, not on what the window shows: a rate of seven
// typed characters shows as "100,0000".
class MaximTeclejat : public QValidator {
public:
    MaximTeclejat(int maxim, QObject* parent)
        : QValidator(parent)
        , maxim_(maxim)
    {
    }
    // Counts characters, the comma included: with a limit of 7, "12,3456" is accepted and an
    // eighth character is refused. QLineEdit does not validate what setText puts in, so a longer
    // formatted text can still be shown.
    State validate(QString& text, int&) const override
    {
        return text.size() > maxim_ ? Invalid : Acceptable;
    }

private:
    int maxim_;
};

} // namespace

FinestraCalculadora::FinestraCalculadora(const char* nom, const QString& titol, Tecles tecles,
                                         Dialegs& dialegs, QWidget* parent)
    : QDialog(parent)
    , tecles_(tecles)
    , dialegs_(dialegs)
{
    setObjectName(nom);
    setWindowTitle(titol);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QLineEdit* FinestraCalculadora::caixaImport(int index, Contingut contingut)
{
    return caixa(index, contingut, TextImport(contingut, Import()));
}

QLineEdit* FinestraCalculadora::caixaTaxa(int index, double inicial, int maxim)
{
    QLineEdit* c = caixa(index, Contingut::Taxa, TextTaxa(inicial));
    // The box is the validator's parent, so both are destroyed together.
    if (maxim > 0) c->setValidator(new MaximTeclejat(maxim, c));
    return c;
}

QLineEdit* FinestraCalculadora::caixa(int index, Contingut contingut, const QString& text)
{
    auto* c = new QLineEdit(text, this);
    c->setObjectName(QString("txtFields_%1").arg(index));
    c->setAlignment(Qt::AlignRight);
    // Only boxes entered here are reformatted on leaving; a text box given to vigila alone keeps
    // its text and still reaches surt.
    continguts_.insert(c, contingut);
    vigila(c);
    return c;
}

QLabel* FinestraCalculadora::resultat(int index)
{
    auto* r = new QLabel(this);
    r->setObjectName(QString("lblFields_%1").arg(index));
    r->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->setMinimumWidth(110);
    return r;
}

QLabel* FinestraCalculadora::etiqueta(const QString& text)
{
    return new QLabel(text, this);
}

QToolButton* FinestraCalculadora::botoSortir()
{
    auto* b = new QToolButton(this);
    b->setObjectName("cmbSortir");
    b->setIcon(style()->standardIcon(FinestraManteniment::imatgeBoto("cmbSortir")));
    b->setToolTip("Salir de  la pantalla");
    // Without a focus policy a click on the button does not by itself take the focus from the box
    // being edited.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, &QDialog::close);
    return b;
}

void FinestraCalculadora::vigila(QWidget* control)
{
    control->installEventFilter(this);
}

void FinestraCalculadora::centra()
{
    // The dialog must already have its layout. The size is settled before centring, since the
    // position depends on it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentraFormulari(this);
}

std::optional<Import> FinestraCalculadora::import(const QLineEdit* caixa)
{
    return ImportDeCaixa(caixa->text());
}

std::optional<double> FinestraCalculadora::taxa(const QLineEdit* caixa)
{
    return LlegeixTaxa(caixa->text());
}

void FinestraCalculadora::mostra(QLabel* resultat, Contingut contingut, Import valor)
{
    resultat->setText(TextImport(contingut, valor));
}

void FinestraCalculadora::mostra(QLabel* resultat, double taxa)
{
    resultat->setText(TextTaxa(taxa));
}

bool FinestraCalculadora::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto* c = qobject_cast<QLineEdit*>(watched)) {
            // The text is rewritten before surt runs, so a recomputation reads what the box now
            // shows. When TextCaixa gives nothing, the typed text stays.
            const auto contingut = continguts_.constFind(c);
            if (contingut != continguts_.constEnd())
                if (const std::optional<QString> text = TextCaixa(*contingut, c->text()))
                    c->setText(*text);
            surt(c);
        }
    // With normal keys the event always goes on to the base class; with data-entry keys one that
    // either helper handles stops here.
    if (tecles_ == Tecles::Normals)
        EnterComTab::seleccionaText(watched, event);
    else if (EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}
