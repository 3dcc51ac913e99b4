/*
 * Builds a dialog from a list of field definitions and moves values between its unbound boxes and
 * a row set. The constructor creates the boxes; each opening calls the subclass's carrega, which
 * can fill them with buida, copia and copiaMarca. The save button calls the subclass's onGravar,
 * and desa gathers the boxes through valors for DetallsCompanyia. Definitions, boxes and lines are
 * parallel lists, so one index serves all three. TipusTreball decides whether saving is enabled
 * and whether desa adds or rewrites.
 */
#include "CompanyiaEditor.h"

#include "app/ControlsEditor.h"
#include "app/EnterComTab.h"
#include "foundation/SessioDialegs.h"
#include "masters/MestresFinestra.h"
#include "platform/Dialegs.h"

#include "db/Dialecte.h"
#include "db/RowSet.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "masters/CompanyiaFitxa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>

EditorCompanyia::EditorCompanyia(Sessio& s, RowSet& cies, RowSet& files, const Definicio& def,
                                 QWidget* parent)
    : QDialog(parent)
    , sessio_(s)
    , cies_(cies)
    , files_(files)
    , def_(def)
{
    construeix(def);
}

void EditorCompanyia::construeix(const Definicio& def)
{
    auto* graella = new QGridLayout;
    lblNumero_ = new QLabel(this);
    lblNumero_->setObjectName(QString("lbl") + def.campNumero);
    graella->addWidget(new QLabel(def.titolNumero, this), 0, 0);
    graella->addWidget(lblNumero_, 0, 1);
    for (const CampEditor& camp : def.camps) {
        QWidget* caixa = CaixaCamp(this, int(caixes_.size()), camp.longitud);
        if (camp.titol || linies_.isEmpty()) {
            auto* linia = new QHBoxLayout;
            const int fila = graella->rowCount();
            graella->addWidget(new QLabel(camp.titol, this), fila, 0);
            graella->addLayout(linia, fila, 1);
            linies_ << linia;
        } else {
            linies_ << linies_.last();
        }
        linies_.last()->addWidget(caixa);
        caixes_ << caixa;
    }
    chkMarca_ = new QCheckBox(this);
    chkMarca_->setObjectName(QString("chk") + def.campMarca);
    const int fila = graella->rowCount();
    graella->addWidget(new QLabel(def.titolMarca, this), fila, 0);
    graella->addWidget(chkMarca_, fila, 1, Qt::AlignLeft);

    // Enter presses no button: the boxes keep the platform's own keys.
    cmbGravar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), {}, this);
    cmbGravar_->setObjectName("cmbGravar");
    cmbGravar_->setToolTip("Grabar  Registro");
    cmbGravar_->setAutoDefault(false);
    auto* cmbSortir =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), {}, this);
    cmbSortir->setObjectName("cmbSortir");
    cmbSortir->setToolTip("Salir de  la pantalla");
    cmbSortir->setAutoDefault(false);
    connect(cmbGravar_, &QPushButton::clicked, this, [this] { onGravar(); });
    connect(cmbSortir, &QPushButton::clicked, this, &QDialog::reject);
    auto* botons = new QHBoxLayout;
    botons->addWidget(cmbGravar_);
    botons->addStretch();
    botons->addWidget(cmbSortir);
    graella->addLayout(botons, fila + 1, 0, 1, 2);
    setLayout(graella);
}

void EditorCompanyia::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, as when a minimised window is restored;
    // reloading then would overwrite what the user has typed.
    if (!event->spontaneous()) {
        AparellaCercadorsAlCostat(this);
        CentraFormulari(this);
        carrega();
        // Set at each opening, because the same dialog may come back in another mode.
        cmbGravar_->setEnabled(TipusTreball != ModeConsulta);
    }
    QDialog::showEvent(event);
}

void EditorCompanyia::buida()
{
    lblNumero_->clear();
    for (const CampEditor& camp : def_.camps)
        setText(camp.columna, {});
    chkMarca_->setChecked(false);
}

void EditorCompanyia::copia(const RowSet& fila)
{
    lblNumero_->setText(fila.valor(def_.campNumero).toString());
    // A Null column leaves its box as it was, so call buida first when the earlier text must not
    // remain.
    for (const CampEditor& camp : def_.camps)
        if (const QVariant v = fila.valor(camp.columna); !v.isNull())
            setText(camp.columna, v.toString());
}

void EditorCompanyia::copiaMarca(const RowSet& fila)
{
    const QVariant v = fila.valor(def_.campMarca);
    chkMarca_->setChecked(ValorLogic(v));
}

void EditorCompanyia::seleccionaEnEntrar()
{
    // Memos are passed over. Calling this again adds no second filter, as Qt only moves one
    // already installed.
    for (QWidget* caixa : caixes_)
        if (qobject_cast<QLineEdit*>(caixa)) caixa->installEventFilter(this);
}

// Every box of the editors is a text (an address, an IBAN, a SWIFT code):
// the keypad's decimal key types its point as it stands.
bool EditorCompanyia::eventFilter(QObject* watched, QEvent* event)
{
    EnterComTab::seleccionaText(watched, event);
    return QDialog::eventFilter(watched, event);
}

bool EditorCompanyia::teFilaActual() const
{
    return files_.recordCount() > 0 && files_.teFila();
}

ValorsFila EditorCompanyia::valors() const
{
    ValorsFila out;
    for (const CampEditor& camp : def_.camps) {
        // An unknown column gives a null string here, and Qt binds null strings as NULL.
        const QString t = text(camp.columna);
        out.append({camp.columna, t.isNull() ? QStringLiteral("") : t}); // empty, never Null
    }
    out.append({def_.campMarca, chkMarca_->isChecked() ? 1 : 0});
    return out;
}

QString EditorCompanyia::text(const QString& columna) const
{
    for (int i = 0; i < def_.camps.size(); ++i) {
        if (columna != QLatin1String(def_.camps[i].columna)) continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(caixes_[i])) return memo->toPlainText();
        // The cast relies on CaixaCamp making either a QPlainTextEdit or a QLineEdit; another kind
        // of box needs its own branch here and in setText.
        return static_cast<QLineEdit*>(caixes_[i])->text();
    }
    return {};
}

void EditorCompanyia::setText(const QString& columna, const QString& text)
{
    for (int i = 0; i < def_.camps.size(); ++i) {
        if (columna != QLatin1String(def_.camps[i].columna)) continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(caixes_[i]))
            memo->setPlainText(text);
        else
            static_cast<QLineEdit*>(caixes_[i])->setText(text);
    }
}

QHBoxLayout* EditorCompanyia::linia(const QString& columna) const
{
    for (int i = 0; i < def_.camps.size(); ++i)
        if (columna == QLatin1String(def_.camps[i].columna)) return linies_[i];
    // Callers must allow for null when the column is not in the definition.
    return nullptr;
}

bool EditorCompanyia::potEscriure(Area area)
{
    return ComprovaEscriure(sessio_, area);
}

bool EditorCompanyia::desa(DetallsCompanyia& detalls, const QString& desmarca)
{
    const QString codi = CodiActual(cies_);
    if (codi.isEmpty()) return false;
    const Result<int> numero = detalls.desa(TipusTreball == ModeAfegir, codi, valors(), desmarca);
    if (!numero) {
        // The boxes and the mode stay as they are, so a failed add can be tried again as an add.
        sessio_.dialegs.missatge(numero.failure().message(), Dialegs::Icona::Error);
        return false;
    }
    lblNumero_->setText(QString::number(*numero));
    // From here another save rewrites the row just added, which detalls.desa left current, instead
    // of adding a second.
    TipusTreball = ModeModificar;
    return true;
}
