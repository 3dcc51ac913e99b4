/*
 * Replaces real dialogs in tests: each call is recorded in the public lists, then any question
 * with a choice is answered from the front of a queue the test filled beforehand. Messages, input
 * boxes and choosers have separate queues, so the order of answers matters only within one kind. A
 * question that finds its queue empty fails the test but still returns a fallback, so the calling
 * code runs on.
 */
#include "ScriptedDialegs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTest>

namespace {

// The control that had the focus while a message box shows: it is told it
// lost the focus to another window, and given it back when the box goes.
class FocusPres {
public:
    explicit FocusPres(bool pren)
        : control_(pren ? QApplication::focusWidget() : nullptr)
    {
        envia(QEvent::FocusOut);
    }
    ~FocusPres() { envia(QEvent::FocusIn); }

private:
    void envia(QEvent::Type tipus)
    {
        if (!control_) return;
        QFocusEvent e(tipus, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(control_, &e);
    }
    // Becomes null if the control is destroyed while the message shows, so the destructor then
    // sends nothing.
    QPointer<QWidget> control_;
};

void failNoAnswer(const QString& what)
{
    // By default qFail records the failure and returns, so each caller must still supply a value.
    QTest::qFail(qPrintable("Unexpected dialog with no scripted answer: " + what), __FILE__,
                 __LINE__);
}

} // namespace

Dialegs::Boto ScriptedDialegs::missatge(const QString& text, Icona icona, Botons botons,
                                        Boto perDefecte, const QString& titol)
{
    missatges.append({text, icona, botons, perDefecte, titol, {}});
    // Lives until the function returns: the focus is back before the caller acts on the answer.
    const FocusPres focus(prenFocus);
    const bool singleButton = botons == Acceptar || botons == Cap;
    // Leaves the queue untouched, so a test queues nothing for plain notices.
    if (singleButton) return Acceptar;
    if (respostes.isEmpty()) {
        failNoAnswer(text);
        // With no default button given, the fallback is No.
        return perDefecte != Cap ? perDefecte : No;
    }
    return respostes.dequeue();
}

void ScriptedDialegs::informaAmbDetall(const QString& text, const QString& detall)
{
    missatges.append({text, Icona::Informacio, Acceptar, Cap, {}, detall});
}

std::optional<QString> ScriptedDialegs::entrada(const QString& text, const QString& titol,
                                                const QString& perDefecte)
{
    missatges.append({text, Icona::Cap, Acceptar | Cancellar, Cap, titol, {}});
    proposades << perDefecte;
    if (entrades.isEmpty()) {
        failNoAnswer(text);
        return std::nullopt;
    }
    return entrades.dequeue();
}

QString ScriptedDialegs::chooser(const QString& titol)
{
    preguntesFitxer.append(titol);
    if (fitxers.isEmpty()) {
        failNoAnswer(titol);
        return {};
    }
    return fitxers.dequeue();
}

QString ScriptedDialegs::obreFitxer(const QString& titol, const QString& carpeta, const QString&)
{
    inicisFitxer.append(carpeta);
    return chooser(titol);
}

QString ScriptedDialegs::triaDesti(const QString& titol, const QString& cami, const QString&)
{
    propostesDesti.append(cami);
    return chooser(titol);
}

QString ScriptedDialegs::triaCarpeta(const QString& titol, const QString&)
{
    return chooser(titol);
}

QStringList ScriptedDialegs::texts() const
{
    QStringList out;
    for (const auto& m : missatges)
        out << m.text;
    return out;
}
