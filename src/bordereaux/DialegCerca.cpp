/*
 * Builds the frames of the search dialogs and carries their values to and from the selection
 * state. The marc functions create the controls that the other methods use, so a dialog calls them
 * before carregaComuns, which fills the frames, and before acaba, which starts watching the
 * controls. Each all-or-one pair is a Tria: the event filter notes its text on entering, and
 * typing something different chooses the one. The checks and escriuComuns look at the option
 * chosen, so text left in a box set to all has no effect.
 */
#include "bordereaux/DialegCerca.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "db/Controls.h"
#include "foundation/Pantalla.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The kinds in the order of their options, optFields_4 to optFields_7.
const char* const LletresTipus[4] = {"C", "D", "R", "B"};
// Runs parallel to LletresTipus: index 2 is "R", "Reaseguradora" and optFields_6. A change of
// order must be made in both arrays.
const char* const NomsTipus[4] = {"Cedente", "R.I.D.Productor", "Reaseguradora", "R.I.D.Proveedor"};
constexpr int PrimeraOpcioTipus = 4, OpcioTotsTipus = 12;

} // namespace

DialegCerca::DialegCerca(Sessio& sessio, QWidget* parent)
    : DialegFiltre(sessio, parent)
{
}

// `t` has to outlive the dialog's controls, as a member does: the lambda holds a reference to it
// and tries_ its address.
QGroupBox* DialegCerca::marcTria(const QString& titol, Tria& t, const NomsTria& noms,
                                 const QList<QWidget*>& seguents)
{
    t.tots = Anomena(new QRadioButton(noms.femeni ? "Todas" : "Todos", this),
                     NomControl("optFields", noms.tots));
    t.un = Anomena(new QRadioButton(noms.femeni ? "Una" : "Uno", this),
                   NomControl("optFields", noms.un));
    t.caixa = Anomena(new QLineEdit(this), NomControl("txtFields", noms.caixa));
    // A length of 0 leaves the box with Qt's default limit.
    if (noms.longitud) t.caixa->setMaxLength(noms.longitud);
    t.tots->setChecked(true);
    // textEdited comes from the user's editing and not from setText, so loading a value does not
    // switch the option. With "123" remembered, typing "1234" chooses the one; going back to "123"
    // does not undo that.
    connect(t.caixa, &QLineEdit::textEdited, this, [&t](const QString& text) {
        if (text != t.recordat) t.un->setChecked(true);
    });
    tries_ << &t;
    auto* fila = new QHBoxLayout;
    fila->addWidget(t.tots);
    fila->addWidget(t.un);
    fila->addWidget(t.caixa, 1);
    // Labels share the spare width with the box; buttons keep their own size.
    for (QWidget* w : seguents)
        fila->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
    return Marc(this, titol, fila);
}

QPushButton* DialegCerca::botoCerca(int i, std::function<void()> accio)
{
    QPushButton* b = Boto(this, NomControl("cmbNavega", i), "...");
    connect(b, &QPushButton::clicked, this, std::move(accio));
    return b;
}

QGroupBox* DialegCerca::marcDates()
{
    auto* fila = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        mtxtFields_[i] = Anomena(new CampData(this), NomControl("mtxtFields", i));
        fila->addWidget(new QLabel(i == 0 ? "Entre:" : "y", this));
        fila->addWidget(mtxtFields_[i]);
    }
    return Marc(this, "Fechas", fila);
}

QGroupBox* DialegCerca::marcContracte()
{
    // Option numbers for all and for one, then the box's number: optFields_2, optFields_3 and
    // txtFields_1.
    return marcTria("Contrato", contracte_, {2, 3, 1, LongitudContracte},
                    {botoCerca(1, [this] { triaContracte(); })});
}

QGroupBox* DialegCerca::marcCompanyia()
{
    lblCompanyia_ = Anomena(new QLabel(this), "lblFields_1");
    lblCompanyia_->setStyleSheet("background-color: #ffffe1");
    fraCompanyia_ = marcTria("Compañía", companyia_, {8, 9, 2, LongitudCompanyia, true},
                             {lblCompanyia_, botoCerca(2, [this] { triaCompanyia(); })});
    return fraCompanyia_;
}

// Without `ambTotes` the fifth pointer stays null, which is why the loops over the kinds stop at
// four. The first choice is then "Cedente" instead of "Todas".
QGroupBox* DialegCerca::marcTipus(bool ambTotes)
{
    auto* fila = new QHBoxLayout;
    if (ambTotes) {
        optTipus_[4] =
            Anomena(new QRadioButton("Todas", this), NomControl("optFields", OpcioTotsTipus));
        fila->addWidget(optTipus_[4]);
    }
    for (int i = 0; i < 4; ++i) {
        optTipus_[i] = Anomena(new QRadioButton(NomsTipus[i], this),
                               NomControl("optFields", PrimeraOpcioTipus + i));
        fila->addWidget(optTipus_[i]);
    }
    (ambTotes ? optTipus_[4] : optTipus_[0])->setChecked(true);
    return Anomena(Marc(this, "Tipo Compañía", fila), "fraTipusCia");
}

// "Todas" is not looked at: it is the answer when none of the four is checked.
QString DialegCerca::tipusTriat() const
{
    for (int i = 0; i < 4; ++i)
        if (optTipus_[i]->isChecked()) return QString::fromLatin1(LletresTipus[i]);
    return {};
}

void DialegCerca::posaTipus(const QString& tipusCia)
{
    for (int i = 0; i < 4; ++i)
        if (tipusCia == QLatin1String(LletresTipus[i])) optTipus_[i]->setChecked(true);
}

void DialegCerca::carregaComuns()
{
    const FiltreSeleccio& f = filtre();
    // Cancelled until proven otherwise: mostra reads this state, so only going through seguent
    // turns it into an acceptance. `f` refers to the same state, whose other fields are still
    // unchanged.
    filtre().ResultatFiltre = FiltreSeleccio::Cancellat;
    mtxtFields_[0]->setText(f.FiltreDataInicial);
    mtxtFields_[1]->setText(f.FiltreDataFinal);
    contracte_.posa(f.FiltreCodiContracte);
    companyia_.posa(f.FiltreCodiCompanyia);
    posaTipus(f.FiltreTipusCia);
}

// findChildren goes down through the frames but finds only the controls that exist at this moment;
// one created later would miss the Enter and focus handling.
void DialegCerca::acaba()
{
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // Sized before centring, so that the position is worked out from the final size.
    adjustSize();
    CentraFormulari(this);
}

bool DialegCerca::eventFilter(QObject* watched, QEvent* event)
{
    // Noted before the key handling below, which may consume the event and return.
    if (event->type() == QEvent::FocusIn)
        for (Tria* t : std::as_const(tries_))
            if (t->caixa == watched) t->recordat = t->caixa->text();
    if (EnterComTab::tracta(this, watched, event) || EnterComTab::convencions(watched, event))
        return true;
    return DialegFiltre::eventFilter(watched, event);
}

void DialegCerca::triaContracte()
{
    if (const std::optional<QString> codi = triaContracteQualsevol()) {
        contracte_.caixa->setText(*codi);
        // setText does not emit textEdited, so the option has to be chosen here. A look-up left
        // without a choice changes nothing.
        contracte_.un->setChecked(true);
    }
}

CercaLlista DialegCerca::cercaCompanyia() const
{
    const QString tipus = tipusTriat();
    // The kind is one of the options' own letters.
    const QString condicio = tipus.isEmpty() ? QString() : " Where TipusCia='" + tipus + "'";
    // The condition goes both inside the statement and on its own, so the two must stay the same
    // text.
    return {"Select CodiCompanyia, NomBreu From Companyies" + condicio, "Companyies", condicio,
            "CodiCompanyia"};
}

void DialegCerca::triaCompanyia()
{
    // Columns are read by position: a dialog that overrides cercaCompanyia must give the code
    // first and the name to show second.
    if (const auto fila = TriaDeLlista(sessio(), cercaCompanyia(), this)) {
        companyia_.caixa->setText(fila->value(0).toString());
        lblCompanyia_->setText(fila->value(1).toString());
        companyia_.un->setChecked(true);
    }
}

bool DialegCerca::comprovaDates()
{
    return (mtxtFields_[0]->data().isValid() && mtxtFields_[1]->data().isValid()) ||
           falla("Fecha incorrecta");
}

bool DialegCerca::comprovaContracte()
{
    return !contracte_.triat() || comprovaCodiContracte(contracte_.caixa->text());
}

bool DialegCerca::comprovaCompanyia()
{
    // The query runs only with "Una" chosen; existeix then shows the message itself, for a missing
    // company as for a failed query.
    return !companyia_.triat() ||
           existeix("Select CodiCompanyia From Companyies Where CodiCompanyia = ?",
                    companyia_.caixa->text(), "Companyia inexistente");
}

void DialegCerca::escriuComuns()
{
    FiltreSeleccio& f = filtre();
    f.FiltreDataInicial = mtxtFields_[0]->text();
    f.FiltreDataFinal = mtxtFields_[1]->text();
    f.FiltreCodiContracte = contracte_.valor();
    f.FiltreCodiCompanyia = companyia_.valor();
    f.FiltreTipusCia = tipusTriat();
}
