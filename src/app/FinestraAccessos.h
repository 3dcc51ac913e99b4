#pragma once

#include "app/FinestraManteniment.h"

#include <initializer_list>

class Binder;
class QLineEdit;

// What the users and profiles windows share beyond the maintenance base: the
// search looks in the field of the text box focused last, and the list shows
// the window's rows by their key.
class FinestraAccessos : public FinestraManteniment {
    Q_OBJECT
public:
    FinestraAccessos(Sessio& sessio, Area area, QString nomLlista, QString campClau,
                     QWidget* parent = nullptr);

    // The field the search looks in: that of the text box focused last, empty
    // after focusing a box bound to no field.
    QString NomCampActual;

protected:
    // The window's parts one under the other, the toolbar last, at a fixed size.
    void disposa(std::initializer_list<QWidget*> parts);
    // Opens the window's rows, telling a failure; the controls are bound to them
    // through the binder returned.
    Binder& obreDades(const QString& sql);
    // Browse mode on the first row, the focus and the search on the box bound
    // to `camp`, the window centred.
    void comenca(const QString& camp);
    // The code as the check left it (upper case, no blanks around), shown and
    // saved from the code box.
    void mostraCodi(QLineEdit* caixa, const QString& codi);
    // The text box of the code, with its label in larger bold type.
    static void destaca(QWidget* w);

    void onCercar() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
