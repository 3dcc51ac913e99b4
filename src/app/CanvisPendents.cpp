/*
 * Detects unsaved typing by comparing two snapshots of a window's input controls, and asks what to
 * do with it. EstatControls keeps the snapshot taken by recorda, which must be called again after
 * each load or save; canviat takes a fresh one and compares.
 */
#include "CanvisPendents.h"

#include "platform/Dialegs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

QVariant valorDe(const QWidget* w)
{
    // A combo box's or spin box's own line edit is read through its owner.
    if (qobject_cast<const QComboBox*>(w->parent()) ||
        qobject_cast<const QAbstractSpinBox*>(w->parent()))
        return {};
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    // A plain push button holds no input; the invalid value keeps it out of the snapshot.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? QVariant(b->isChecked()) : QVariant();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    return {};
}

} // namespace

QHash<const QObject*, QVariant> EstatControls::llegeix(const QWidget* finestra,
                                                       bool (*compta)(const QWidget*))
{
    QHash<const QObject*, QVariant> valors;
    for (const QWidget* w : finestra->findChildren<QWidget*>())
        if (QVariant v = valorDe(w); v.isValid() && (!compta || compta(w)))
            valors.insert(w, std::move(v));
    return valors;
}

void EstatControls::recorda(const QWidget* finestra, bool (*compta)(const QWidget*))
{
    valors_ = llegeix(finestra, compta);
}

bool EstatControls::canviat(const QWidget* finestra) const
{
    // No filter is needed here, since only the controls already recorded are compared.
    const QHash<const QObject*, QVariant> ara = llegeix(finestra, nullptr);
    // A field recorded as "10" and now "12" counts as changed; typed back to "10" it does not.
    // Recorded pointers serve only as keys and are never followed: a control gone since reads as
    // an invalid value and counts as a change, while one added since is ignored.
    return std::any_of(valors_.keyBegin(), valors_.keyEnd(),
                       [&](const QObject* w) { return ara.value(w) != valors_.value(w); });
}

bool TancaAmbCanvis(Dialegs& dialegs, const std::function<bool()>& grava,
                    const std::function<void()>& descarta)
{
    const auto resposta =
        dialegs.missatge(QStringLiteral("¿Desea grabar los cambios?"), Dialegs::Icona::Pregunta,
                         Dialegs::Si | Dialegs::No | Dialegs::Cancellar, Dialegs::Si);
    if (resposta == Dialegs::Si) return grava();
    // Any answer other than Yes or No keeps the window open.
    if (resposta != Dialegs::No) return false;
    if (descarta) descarta();
    return true;
}
