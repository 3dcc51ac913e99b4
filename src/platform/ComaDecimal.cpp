/*
 * Replaces the keypad's decimal key with a typed comma, for an event the caller already holds or
 * through a filter installed on one box.
 */
#include "ComaDecimal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class FiltreComaDecimal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return ComaDelTeclat(watched, event) || QObject::eventFilter(watched, event);
    }
};

} // namespace

bool ComaDelTeclat(QObject* control, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier tells this key from the main keyboard's period, which still types a
    // point.
    if (key->key() != Qt::Key_Period || !(key->modifiers() & Qt::KeypadModifier)) return false;
    // The new event carries Key_Comma, so passing through the same filter it does not match again.
    QKeyEvent coma(QEvent::KeyPress, Qt::Key_Comma, Qt::NoModifier, ",");
    QCoreApplication::sendEvent(control, &coma);
    return true;
}

void PosaComaDelTeclat(QLineEdit* caixa)
{
    // The box owns its filter, which is destroyed with it.
    caixa->installEventFilter(new FiltreComaDecimal(caixa));
}
