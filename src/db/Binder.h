#pragma once

#include "platform/Result.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QAbstractButton;
class QWidget;
class RowSet;

// Ties named widgets to the fields of a RowSet, as bound controls were tied to
// a data control: a move shows the current row in them, and what the user
// changed (each control keeps its own changed mark) is written back into the
// row before it is saved. Text boxes, masked date boxes, memo boxes, check
// boxes, option groups, combos and data combos, and labels that show values.
class Binder : public QObject {
    Q_OBJECT
public:
    explicit Binder(RowSet& rs, QObject* parent = nullptr);

    // A number shows through its format ("#,##0.00 €", "#0.0000"; see
    // FormataNumero) and is read back from it; empty: as the field's class shows.
    void lliga(QWidget* control, const QString& camp, const QString& format = {});
    // A check box writes `cert` when ticked and 0 when not.
    void lligaCheck(QAbstractButton* control, const QString& camp, int cert = -1);
    // Option buttons that each stand for one stored value of the field.
    // A value that is none of them (Null included) chooses the button
    // `perDefecte`; with -1 it chooses none.
    void lligaOpcions(const QList<QAbstractButton*>& botons, const QString& camp,
                      const QVariantList& valors, int perDefecte = -1);

    // Shows the current row and clears every changed mark.
    void mostra();
    // Writes the changed controls into the row set's current row. A control
    // whose text is not a value of its field, or whose value the row set
    // refused, stops it there: the failure's text is that field's name, for
    // the window to tell "Valor incorrecto" with the focus on its control.
    Result<> escriu();
    // Clears the changed marks so nothing pending is written.
    void DescartaCanvis();
    bool canviat(const QWidget* control) const;
    bool hiHaCanvis() const;
    void marcaCanviat(QWidget* control, bool canviat = true);

    // Moves of the row set refresh the controls unless suspended.
    void setSegueixMoviments(bool segueix) { segueix_ = segueix; }
    // A field bound to several controls (one per page that shows it) shows
    // in all of them; the one the user changed is written, and the others
    // follow its text, so that none writes a stale value over it.
    QWidget* control(const QString& camp) const;
    // The field a control is bound to; empty for none.
    QString camp(const QWidget* control) const;
    RowSet& rowSet() const { return rs_; }

signals:
    void editat(QWidget* control);

private:
    struct Lligam {
        QPointer<QWidget> control;
        QString camp;
        QString format;
        int cert = -1;
        QList<QAbstractButton*> opcions;
        QVariantList valors;
        int perDefecte = -1;
        bool canviat = false;
        bool te(const QWidget* w) const;
    };

    void connecta(Lligam& l);
    void mostraUn(Lligam& l);
    // False when the field refused the control's value.
    bool escriuUn(Lligam& l);
    void marca(QWidget* w);
    void segueixBessons(const Lligam& editat);

    RowSet& rs_;
    QList<Lligam> lligams_;
    bool omplint_ = false;
    bool segueix_ = true;
};
