/*
 * Edits the data-access settings of the workstation, switching between the rows for a file
 * database and those for a server. The constructor creates the controls, then carrega fills them
 * from the session, and actualitzaVisibilitat shows the rows that fit the chosen type and login.
 * Accepting gathers the controls into an EntradesConfig and passes it to AcceptaConfiguracio,
 * which decides whether the window may close. Nothing is written to the session by the window's
 * own code. ObreConfiguracioDesDelMenu is the entry that checks the user's permission first.
 */
#include "frmConfig.h"

#include "platform/Clauer.h"
#include "app/ConfigAcces.h"
#include "app/EnterComTab.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace {

// Returns the same pointer with its own type, so a control can be created, named and stored in one
// expression.
template <typename W> W* amb(W* w, const char* nom)
{
    w->setObjectName(nom);
    return w;
}

QLabel* etiqueta(const QString& text, const char* nom, QWidget* pare)
{
    return amb(new QLabel(text, pare), nom);
}

QPushButton* boto(const QString& text, const char* nom, QWidget* pare)
{
    auto* b = amb(new QPushButton(text, pare), nom);
    // Without this Qt would let Enter press one of the dialog's buttons, as they are auto-default
    // unless told otherwise.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* password(const char* nom, QWidget* pare)
{
    auto* l = amb(new QLineEdit(pare), nom);
    l->setEchoMode(QLineEdit::Password);
    return l;
}

// A path box with its "..." browse button on one row.
QWidget* ambBoto(QLineEdit* caixa, QPushButton* boto, QWidget* pare)
{
    auto* fila = new QWidget(pare);
    auto* l = new QHBoxLayout(fila);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(caixa);
    l->addWidget(boto);
    return fila;
}

} // namespace

// Only the title bar is asked for, without a close button, so the window is left through its own
// buttons or Escape. The controls must exist before carrega writes to them, and EnterComTab is
// applied once the whole tree of widgets is in place.
frmConfig::frmConfig(Sessio& s, Clauer& clauer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , sessio_(s)
    , clauer_(clauer)
{
    setObjectName("frmConfig");
    setWindowTitle("Configuración restringida");
    creaControls();
    carrega();
    EnterComTab::aplica(this);
}

void frmConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentraFormulari(this);
}

void frmConfig::creaControls()
{
    auto* frame1 = amb(new QFrame(this), "Frame1");
    formulari_ = new QFormLayout(frame1);
    Tipus_ = amb(new QComboBox(frame1), "Tipus");
    // The items go in before the signal is connected further down; adding the first one changes
    // the current index, and actualitzaVisibilitat would then run on controls not yet created.
    Tipus_->addItems(TipusBaseDades);
    formulari_->addRow(etiqueta("Tipo:", "Label19", frame1), Tipus_);
    Cami_ = amb(new QLineEdit(frame1), "Cami");
    auto* cmdNomMDB = boto("...", "cmdNomMDB", frame1);
    filaCami_ = ambBoto(Cami_, cmdNomMDB, frame1);
    formulari_->addRow(etiqueta("Ruta MDB:", "Label7", frame1), filaCami_);
    CamiAccess_ = amb(new QLineEdit(frame1), "CamiAccess");
    auto* cmdCamiAccess = boto("...", "cmdCamiAccess", frame1);
    filaCamiAccess_ = ambBoto(CamiAccess_, cmdCamiAccess, frame1);
    formulari_->addRow(etiqueta("Ruta Access:", "Label22", frame1), filaCamiAccess_);
    // The frame takes a whole row of the form, and the pointer is kept so that the group can be
    // hidden as one.
    formulari_->addRow(frameSQL_ = creaFrameSQL());

    auto* picture = etiqueta({}, "Picture1", this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
    auto* cmbAcceptar = boto("Siguiente >", "cmbAcceptar", this);
    auto* cmbSortir = boto("Cancelar", "cmbSortir", this);
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(cmbAcceptar);
    botons->addWidget(cmbSortir);
    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, Qt::AlignTop);
    grid->addWidget(frame1, 0, 1);
    grid->addLayout(botons, 1, 0, 1, 2);

    // By now each control that actualitzaVisibilitat touches has been created, so carrega may set
    // off this signal freely.
    connect(Tipus_, &QComboBox::currentIndexChanged, this, &frmConfig::actualitzaVisibilitat);
    connect(cmdNomMDB, &QPushButton::clicked, this,
            [this] { triaFitxer(Cami_, "Bases de datos (*.db)"); });
    connect(cmdCamiAccess, &QPushButton::clicked, this,
            [this] { triaFitxer(CamiAccess_, "Programas (*)"); });
    connect(cmbAcceptar, &QPushButton::clicked, this, &frmConfig::accepta);
    connect(cmbSortir, &QPushButton::clicked, this, &QDialog::reject);
}

// The server's group. The account stays in view with either login: the
// server's own authentication also needs to know whose it is.
QFrame* frmConfig::creaFrameSQL()
{
    auto* frame = amb(new QFrame(this), "frameSQL");
    auto* form = new QFormLayout(frame);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(etiqueta("Servidor:", "Label5", frame),
                 Servidor_ = amb(new QLineEdit(frame), "Servidor"));
    form->addRow(etiqueta("Datos:", "Label6", frame),
                 BaseDades_ = amb(new QLineEdit(frame), "BaseDades"));
    auto* opcions = new QHBoxLayout;
    // Index 0 is the system's login and index 1 the server's own; carrega, entrades and
    // actualitzaVisibilitat rely on that order. Sharing a parent makes the two buttons exclusive.
    optUserName_[0] = amb(new QRadioButton("Sistema", frame), "optUserName_0");
    optUserName_[1] = amb(new QRadioButton("PostgreSQL", frame), "optUserName_1");
    opcions->addWidget(optUserName_[0]);
    opcions->addWidget(optUserName_[1]);
    form->addRow(etiqueta("Autenticación:", "Label4", frame), opcions);
    form->addRow(etiqueta("Usuario:", "Label20", frame),
                 Usuari_ = amb(new QLineEdit(frame), "Usuari"));
    // Only the two password boxes go in this inner frame, so they can be hidden while the user
    // name stays in view.
    frameUsuari_ = amb(new QFrame(frame), "frameUsuari");
    auto* login = new QFormLayout(frameUsuari_);
    login->setContentsMargins(0, 0, 0, 0);
    login->addRow(etiqueta("Contraseña:", "Label21", frameUsuari_),
                  PasswordServidor_ = password("PasswordServidor", frameUsuari_));
    login->addRow(etiqueta("Confirmación:", "Label3", frameUsuari_),
                  PasswordServidor2_ = password("PasswordServidor2", frameUsuari_));
    form->addRow(frameUsuari_);
    // Changing the login toggles both buttons, so the slot runs for each; it only reads the
    // current state, and the repetition does no harm.
    for (QRadioButton* opt : optUserName_)
        connect(opt, &QRadioButton::toggled, this, &frmConfig::actualitzaVisibilitat);
    return frame;
}

void frmConfig::carrega()
{
    const DadesConfiguracio& c = sessio_.config;
    // A type not in the list gives -1, which max turns into 0, so the first type is shown instead
    // of an empty combo.
    Tipus_->setCurrentIndex(std::max(0, int(TipusBaseDades.indexOf(c.BaseDeDades))));
    Cami_->setText(sessio_.NomMDB);
    Servidor_->setText(c.Servidor);
    BaseDades_->setText(c.NomDades);
    Usuari_->setText(c.Usuari);
    PasswordServidor_->setText(c.Password);
    optUserName_[c.AutenticacioWindows ? 0 : 1]->setChecked(true);
    // The confirmation starts with the same text, so a password left untouched still matches it.
    PasswordServidor2_->setText(c.Password);
    CamiAccess_->setText(c.CamiAccess);
    // Called outright because the signals may not come: the combo already stands at 0 after its
    // items were added, and setting 0 again emits nothing.
    actualitzaVisibilitat();
}

// The file's rows are the file engine's, the server's group the server's;
// the rows hidden keep what they hold, saved as they are.
void frmConfig::actualitzaVisibilitat()
{
    // Index 1 of TipusBaseDades is the server; any other index shows the file rows.
    const bool servidor = Tipus_->currentIndex() == 1;
    for (QWidget* fila : {filaCami_, filaCamiAccess_})
        formulari_->setRowVisible(fila, !servidor);
    frameSQL_->setVisible(servidor);
    // This follows the login alone; when the type is a file, the frame around it is hidden and
    // this one with it.
    frameUsuari_->setVisible(optUserName_[1]->isChecked());
}

void frmConfig::triaFitxer(QLineEdit* caixa, const QString& filtre)
{
    // An empty box starts the dialog at the root, otherwise at the path already typed. An empty
    // answer leaves the box as it was.
    const QString inici = caixa->text().trimmed().isEmpty() ? QDir::rootPath() : caixa->text();
    const QString triat = sessio_.dialegs.obreFitxer({}, inici, filtre);
    if (!triat.isEmpty()) caixa->setText(triat);
}

EntradesConfig frmConfig::entrades() const
{
    // The values are matched to the struct by position. Most are strings, so two in the wrong
    // order would still compile and end up in each other's settings.
    return {Tipus_->currentIndex(),      Cami_->text(),
            CamiAccess_->text(),         Servidor_->text(),
            BaseDades_->text(),          Usuari_->text(),
            PasswordServidor_->text(),   PasswordServidor2_->text(),
            optUserName_[0]->isChecked()};
}

void frmConfig::accepta()
{
    // When the settings are refused the window stays open with what was typed, so the user can
    // correct it.
    if (AcceptaConfiguracio(sessio_, clauer_, entrades())) accept();
}

void ObreConfiguracioDesDelMenu(Sessio& s, QWidget* parent)
{
    // Checked before the window is built, since its constructor already loads the settings,
    // password included, into the boxes.
    if (!s.potEscriure(Area::ConfiguracioGeneral)) {
        s.dialegs.error("No tiene permiso para modificar estos datos");
        return;
    }
    frmConfig finestra(s, ClauerDelPrograma(), parent);
    finestra.exec();
}
