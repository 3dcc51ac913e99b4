/*
 * Ties controls to the columns of one row set, in both directions. A user's edit marks its link as
 * changed and is copied to the other links of the same column; escriu() then parses the marked
 * controls and sets their values in the current row. A move of the row set goes the other way,
 * reloading the controls and clearing the marks. omplint_ is raised while controls are filled from
 * here, so that the signals this causes are not taken for edits.
 */
#include "Binder.h"

#include "db/Controls.h"
#include "db/Dialecte.h"
#include "db/Esquema.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "platform/Regional.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace {

// The value a typed text stands for in a field of the class; nullopt when it
// stands for none.
std::optional<QVariant> valueOf(const QString& text, TipusCamp tipus, bool notNull)
{
    const QString t = text.trimmed();
    // Text keeps its outer spaces. An empty one becomes null, or stays an empty string where the
    // column refuses null.
    if (esText(tipus)) return text.isEmpty() && !notNull ? QVariant() : QVariant(text);
    if (tipus == TipusCamp::Data || tipus == TipusCamp::DataHora) {
        // A date box holding only its separators, such as "  /  /    ", is empty once the slashes
        // are removed and counts as null, not as a wrong date.
        if (QString(t).remove('/').trimmed().isEmpty()) return QVariant();
        const QDate d = LlegeixData(t);
        if (d.isValid()) return QVariant(d);
        const QDateTime dt = LlegeixDataHora(t);
        return dt.isValid() ? std::optional<QVariant>(dt) : std::nullopt;
    }
    if (t.isEmpty()) return QVariant();
    return NumeroDeText(t, tipus);
}

// A value as its control shows it: a number through the control's format.
QString text(const QVariant& v, TipusCamp tipus, const QString& format)
{
    if (format.isEmpty() || v.isNull() || !esNumero(tipus)) return TextValor(v, tipus);
    // An amount is formatted from its Import; only other numbers, or an amount deValor() cannot
    // read, pass through a double.
    if (const std::optional<Import> i = Import::deValor(v); tipus == TipusCamp::Import && i)
        return i->formata(format);
    return FormataNumero(v.toDouble(), format);
}

} // namespace

bool Binder::Lligam::te(const QWidget* w) const
{
    return control == w || std::any_of(opcions.begin(), opcions.end(),
                                       [w](const QAbstractButton* b) { return b == w; });
}

Binder::Binder(RowSet& rs, QObject* parent)
    : QObject(parent)
    , rs_(rs)
{
    // The reload clears the marks, so edits not yet written by escriu() are dropped on a move.
    // While segueix_ is false the controls keep their content.
    connect(&rs_, &RowSet::mogut, this, [this](RowSet::Motiu) {
        if (segueix_) mostra();
    });
}

void Binder::lliga(QWidget* control, const QString& camp, const QString& format)
{
    Lligam l;
    l.control = control;
    l.camp = camp;
    l.format = format;
    lligams_.append(l);
    connecta(lligams_.last());
}

void Binder::lligaCheck(QAbstractButton* control, const QString& camp, int cert)
{
    Lligam l;
    l.control = control;
    l.camp = camp;
    // A checked button writes cert and an unchecked one 0; showing a value goes through ValorLogic
    // and does not compare it with cert.
    l.cert = cert;
    lligams_.append(l);
    connecta(lligams_.last());
}

void Binder::lligaOpcions(const QList<QAbstractButton*>& botons, const QString& camp,
                          const QVariantList& valors, int perDefecte)
{
    Lligam l;
    // The first button stands for the whole group in editat() and control(). For an empty list
    // value(0) is null, and such a link is skipped when showing and writing.
    l.control = botons.value(0);
    l.camp = camp;
    l.opcions = botons;
    l.valors = valors;
    l.perDefecte = perDefecte;
    lligams_.append(l);
    for (QAbstractButton* b : botons)
        connect(b, &QAbstractButton::clicked, this, [this, b] { marca(b); });
}

// The lambdas capture the widget and not the link, because a later append may move the elements of
// lligams_. textEdited and clicked stay silent when code sets a text or a check, whereas
// textChanged and the combo signals do not and rely on omplint_.
void Binder::connecta(Lligam& l)
{
    QWidget* w = l.control;
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        connect(le, &QLineEdit::textEdited, this, [this, w] { marca(w); });
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        connect(pt, &QPlainTextEdit::textChanged, this, [this, w] { marca(w); });
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        connect(te, &QTextEdit::textChanged, this, [this, w] { marca(w); });
    } else if (auto* cb = qobject_cast<QAbstractButton*>(w)) {
        connect(cb, &QAbstractButton::clicked, this, [this, w] { marca(w); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this, w] { marca(w); });
        connect(combo, &QComboBox::editTextChanged, this, [this, w] { marca(w); });
    }
}

void Binder::marca(QWidget* w)
{
    if (omplint_) return;
    for (Lligam& l : lligams_) {
        if (l.te(w)) {
            l.canviat = true;
            segueixBessons(l);
            emit editat(l.control);
        }
    }
}

void Binder::segueixBessons(const Lligam& editat)
{
    const auto text = [](const QWidget* w) -> std::optional<QString> {
        if (auto* le = qobject_cast<const QLineEdit*>(w)) return le->text();
        if (auto* pt = qobject_cast<const QPlainTextEdit*>(w)) return pt->toPlainText();
        return std::nullopt;
    };
    const std::optional<QString> nou = text(editat.control);
    omplint_ = true;
    for (Lligam& l : lligams_) {
        if (&l == &editat || l.camp.compare(editat.camp, Qt::CaseInsensitive) != 0) continue;
        // The twin loses its mark so that the last edited control supplies the value; with both
        // marked, escriu() would write both and the later link in the list would win.
        l.canviat = false;
        if (auto* cb = qobject_cast<QAbstractButton*>(l.control.data()); cb && l.opcions.isEmpty())
            if (auto* origen = qobject_cast<const QAbstractButton*>(editat.control.data()))
                cb->setChecked(origen->isChecked());
        if (!nou) continue;
        if (auto* le = qobject_cast<QLineEdit*>(l.control.data()))
            le->setText(*nou);
        else if (auto* pt = qobject_cast<QPlainTextEdit*>(l.control.data()))
            pt->setPlainText(*nou);
    }
    omplint_ = false;
}

void Binder::mostra()
{
    omplint_ = true;
    for (Lligam& l : lligams_)
        mostraUn(l);
    omplint_ = false;
}

void Binder::mostraUn(Lligam& l)
{
    // Cleared before the early return, so a link whose column the row set lacks does not stay
    // marked.
    l.canviat = false;
    const int i = rs_.indexCamp(l.camp);
    if (!l.control || i < 0) return;
    const QVariant v = rs_.valor(i);
    const TipusCamp tipus = rs_.camp(i).tipus;
    QWidget* w = l.control;
    if (!l.opcions.isEmpty()) {
        // Values are compared as text: with valors {1, 2}, a field holding 2 or "2" picks k = 1. A
        // null or unlisted value keeps perDefecte.
        int tria = l.perDefecte;
        for (int k = 0; k < l.opcions.size(); ++k)
            if (!v.isNull() && l.valors.value(k).toString() == v.toString()) tria = k;
        for (int k = 0; k < l.opcions.size(); ++k)
            l.opcions[k]->setChecked(k == tria);
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setText(text(v, tipus, l.format));
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        pt->setPlainText(v.toString());
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        te->setPlainText(v.toString());
    } else if (auto* cb = qobject_cast<QAbstractButton*>(w)) {
        cb->setChecked(ValorLogic(v));
    } else if (auto* dc = qobject_cast<DataCombo*>(w)) {
        dc->setValor(v);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Item data is tried first, then free text if the combo is editable, then an item's text;
        // with no match findText gives -1, which clears the selection.
        const int found = combo->findData(v);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(v.toString());
        else
            combo->setCurrentIndex(combo->findText(v.toString()));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text(v, tipus, l.format));
    }
}

Result<> Binder::escriu()
{
    // The first refused link stops the loop and its column is returned. The marks are cleared only
    // once all have passed, so a retry also rewrites the values already set.
    for (Lligam& l : lligams_)
        if (l.canviat && !escriuUn(l)) return Failure(l.camp);
    for (Lligam& l : lligams_)
        l.canviat = false;
    return {};
}

bool Binder::escriuUn(Lligam& l)
{
    const int i = rs_.indexCamp(l.camp);
    // A link with no control or no column in the row set counts as written and does not block the
    // rest.
    if (!l.control || i < 0) return true;
    const CampInfo& info = rs_.camp(i);
    const Taula* t = Esquema::programa().taula(info.taula);
    // A column the program's schema does not know is treated as one that accepts null.
    const Columna* col = t ? t->columna(info.nom) : nullptr;
    const bool notNull = col && col->notNull;
    QWidget* w = l.control;
    std::optional<QVariant> v;
    if (!l.opcions.isEmpty()) {
        // Null is written when no button of the group is checked.
        v = QVariant();
        for (int k = 0; k < l.opcions.size(); ++k)
            if (l.opcions[k]->isChecked()) v = l.valors.value(k);
    } else if (auto* cd = qobject_cast<CampData*>(w)) {
        v = cd->buit() ? std::optional<QVariant>(QVariant())
                       : valueOf(cd->text(), info.tipus, notNull);
    } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        v = valueOf(le->text(), info.tipus, notNull);
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        v = valueOf(pt->toPlainText(), info.tipus, notNull);
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        v = valueOf(te->toPlainText(), info.tipus, notNull);
    } else if (auto* cb = qobject_cast<QAbstractButton*>(w)) {
        v = QVariant(cb->isChecked() ? l.cert : 0);
    } else if (auto* dc = qobject_cast<DataCombo*>(w)) {
        v = dc->valor();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QVariant data = combo->currentData();
        v = data.isValid() ? data : valueOf(combo->currentText(), info.tipus, notNull);
    } else {
        return true; // labels only show
    }
    // A row set without a current row refuses the value: the control is named
    // as for a wrong value.
    return v && rs_.setValor(i, *v);
}

void Binder::DescartaCanvis()
{
    // Only the marks go; the controls keep the typed content until mostra() reloads them.
    for (Lligam& l : lligams_)
        l.canviat = false;
}

bool Binder::canviat(const QWidget* control) const
{
    for (const Lligam& l : lligams_)
        if (l.te(control)) return l.canviat;
    return false;
}

bool Binder::hiHaCanvis() const
{
    return std::any_of(lligams_.begin(), lligams_.end(), [](const Lligam& l) { return l.canviat; });
}

void Binder::marcaCanviat(QWidget* control, bool canviat)
{
    // Only the link's main control matches here, so a group is marked through its first button.
    // Twins are left alone and editat() is not emitted.
    for (Lligam& l : lligams_)
        if (l.control == control) l.canviat = canviat;
}

QString Binder::camp(const QWidget* control) const
{
    for (const Lligam& l : lligams_)
        if (l.te(control)) return l.camp;
    return {};
}

QWidget* Binder::control(const QString& camp) const
{
    // With several links on one column, the first one made is returned.
    for (const Lligam& l : lligams_)
        if (l.camp.compare(camp, Qt::CaseInsensitive) == 0) return l.control;
    return nullptr;
}
