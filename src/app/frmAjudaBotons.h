#pragma once

#include <QDialog>

// "Explicación de los botones": what each button of the maintenance windows'
// toolbar does, beside its picture.
class frmAjudaBotons : public QDialog {
    Q_OBJECT
public:
    explicit frmAjudaBotons(QWidget* parent = nullptr);
};
