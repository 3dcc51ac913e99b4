#pragma once

#include <QDialog>

class QLabel;

// The stand-in of a window whose part of the program is not built yet: it
// shows the window's name and caption and the fields its opener gave it, so
// that every entry of the main window opens something.
class Placeholder : public QDialog {
    Q_OBJECT
public:
    Placeholder(const QString& nom, const QString& titol, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* camps_;
};
