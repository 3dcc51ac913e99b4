/*
 * Holds the fixed stock of controls of a code-table screen and fits them to a definition. The
 * constructor creates them all hidden; control() turns a definition row into the widget at its
 * kind and index; situa() fills, sizes and shows that widget, and amagaTots() hides the whole
 * stock again. The rows must carry indexes below Capacitat, as LectorDefinicions assigns them.
 */
#include "ControlsPantalla.h"

#include "db/Binder.h"
#include "db/Controls.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// Creates as many controls as the reader accepts for the kind, so an index it gives out has a
// widget here. The list keeps pointers; `area` owns the widgets.
template <class W> QList<W*> array(QWidget* area, const char* nom, TipusControl tipus)
{
    QList<W*> out;
    for (int i = 0; i < Capacitat(tipus); ++i) {
        auto* w = new W(area);
        w->setObjectName(NomControl(nom, i));
        w->hide();
        out << w;
    }
    return out;
}

// A length of 0 or less leaves a box unlimited.
int longitud(const CampPantalla& camp)
{
    const int n = camp.origenEnter();
    // 32767 is the limit a QLineEdit has by default.
    return n > 0 ? n : 32767;
}

// A memo keeps to its length as a text box does.
void limitaMemo(QPlainTextEdit* memo, int maxim)
{
    // setPlainText emits textChanged again; the nested call finds the text exactly at the limit
    // and stops there. It also sends the cursor to the start, hence the move to the end. The limit
    // is captured by value because `camp` may be gone when the user types.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxim] {
        const QString text = memo->toPlainText();
        if (text.size() > maxim) {
            memo->setPlainText(text.left(maxim));
            memo->moveCursor(QTextCursor::End);
        }
    });
}

// In a Qt mask 0 takes an optional digit, and the part after the semicolon is the character shown
// for a blank. Any other kind gives an empty mask, which means no mask.
QString mascara(int tipus)
{
    switch (tipus) {
    case MascaraHora:
        return "00:00;_";
    case MascaraData:
        return "00/00/0000;_";
    default:
        return {};
    }
}

} // namespace

ControlsPantalla::ControlsPantalla(QWidget* area)
    : lblEtiqueta(array<QLabel>(area, "lblEtiqueta", TipusControl::Etiqueta))
    , txtTexts(array<QLineEdit>(area, "txtTexts", TipusControl::Text))
    , chkChecks(array<QCheckBox>(area, "chkChecks", TipusControl::Check))
    , comboCombos(array<QComboBox>(area, "comboCombos", TipusControl::Llista))
    , dataCombos(array<DataCombo>(area, "dataCombos", TipusControl::DataCombo))
    , mtxtTexts(array<CampData>(area, "mtxtTexts", TipusControl::Mascara))
    , txtMemos(array<CampMemo>(area, "txtMemos", TipusControl::Memo))
    , grdDades(new QTableView(area))
{
    grdDades->setObjectName("grdDades");
    grdDades->verticalHeader()->hide();
    grdDades->hide();
    for (QPlainTextEdit* memo : txtMemos)
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// value() gives nullptr for an index outside the list instead of failing.
QWidget* ControlsPantalla::control(const CampPantalla& camp) const
{
    const int i = camp.index;
    switch (camp.tipus) {
    case TipusControl::Etiqueta:
        return lblEtiqueta.value(i);
    case TipusControl::Text:
        return txtTexts.value(i);
    case TipusControl::Check:
        return chkChecks.value(i);
    case TipusControl::Llista:
        return comboCombos.value(i);
    case TipusControl::DataCombo:
        return dataCombos.value(i);
    case TipusControl::Mascara:
        return mtxtTexts.value(i);
    case TipusControl::Memo:
        return txtMemos.value(i);
    case TipusControl::Graella:
        return grdDades;
    }
    return nullptr;
}

void ControlsPantalla::amagaTots() const
{
    // Generic because the lists hold different pointer types; each converts to QWidget*.
    auto hide = [](const auto& list) {
        for (QWidget* w : list)
            w->hide();
    };
    hide(lblEtiqueta);
    hide(txtTexts);
    hide(chkChecks);
    hide(comboCombos);
    hide(dataCombos);
    hide(mtxtTexts);
    hide(txtMemos);
    grdDades->hide();
}

Result<> ControlsPantalla::situa(const CampPantalla& camp, Binder& binder, Connexio& c,
                                 EscalaDisseny& escala) const
{
    // Used below without a null check, so the row's index must be valid. The casts hold because
    // control() picks from the array of the same kind as the switch.
    QWidget* w = control(camp);
    QRect twips = camp.posicio;
    switch (camp.tipus) {
    case TipusControl::Etiqueta:
        static_cast<QLabel*>(w)->setText(TraduccioCamp(c, camp.NomCamp));
        break;
    case TipusControl::Text:
        static_cast<QLineEdit*>(w)->setMaxLength(longitud(camp));
        binder.lliga(w, camp.NomCamp);
        break;
    case TipusControl::Check: // the size of the box alone: a label carries its text
        // 255 twips are 17 pixels at 96 dpi, with 15 twips to a pixel.
        twips.setSize({255, 255});
        binder.lligaCheck(static_cast<QCheckBox*>(w), camp.NomCamp);
        break;
    case TipusControl::Llista: {
        auto* llista = static_cast<QComboBox*>(w);
        // Without this, placing the same list again would add its items twice.
        llista->clear();
        llista->addItems(ElementsLlista(camp.Origen));
        binder.lliga(w, camp.NomCamp);
        break;
    }
    case TipusControl::DataCombo: {
        auto* combo = static_cast<DataCombo*>(w);
        // Column 0 is the stored value and column 1 the text shown. A failure leaves before the
        // binding and before show().
        if (Result<> llegida = combo->carrega(c, camp.Origen, 0, 1); !llegida) return llegida;
        if (combo->columnes() < 2)
            return Failure("la lista ha de devolver el valor y el texto que muestra");
        binder.lliga(w, camp.NomCamp);
        break;
    }
    case TipusControl::Mascara:
        // Here `Origen` holds the kind of mask: 0 for an hour, 1 for a date.
        static_cast<CampData*>(w)->setInputMask(mascara(camp.origenEnter()));
        break;
    case TipusControl::Memo:
        limitaMemo(static_cast<QPlainTextEdit*>(w), longitud(camp));
        binder.lliga(w, camp.NomCamp);
        break;
    case TipusControl::Graella:
        break;
    }
    // A list keeps the height of its own line.
    if (camp.tipus == TipusControl::Llista || camp.tipus == TipusControl::DataCombo) {
        w->resize(w->width(), w->sizeHint().height());
        // Drops any height the definition row holds, so the line height just set is the one that
        // counts.
        twips.setHeight(0);
    }
    escala.situa(w, twips);
    w->show();
    return {};
}
