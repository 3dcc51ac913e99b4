#pragma once

#include <QObject>

class QWidget;

// Enter typed in any control of a window moves the focus on as Tab does; the
// key itself is dropped.
class EnterComTab : public QObject {
public:
    // Watches every control the window holds now.
    static void aplica(QWidget* finestra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterComTab(QWidget* finestra);
};
