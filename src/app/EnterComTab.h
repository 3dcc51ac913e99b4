#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Enter typed in a control of a window moves the focus on as Tab does; the key
// itself is dropped. On a push or tool button it presses the button. In a
// memo, where Tab would be typed as text, Ctrl+Enter breaks a line instead.
class EnterComTab : public QObject {
public:
    // Watches every control the window holds now, but `excepte` and what it
    // holds: a grid that takes Enter as its own key.
    static void aplica(QWidget* finestra, const QWidget* excepte = nullptr);
    // The same rule for a window that filters its controls' keys itself: true
    // when the event was Enter and has been dealt with.
    static bool tracta(QWidget* finestra, QObject* control, QEvent* event);
    // The other keys of a data-entry window: a text box selects its whole
    // text when it gets the focus, and the keypad's decimal key types the
    // decimal comma. True when the event has been dealt with.
    static bool convencions(QObject* control, QEvent* event);
    // The first of them alone, for a window that leaves its keys as they
    // are; the event goes on to the control.
    static void seleccionaText(QObject* control, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterComTab(QWidget* finestra);
    QWidget* finestra_;
};
