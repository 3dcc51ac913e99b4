#pragma once

#include "app/Finestres.h"

#include <QDialog>

// The stand-in of a window whose part of the program is not built yet: it
// shows the window's name and caption and the fields its opener gave it, so
// that every entry of the main window opens something. It takes any field,
// and keeps each as a property of its own name, as the real window will.
class Placeholder : public QDialog {
    Q_OBJECT
public:
    Placeholder(const QString& nom, const QString& titol, const CampsFinestra& camps,
                QWidget* parent = nullptr);
};
