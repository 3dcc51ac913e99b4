/*
 * Builds the login form and passes its accept action to a check that may be given later. Aceptar
 * and Enter in the password box both end in accepta(), which runs comprova_ when it is set and
 * otherwise raises acceptatAbans_; enAcceptar() then uses up that flag and queues the check.
 * Nothing here accepts the dialog: closing it on success is left to the check, while Cancelar
 * rejects it directly.
 */
#include "FormulariLogin.h"

#include "app/EnterComTab.h"
#include "app/Versio.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

QLabel* etiquetaLogin(const QString& text, const char* nom, QWidget* pare)
{
    auto* l = new QLabel(text, pare);
    l->setObjectName(nom);
    return l;
}

// The window's picture, drawn: a style's icon has the icon theme searched and
// the image readers loaded before the login can show.
QPixmap dibuixLogin()
{
    QPixmap dibuix(48, 48);
    dibuix.fill(Qt::transparent);
    QPainter pintor(&dibuix);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0, 128, 64));
    pintor.drawEllipse(QRectF(2, 2, 44, 44));
    pintor.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A tick in three points: down from (14, 25) to (21, 32), then up to (34, 17), y growing
    // downwards.
    pintor.drawPolyline(QPolygonF({{14, 25}, {21, 32}, {34, 17}}));
    return dibuix;
}

QPushButton* botoLogin(const QString& text, const char* nom, QWidget* pare)
{
    auto* b = new QPushButton(text, pare);
    b->setObjectName(nom);
    // Buttons in a dialog are auto-default, so Enter in a text box could click one; switched off,
    // Enter is left to the key handling.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FormulariLogin::FormulariLogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName("frmLogin");
    setWindowTitle("Control de acceso");
    creaControls();
    // Needs the layout that creaControls() has just made; the form then keeps the layout's
    // preferred size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Has to come before the filter below is installed: Qt calls the filter installed last first,
    // so Enter in the password box reaches this form before it can become a Tab.
    EnterComTab::aplica(this);
    // Watched after Enter as Tab, so first.
    txtPassword_->installEventFilter(this);
    txtUserName_->clear();
}

bool FormulariLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key, Enter the keypad's. Returning true swallows the press, so it
        // does not also move the focus.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accepta();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A press that waited is checked once events run again: within the window's
// own modal loop, which the check's success ends.
void FormulariLogin::enAcceptar(std::function<void()> comprova)
{
    comprova_ = std::move(comprova);
    // The flag is cleared as it is read, so however many early presses there were, the check is
    // queued once. With this form as context, the call is dropped if the form is destroyed first.
    if (std::exchange(acceptatAbans_, false)) QTimer::singleShot(0, this, comprova_);
}

QString FormulariLogin::usuari() const
{
    return txtUserName_->text();
}

QString FormulariLogin::password() const
{
    return txtPassword_->text();
}

void FormulariLogin::tornaAComencar()
{
    txtUserName_->clear();
    txtPassword_->clear();
    txtUserName_->setFocus();
}

// Centred on its screen, once its layout has given it its size.
void FormulariLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // The screen's geometry carries its own offset, so this works on a second screen too. On a
    // 1920x1080 screen at (0, 0), a 400x300 form goes to (959, 539) - (199, 149) = (760, 390).
    if (pantalla) move(pantalla->geometry().center() - rect().center());
}

void FormulariLogin::creaControls()
{
    auto* grid = new QGridLayout(this);
    auto* picture = etiquetaLogin({}, "Picture1", this);
    picture->setPixmap(dibuixLogin());
    auto* producte = etiquetaLogin("Dovrel", "lblCompanyProduct", this);
    producte->setFont(QFont("Serif", 24, QFont::Bold));
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(producte, 0, 1, 1, 2);
    grid->addWidget(etiquetaLogin("Linux", "lblPlatform", this), 1, 1, 1, 2);
    grid->addWidget(etiquetaLogin("Versión " + VersioPrograma.completa(), "lblVersion", this), 2,
                    1, 1, 2);
    grid->addWidget(etiquetaLogin("Nombre de usuario:", "lblLabels_0", this), 3, 1);
    grid->addWidget(txtUserName_ = new QLineEdit(this), 3, 2);
    txtUserName_->setObjectName("txtUserName");
    grid->addWidget(etiquetaLogin("Contraseña:", "lblLabels_1", this), 4, 1);
    grid->addWidget(txtPassword_ = new QLineEdit(this), 4, 2);
    txtPassword_->setObjectName("txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    auto* ok = botoLogin("Aceptar", "cmdOK", this);
    auto* cancel = botoLogin("Cancelar", "cmdCancel", this);
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 5, 2);
    grid->addWidget(etiquetaLogin("© Kelto. Todos los derechos reservados.", "lblCopyright", this),
                    6, 0, 1, 3);
    grid->addWidget(etiquetaLogin("Kelto", "lblCompany", this), 7, 0, 1, 3);
    grid->addWidget(etiquetaLogin("Uso reservado a los usuarios autorizados de la oficina.",
                                  "lblWarning", this),
                    8, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &FormulariLogin::accepta);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves on as Tab does, so this chain also decides where Enter leads from the user's
    // box: to the password.
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, ok);
    setTabOrder(ok, cancel);
}

void FormulariLogin::accepta()
{
    if (comprova_)
        comprova_();
    else
        acceptatAbans_ = true;
}
