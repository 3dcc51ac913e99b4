/*
 * Edits the base folder for documents, its subfolders and the option to add the year, and saves
 * them together. The constructor lays out the boxes and fills them through carrega from the
 * session's configuration. Saving goes from the boxes to a copy of that configuration, then
 * through GravaCarpetesDocuments, and back to the boxes through carrega. The table Subcarpetes
 * drives the subfolder rows throughout: its entry i always belongs to box i + 1, as box 0 is the
 * base folder.
 */
#include "frmConfigGeneral.h"

#include "app/CarpetesDocuments.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

QPushButton* boto(QWidget* pare, const char* nom, const QString& tip, QStyle::StandardPixmap icona)
{
    auto* b = new QPushButton(pare);
    b->setObjectName(nom);
    b->setToolTip(tip);
    b->setIcon(pare->style()->standardIcon(icona));
    b->setIconSize(QSize(28, 28));
    return b;
}

} // namespace

frmConfigGeneral::frmConfigGeneral(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmConfigGeneral");
    setWindowTitle("Configuración general");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    // The window keeps to its layout's size and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(creaMarc());
    layout->addWidget(creaBotons());
    carrega();
    adjustSize();
    CentraFormulari(this);
}

QGroupBox* frmConfigGeneral::creaMarc()
{
    auto* marc = new QGroupBox("Ubicación documentos", this);
    auto* form = new QFormLayout(marc);
    // The boxes are all created before any is placed, since the base folder's row and the loop
    // over Subcarpetes both take them from the array. With 15 boxes and the first one used for the
    // base, Subcarpetes may hold at most 14 entries.
    for (int i = 0; i < int(txtFields_.size()); ++i) {
        txtFields_[i] = new QLineEdit(marc);
        txtFields_[i]->setObjectName(QString("txtFields_%1").arg(i));
        txtFields_[i]->setMinimumWidth(320);
        txtFields_[i]->installEventFilter(this);
    }
    auto* tria = new QToolButton(marc);
    tria->setObjectName("cmbCanviaDir_0");
    tria->setText("...");
    connect(tria, &QToolButton::clicked, this, &frmConfigGeneral::triaCarpeta);
    auto* base = new QHBoxLayout;
    base->addWidget(txtFields_[0]);
    base->addWidget(tria);
    form->addRow("Carpeta base:", base);
    chkAny_ = new QCheckBox("Añadir año?", marc);
    chkAny_->setObjectName("chkFields_0");
    form->addRow(QString(), chkAny_);
    for (int i = 0; i < int(Subcarpetes.size()); ++i)
        form->addRow(QString::fromUtf8(Subcarpetes[i].titol), txtFields_[i + 1]);
    return marc;
}

QWidget* frmConfigGeneral::creaBotons()
{
    auto* fila = new QWidget(this);
    auto* layout = new QHBoxLayout(fila);
    auto* gravar = boto(fila, "Gravar", "Grabar los cambios", QStyle::SP_DialogSaveButton);
    auto* sortir = boto(fila, "Salir", "Salir", QStyle::SP_DialogCloseButton);
    gravar->setDefault(true);
    // A user without write permission can still open the window and read the folders.
    gravar->setEnabled(sessio_.potEscriure(Area::ConfiguracioGeneral));
    connect(gravar, &QPushButton::clicked, this, &frmConfigGeneral::grava);
    connect(sortir, &QPushButton::clicked, this, &QDialog::reject);
    layout->addStretch();
    layout->addWidget(gravar);
    layout->addWidget(sortir);
    return fila;
}

void frmConfigGeneral::carrega()
{
    const DadesConfiguracio& c = sessio_.config;
    txtFields_[0]->setText(c.DocBase);
    chkAny_->setChecked(c.DocAfegirAny);
    // Each entry's valor is a pointer to a member of DadesConfiguracio, so the table itself says
    // which setting a box shows; grava writes through the same pointer.
    for (int i = 0; i < int(Subcarpetes.size()); ++i)
        txtFields_[i + 1]->setText(c.*Subcarpetes[i].valor);
}

void frmConfigGeneral::triaCarpeta()
{
    const QString actual = txtFields_[0]->text().trimmed();
    // The dialog starts at the folder in the box, or at the user's home when the box is blank. An
    // empty answer changes nothing.
    const QString triada = sessio_.dialegs.triaCarpeta(
        "Carpeta base de documentos", actual.isEmpty() ? QDir::homePath() : actual);
    if (!triada.isEmpty()) txtFields_[0]->setText(NormalitzaCarpetaBase(triada));
}

void frmConfigGeneral::grava()
{
    // The permission is asked again at the moment of saving, apart from the button's state.
    if (!sessio_.potEscriure(Area::ConfiguracioGeneral)) return;
    const QString base = txtFields_[0]->text().trimmed();
    txtFields_[0]->setText(base);
    // The folder is tested in its normalised form, the same one that is stored below. A blank base
    // is refused before it is looked up.
    if (base.isEmpty() || !QFileInfo(NormalitzaCarpetaBase(base)).isDir()) {
        sessio_.dialegs.missatge("Carpeta base de documentos Inexistente.");
        return;
    }
    // Working on a copy leaves the session's configuration untouched while the new values are
    // gathered, and carries over the settings this window does not show.
    DadesConfiguracio nous = sessio_.config;
    nous.DocBase = NormalitzaCarpetaBase(base);
    nous.DocAfegirAny = chkAny_->isChecked();
    for (int i = 0; i < int(Subcarpetes.size()); ++i)
        nous.*Subcarpetes[i].valor =
            NormalitzaSubcarpeta(txtFields_[i + 1]->text(), nous.DocAfegirAny);
    Notices avisos;
    const Result<> desat = GravaCarpetesDocuments(sessio_.connexio(), sessio_.config, nous, avisos);
    // The notices are shown before the result is looked at, so they reach the user whether or not
    // the save succeeded. After a failure the boxes keep what was typed.
    sessio_.dialegs.mostra(avisos);
    if (!desat) return;
    // Filling the boxes again replaces the typed text with what the session's configuration now
    // holds.
    carrega();
    sessio_.dialegs.informa(MissatgeRegistrat);
}

bool frmConfigGeneral::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* caixa = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, caixa, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
