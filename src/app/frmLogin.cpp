#include "frmLogin.h"

#include "app/ControlAcces.h"
#include "app/EnterComTab.h"
#include "app/Versio.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

QLabel* etiqueta(const QString& text, const char* nom, QWidget* pare)
{
    auto* l = new QLabel(text, pare);
    l->setObjectName(nom);
    return l;
}

QPushButton* boto(const QString& text, const char* nom, QWidget* pare)
{
    auto* b = new QPushButton(text, pare);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmLogin::frmLogin(Sessio& s, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , sessio_(s)
    , mascara_(MascaraPasswordAntic(s.NomAplicacio))
{
    setObjectName("frmLogin");
    setWindowTitle("Control de acceso");
    creaControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    EnterComTab::aplica(this);
    txtUserName_->clear();
}

void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
}

void frmLogin::creaControls()
{
    auto* grid = new QGridLayout(this);
    auto* picture = etiqueta({}, "Picture1", this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    auto* producte = etiqueta("Dovrel", "lblCompanyProduct", this);
    producte->setFont(QFont("Serif", 24, QFont::Bold));
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(producte, 0, 1, 1, 2);
    grid->addWidget(etiqueta("Linux", "lblPlatform", this), 1, 1, 1, 2);
    grid->addWidget(etiqueta("Versión " + VersioPrograma.completa(), "lblVersion", this), 2, 1, 1,
                    2);
    grid->addWidget(etiqueta("Nombre de usuario:", "lblLabels_0", this), 3, 1);
    grid->addWidget(txtUserName_ = new QLineEdit(this), 3, 2);
    txtUserName_->setObjectName("txtUserName");
    grid->addWidget(etiqueta("Contraseña:", "lblLabels_1", this), 4, 1);
    grid->addWidget(txtPassword_ = new QLineEdit(this), 4, 2);
    txtPassword_->setObjectName("txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    auto* ok = boto("Aceptar", "cmdOK", this);
    auto* cancel = boto("Cancelar", "cmdCancel", this);
    grid->addWidget(ok, 5, 1);
    grid->addWidget(cancel, 5, 2);
    grid->addWidget(etiqueta("© Kelto. Todos los derechos reservados.", "lblCopyright", this), 6, 0,
                    1, 3);
    grid->addWidget(etiqueta("Kelto", "lblCompany", this), 7, 0, 1, 3);
    grid->addWidget(
        etiqueta("Uso reservado a los usuarios autorizados de la oficina.", "lblWarning", this), 8,
        0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &frmLogin::comprova);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, ok);
    setTabOrder(ok, cancel);
}

void frmLogin::comprova()
{
    const Result<std::optional<Acces>> acces =
        ComprovaAcces(sessio_.connexio(), txtUserName_->text(), txtPassword_->text(), mascara_);
    if (acces && *acces) {
        sessio_.CodiUsuariActual = (*acces)->CodiUsuari;
        sessio_.AccessosPerfil = (*acces)->AccessosPerfil;
        accept();
        return;
    }
    if (acces)
        sessio_.dialegs.error("Usuario/Password Incorrecto!");
    else
        sessio_.dialegs.mostra(acces.failure());
    txtUserName_->clear();
    txtPassword_->clear();
    txtUserName_->setFocus();
}
