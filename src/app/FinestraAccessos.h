#pragma once

#include "app/FinestraManteniment.h"

#include <QHash>

class Binder;

// What the users and profiles windows share beyond the maintenance base: the
// search looks in the field of the text box focused last, and the list shows
// the window's rows by their key.
class FinestraAccessos : public FinestraManteniment {
    Q_OBJECT
public:
    FinestraAccessos(Sessio& sessio, Area area, QString nomLlista, QString campClau,
                     QWidget* parent = nullptr);

    // The field the search looks in; empty after focusing an unbound box.
    QString NomCampActual;

protected:
    // Opens the window's rows, telling a failure; the controls are bound to them
    // through the binder returned.
    Binder* obreDades(const QString& sql);
    // Browse mode on the first row, the focus and the search on `primer`, the
    // window centred.
    void comenca(QWidget* primer);
    // Names the field of a text box for the search; a box not named leaves the
    // search without a field when it gets the focus.
    void campDeCerca(QObject* caixa, const QString& camp) { camps_.insert(caixa, camp); }
    // The text box of the code, with its label in larger bold type.
    static void destaca(QWidget* w);

    void onCercar() override;
    void onLlista() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString nomLlista_;
    QString campClau_;
    QHash<QObject*, QString> camps_;
};
