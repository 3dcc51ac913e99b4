/*
 * Shows the settings of the general accounting and saves them, the passwords apart from the rest.
 * The constructor builds the controls and fills them from a single read, and the program chosen
 * decides which of two frames is seen. Saving gathers the boxes into one ConfigCompta, checks it,
 * tries the accounting database when the program has one, and only then writes. The boxes are
 * known by their index in txtCompta_, a numbering shared by the methods that build, fill and read
 * them.
 */
#include "accounts/frmConfigCompta.h"

#include "accounts/ConfigCompta.h"
#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "db/Esquema.h"
#include "foundation/Sessio.h"
#include "platform/Clauer.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each setting is one value of Configuracio, which keeps no more than its
// column holds; the passwords go to the keyring.
QLineEdit* caixaCompta(int i, QWidget* pare)
{
    auto* caixa = Anomena(new QLineEdit(pare), QString("txtCompta_%1").arg(i));
    // Boxes 3 and 4, the password and its confirmation, are not stored in that column. The limit
    // of the others is read from the schema, so it follows the column if its size changes.
    if (i != 3 && i != 4)
        caixa->setMaxLength(Esquema::programa().taula("Configuracio")->columna("Valor")->mida);
    return caixa;
}

} // namespace

frmConfigCompta::frmConfigCompta(Sessio& s, Clauer& clauer, FabricaComptabilitat comptabilitat,
                                 QWidget* parent)
    : DialegComptabilitat(s, clauer, std::move(comptabilitat), "frmConfigCompta",
                          "Configuración Contabilidad", parent)
{
    // The controls must exist first: carrega writes into the boxes and ends in mostraFrame, which
    // uses both frames.
    creaControls();
    carrega();
}

// A box selects its whole text when it gets the focus.
bool frmConfigCompta::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not taken here; it goes on to QDialog, so the selection only adds to the usual
    // handling of the focus.
    EnterComTab::seleccionaText(watched, event);
    return QDialog::eventFilter(watched, event);
}

void frmConfigCompta::creaControls()
{
    // Made without a parent; it gets its owner when it is added to the window's layout below.
    auto* form = new QFormLayout;
    comboFields_[0] = Anomena(new QComboBox(this), "comboFields_0");
    // Adding items to an empty list makes the first one current and emits the change. The signal
    // is therefore connected at the end of this method, when the frames that mostraFrame uses
    // exist.
    comboFields_[0]->addItems(ProgramesComptables);
    form->addRow("Programa:", comboFields_[0]);
    comboFields_[1] = Anomena(new QComboBox(this), "comboFields_1");
    comboFields_[1]->addItems(DigitsComptables());
    form->addRow("Dígitos:", comboFields_[1]);
    form->addRow("C.Comisiones:", txtCompta_[7] = caixaCompta(7, this));
    form->addRow("C.IRPF:", txtCompta_[8] = caixaCompta(8, this));

    Gravar_ = Anomena(new QPushButton("Grabar", this), "Gravar");
    Gravar_->setToolTip("Grabar los cambios");
    Gravar_->setDefault(true);
    QPushButton* Salir = Boto(this, "Salir", "Salir", "Salir");
    auto* botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(Gravar_);
    botons->addWidget(Salir);

    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(frameVesk_ = creaFrameVesk());
    l->addWidget(frameCarpeta_ = creaFrameCarpeta());
    l->addLayout(botons);
    // By now all nine places are filled: 0 to 5 by creaFrameVesk, 6 by creaFrameCarpeta, 7 and 8
    // above. The loop tests for no null, so it has to stay after them.
    for (QLineEdit* caixa : txtCompta_)
        caixa->installEventFilter(this);

    connect(comboFields_[0], &QComboBox::currentIndexChanged, this, &frmConfigCompta::mostraFrame);
    connect(Gravar_, &QPushButton::clicked, this, &frmConfigCompta::grava);
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

QGroupBox* frmConfigCompta::creaFrameVesk()
{
    QGroupBox* frame = Anomena(new QGroupBox("Personalizado 1", this), "frameVesk");
    auto* form = new QFormLayout(frame);
    const char* titols[] = {
        "Servidor:", "Datos:", "Usuario:", "Contraseña:", "Confirmación:", "Empresa:"};
    // The position of a title is the index of its box: "Servidor:" is box 0 and "Empresa:" box 5.
    // A title moved in the list would change what carrega and entrades take each box for.
    for (int i = 0; i < 6; ++i)
        form->addRow(titols[i], txtCompta_[size_t(i)] = caixaCompta(i, frame));
    for (int i : {3, 4})
        txtCompta_[size_t(i)]->setEchoMode(QLineEdit::Password);
    return frame;
}

QGroupBox* frmConfigCompta::creaFrameCarpeta()
{
    QGroupBox* frame = Anomena(new QGroupBox("Carpeta traspaso de ficheros", this), "frameCarpeta");
    auto* fila = new QHBoxLayout(frame);
    fila->addWidget(txtCompta_[6] = caixaCompta(6, frame));
    // Replaces the limit that caixaCompta took from the column.
    txtCompta_[6]->setMaxLength(50);
    QPushButton* cmbCanviaDir = Boto(frame, "cmbCanviaDir", "...");
    fila->addWidget(cmbCanviaDir);
    connect(cmbCanviaDir, &QPushButton::clicked, this, &frmConfigCompta::triaCarpeta);
    return frame;
}

// The password boxes start empty: the secret stays in the keyring. Settings
// that cannot be read are told and cannot be saved over.
void frmConfigCompta::carrega()
{
    const Result<ConfigCompta> llegida = ConfiguracioCompta(sessio_.connexio(), sessio_.CamiDades);
    if (!llegida) {
        sessio_.dialegs.mostra(llegida.failure());
        // Nothing enables the button again, so this lasts as long as the dialog. The frames are
        // still sorted out before leaving, so that just one of them is seen.
        Gravar_->setEnabled(false);
        return mostraFrame();
    }
    const ConfigCompta& cfg = *llegida;
    // A stored value at position 2 of the list selects 2; one that is not in the list gives -1,
    // which qMax raises to 0, so the first choice is shown instead of a blank.
    comboFields_[0]->setCurrentIndex(qMax(0, int(ProgramesComptables.indexOf(cfg.Programa))));
    comboFields_[1]->setCurrentIndex(qMax(0, int(DigitsComptables().indexOf(cfg.Digits))));
    // Entry i goes to box i, so the order is that of the boxes. The two nulls stand at 3 and 4,
    // which leaves the password boxes empty.
    const QString* valors[] = {&cfg.Servidor, &cfg.BD,   &cfg.Usuari, nullptr,   nullptr,
                               &cfg.Empresa,  &cfg.Cami, &cfg.CComis, &cfg.CIRPF};
    for (size_t i = 0; i < txtCompta_.size(); ++i)
        if (valors[i]) txtCompta_[i]->setText(*valors[i]);
    // Without the right to write the settings can still be seen; grava asks for the right again
    // before it saves.
    Gravar_->setEnabled(sessio_.potEscriure(Area::ConfiguracioGeneral));
    // Called outright, because setCurrentIndex emits nothing when the index stays the same, as
    // from 0 to 0.
    mostraFrame();
}

void frmConfigCompta::mostraFrame()
{
    // One frame is always hidden, but its boxes keep their text and entrades reads them too, so a
    // change of program loses neither the server's data nor the folder.
    const bool ambBaseDades = comboFields_[0]->currentText() == ProgramaAmbBaseDades;
    frameVesk_->setVisible(ambBaseDades);
    frameCarpeta_->setVisible(!ambBaseDades);
}

// A cancelled choice leaves the box as it was.
void frmConfigCompta::triaCarpeta()
{
    // A box with only spaces counts as empty, and the choice then starts from the data folder.
    const QString actual = txtCompta_[6]->text().trimmed();
    const QString triada =
        sessio_.dialegs.triaCarpeta({}, actual.isEmpty() ? sessio_.CamiDades : actual);
    if (!triada.isEmpty()) txtCompta_[6]->setText(triada);
}

ConfigCompta frmConfigCompta::entrades() const
{
    // The texts are taken as typed, without trimming. The password is left out, and grava passes
    // it on separately.
    ConfigCompta cfg;
    cfg.Programa = comboFields_[0]->currentText();
    cfg.Digits = comboFields_[1]->currentText();
    cfg.Servidor = txtCompta_[0]->text();
    cfg.BD = txtCompta_[1]->text();
    cfg.Usuari = txtCompta_[2]->text();
    cfg.Empresa = txtCompta_[5]->text();
    cfg.Cami = txtCompta_[6]->text();
    cfg.CComis = txtCompta_[7]->text();
    cfg.CIRPF = txtCompta_[8]->text();
    return cfg;
}

// The database the boxes name, with the password typed or else the one kept;
// false when it cannot be opened and the user would rather not keep them.
bool frmConfigCompta::prova(const ConfigCompta& cfg)
{
    DadesComptabilitat dades{cfg.Servidor.trimmed(), cfg.BD.trimmed(), cfg.Usuari.trimmed(),
                             txtCompta_[3]->text()};
    // An empty box stands for the password already kept; when there is none either, the try is
    // made with an empty one.
    if (dades.contrasenya.isEmpty())
        dades.contrasenya = clauer_.llegeix(ClauContrasenyaComptabilitat).value_or(QString());
    const std::unique_ptr<ConnexioComptabilitat> prova = comptabilitat_();
    const Result<> oberta = prova->obre(dades);
    // The try must leave nothing behind: what it began is undone whether it opened or not, and
    // before the question, so that no transaction waits for the user's answer.
    prova->desfa();
    if (oberta) return true;
    return sessio_.dialegs.pregunta(oberta.failure().message() +
                                        "\nNo se puede abrir la base de datos.\n¿Seguro que "
                                        "quiere guardar esta configuración?",
                                    Dialegs::No);
}

void frmConfigCompta::grava()
{
    Dialegs& d = sessio_.dialegs;
    if (!sessio_.potEscriure(Area::ConfiguracioGeneral)) return;
    // Compared before anything is tried or written; two empty boxes are equal and pass.
    if (txtCompta_[3]->text() != txtCompta_[4]->text())
        return d.error("Contraseñas de servidor distintas");
    ConfigCompta cfg = entrades();
    if (!EmpresaValida(cfg.Empresa)) return d.error(MissatgeEmpresaLlarga);
    // The try runs only for the program with a database; the others go straight to the save.
    if (cfg.Programa == ProgramaAmbBaseDades && !prova(cfg)) return;
    Notices avisos;
    const Result<> desat =
        DesaConfigCompta(sessio_.connexio(), clauer_, cfg, txtCompta_[3]->text(), avisos);
    // The notices are shown before the result is looked at, so they reach the user whichever way
    // the save ended.
    d.mostra(avisos);
    if (desat) d.informa(MissatgeRegistrat);
}
