/*
 * Builds the about window as a column of centred labels and makes some of them act as links. The
 * constructor takes the version from VersioPrograma, the year from the session's clock and the
 * remaining details from Fabricant. FesEnllac styles a label and gives EnClicar an action;
 * EnClicar installs an event filter that runs it on a left press, and the action passes the
 * label's text to the session's launcher.
 */
#include "frmAbout.h"

#include "app/Versio.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

class Clic : public QObject {
public:
    Clic(QObject* pare, std::function<void()> accio)
        : QObject(pare)
        , accio_(std::move(accio))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The type is tested first because the cast to QMouseEvent holds only for a mouse event;
        // for other types the || stops before the cast.
        if (e->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        accio_();
        return true;
    }

private:
    std::function<void()> accio_;
};

} // namespace

QLabel* EtiquetaCentrada(QWidget* pare, const char* nom, const QString& text, bool negreta)
{
    auto* l = new QLabel(text, pare);
    l->setObjectName(nom);
    l->setAlignment(Qt::AlignCenter);
    if (negreta) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

void EnClicar(QWidget* w, std::function<void()> accio)
{
    // The widget is the filter's parent, so the filter lives exactly as long as the widget needs
    // it and is deleted with it.
    w->installEventFilter(new Clic(w, std::move(accio)));
}

void FesEnllac(QLabel* etiqueta, Sessio& s, const QString& esquema)
{
    etiqueta->setStyleSheet("color: blue;");
    etiqueta->setCursor(Qt::PointingHandCursor);
    // The text is read when the label is pressed, not now, so a text set later is the one opened.
    // The session is captured by reference and must outlive the label.
    EnClicar(etiqueta, [etiqueta, &s, esquema] { s.llancador.obre(esquema + etiqueta->text()); });
}

frmAbout::frmAbout(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("Acerca de Dovrel");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(EtiquetaCentrada(this, "Label2", "Dovrel para Linux", true));
    layout->addWidget(
        EtiquetaCentrada(this, "lblVersion", "Versión " + VersioPrograma.completa(), true));
    // The notice ends in a space, so the year is joined straight on: in 2031 the line ends in
    // "2031".
    const QString any = QString::number(sessio.rellotge.avui().year());
    layout->addWidget(EtiquetaCentrada(this, "lblAvis", Fabricant::Avis + any, true));
    auto* logo = EtiquetaCentrada(this, "Image1", "KELTO", true);
    logo->setStyleSheet("font-size: 24pt; color: #1f3f7f;");
    layout->addWidget(logo);
    layout->addWidget(EtiquetaCentrada(this, "Label3", Fabricant::Empresa));
    layout->addWidget(EtiquetaCentrada(this, "Label4", Fabricant::Adreca));
    layout->addWidget(EtiquetaCentrada(this, "Label6", Fabricant::Telefon));
    auto* web = EtiquetaCentrada(this, "Label7", Fabricant::Web);
    auto* correu = EtiquetaCentrada(this, "Label8", Fabricant::Correu);
    FesEnllac(web, sessio);
    FesEnllac(correu, sessio, "mailto:");
    layout->addWidget(web);
    layout->addWidget(correu);
    auto* si = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    si->setObjectName("Si");
    si->setDefault(true);
    connect(si, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(si, 0, Qt::AlignCenter);
    adjustSize();
    CentraFormulari(this);
}
