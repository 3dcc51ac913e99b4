/*
 * Searches one field of a row set that belongs to the caller and reports the outcome. The static
 * mostra creates the window, sets the public fields and runs it modally; showing it calls prepara,
 * which adapts the title, match mode and close button to those fields. Each step button then calls
 * busca with its own direction, which hands the work to CercaRegistre and repaints the caller's
 * form where needed.
 */
#include "frmCercar.h"

#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

frmCercar::frmCercar(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmCercar");
    auto* label1 = new QLabel("Buscar", this);
    label1->setObjectName("Label1");
    txtCerca_ = new QLineEdit(this);
    txtCerca_->setObjectName("txtCerca");
    txtCerca_->installEventFilter(this);
    auto* label3 = new QLabel("Coincidir", this);
    label3->setObjectName("Label3");
    comboCoincidir_ = new QComboBox(this);
    comboCoincidir_->setObjectName("comboCoincidir");
    comboCoincidir_->addItems({"Comienzo del campo", "Cualquier parte del campo", "Todo el campo"});

    auto* buttons = new QHBoxLayout;
    // The step is captured by value because the click comes long after this lambda's arguments are
    // gone.
    auto add = [&](const char* nom, const QString& tip, QStyle::StandardPixmap icona,
                   PasCerca pas) {
        QPushButton* b = boto(nom, tip, icona);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, pas] { busca(pas); });
        return b;
    };
    // The one default button, so Enter in the text box searches for the first match.
    add("cmdPrimer", "Buscar primero", QStyle::SP_MediaSkipBackward, PasCerca::Primer)
        ->setDefault(true);
    add("cmdAnterior", "Buscar anterior", QStyle::SP_MediaSeekBackward, PasCerca::Anterior);
    add("cmdSeguent", "Buscar siguiente", QStyle::SP_MediaSeekForward, PasCerca::Seguent);
    add("cmdDarrer", "Buscar último", QStyle::SP_MediaSkipForward, PasCerca::Darrer);
    buttons->addStretch();
    cmdClose_ = boto("cmdClose", "Salir", QStyle::SP_DialogCloseButton);
    buttons->addWidget(cmdClose_);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(txtCerca_, 0, 1);
    layout->addWidget(label3, 1, 0);
    layout->addWidget(comboCoincidir_, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
}

QPushButton* frmCercar::boto(const char* nom, const QString& tip, int icona)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(nom));
    b->setToolTip(tip);
    b->setIcon(style()->standardIcon(QStyle::StandardPixmap(icona)));
    // Qt makes buttons in a dialog auto-default, and one that has the focus would then take over
    // Enter from cmdPrimer.
    b->setAutoDefault(false);
    return b;
}

void frmCercar::mostra(Sessio& sessio, RowSet& rs, const QString& camp, QWidget* quinForm,
                       bool buscar1Sol)
{
    // The window lives on the stack until exec returns, so the row set behind the raw pointer only
    // has to last for this call.
    frmCercar w(sessio, quinForm);
    w.NomCamp = camp;
    w.dcCercar = &rs;
    w.QuinForm = quinForm;
    w.Buscar1Sol = buscar1Sol;
    w.exec();
}

int frmCercar::coincidencia() const
{
    // The order of the combo's items matters: busca casts this index straight to
    // RowSet::Coincidencia.
    return comboCoincidir_->currentIndex();
}

void frmCercar::prepara()
{
    // This work waits for the show event because the caller fills in the field name, row set and
    // mode after construction.
    setWindowTitle("Buscar en " + TraduccioCamp(sessio_.connexio(), NomCamp));
    const int i = dcCercar ? dcCercar->indexCamp(NomCamp) : -1;
    if (i < 0)
        comboCoincidir_->setCurrentIndex(-1);
    else
        comboCoincidir_->setCurrentIndex(CampNumeric(dcCercar->camp(i).tipus) ? 2 : 1);
    // With Buscar1Sol the first search closes the window, so the button is hidden.
    cmdClose_->setVisible(!Buscar1Sol);
    adjustSize();
    CentraFormulari(this);
}

void frmCercar::showEvent(QShowEvent* event)
{
    prepara();
    QDialog::showEvent(event);
}

bool frmCercar::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is put off until the focus event has been handled, so that the box's own
    // handling does not undo it. Trailing blanks stay out: "abc" followed by two spaces selects
    // three characters.
    if (watched == txtCerca_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtCerca_, [this] {
            txtCerca_->setSelection(0, int(txtCerca_->text().trimmed().size()));
        });
    return QDialog::eventFilter(watched, event);
}

void frmCercar::busca(PasCerca pas)
{
    const int mode = coincidencia();
    if (dcCercar && mode >= 0) {
        const ResultatCerca r =
            CercaRegistre(*dcCercar, NomCamp, txtCerca_->text(), RowSet::Coincidencia(mode), pas);
        if (r == ResultatCerca::NomesTotElCamp)
            sessio_.dialegs.error(MissatgeCerca(r));
        else if (r == ResultatCerca::SenseCoincidencia || r == ResultatCerca::SenseMes)
            sessio_.dialegs.missatge(MissatgeCerca(r));
        // A request refused with NomesTotElCamp leaves the form as it is. The QPointer is tested
        // because the form may have been destroyed meanwhile.
        if (r == ResultatCerca::Trobat || r == ResultatCerca::SenseCoincidencia ||
            r == ResultatCerca::SenseMes)
            if (QuinForm) QuinForm->update();
    }
    // This closes the window whatever the outcome, even when no search was run.
    if (Buscar1Sol) close();
}
