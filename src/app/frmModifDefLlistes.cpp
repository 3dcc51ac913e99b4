/*
 * Edits the statement behind one list. The constructor builds the controls and loads the possible
 * names, showEvent then fills them according to Afegint and Llista, and desa writes through
 * DefinicionsLlistes. A successful save turns adding into changing, so the window can stay open
 * for further saves. Database failures go to the session's dialogs and do not close the window.
 */
#include "frmModifDefLlistes.h"

#include "app/DefinicionsLlistes.h"
#include "app/frmLlistes.h"
#include "db/Controls.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "foundation/SessioDialegs.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

frmModifDefLlistes::frmModifDefLlistes(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmModifDefLlistes");
    setWindowTitle("Modificar selección de listas");
    comboTaules_ = new QComboBox(this);
    comboTaules_->setObjectName("comboTaules");
    txtSQL_ = new CampMemo(this);
    txtSQL_->setObjectName("txtSQL");
    txtSQL_->installEventFilter(this);
    auto* label1 = new QLabel("Lista", this);
    label1->setObjectName("Label1");
    auto* label2 = new QLabel("Instrucción", this);
    label2->setObjectName("Label2");

    auto* form = new QFormLayout;
    form->addRow(label1, comboTaules_);
    form->addRow(label2, txtSQL_);
    // MuntaEditorLlistes returns the button that saves, and also has to create the "Cancelar"
    // button that the next line looks up.
    connect(MuntaEditorLlistes(this, form), &QPushButton::clicked, this, &frmModifDefLlistes::desa);
    findChild<QPushButton*>("Cancelar")->setDefault(true);
    txtSQL_->setMinimumSize(480, 160);

    if (const Result<QStringList> llistes = DefinicionsLlistes(sessio_.connexio()).llistesPossibles())
        comboTaules_->addItems(*llistes);
    else
        sessio_.dialegs.mostra(llistes.failure());
    comboTaules_->model()->sort(0);
    AplicaPermisEdicio(this, QString(sessio_.permis(Area::Llistes)));
}

void frmModifDefLlistes::showEvent(QShowEvent* event)
{
    if (Afegint) {
        comboTaules_->setCurrentIndex(-1);
        comboTaules_->setEnabled(sessio_.potEscriure(Area::Llistes));
        txtSQL_->clear();
    } else {
        // A name that is not in the combo leaves it blank; desa still works, as it takes the name
        // from Llista when changing.
        comboTaules_->setCurrentIndex(comboTaules_->findText(Llista));
        comboTaules_->setEnabled(false);
        const Result<std::optional<QString>> sql =
            DefinicionsLlistes(sessio_.connexio()).sentencia(Llista);
        if (!sql) sessio_.dialegs.mostra(sql.failure());
        // A failed read and a list with no stored statement both show an empty box.
        txtSQL_->setPlainText(sql ? sql->value_or(QString()) : QString());
    }
    CentraFormulari(this);
    QDialog::showEvent(event);
}

bool frmModifDefLlistes::eventFilter(QObject* watched, QEvent* event)
{
    // Selecting waits for the event loop, because the mouse press that gave the focus is handled
    // afterwards and would clear the selection.
    if (watched == txtSQL_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSQL_, &QPlainTextEdit::selectAll);
    if (watched == txtSQL_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter is the default button's, as everywhere; Ctrl+Enter breaks a line.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            txtSQL_->insertPlainText("\n");
            return true;
        }
        // Left to the editor, the key would insert a line break. Here it leaves without saving, as
        // the default button "Cancelar" does.
        if (enter) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmModifDefLlistes::desa()
{
    if (!ComprovaEscriure(sessio_, Area::Llistes)) return;
    const QString llista = Afegint ? comboTaules_->currentText() : Llista;
    const Result<> desada = DefinicionsLlistes(sessio_.connexio())
                                .desaDefinicio(llista, txtSQL_->toPlainText(), Afegint);
    if (!desada) return sessio_.dialegs.mostra(desada.failure());
    // From here on a second save changes the definition just added instead of adding it again.
    Afegint = false;
    Llista = llista;
    comboTaules_->setEnabled(false);
}
