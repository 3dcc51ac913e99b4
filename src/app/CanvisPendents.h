#pragma once

#include <QHash>
#include <QVariant>

#include <functional>

class Dialegs;
class QObject;
class QWidget;

// What the input controls of a window held when it was last loaded or saved,
// to tell whether the user has typed something not saved yet.
class EstatControls {
public:
    // Every input control, or only those `compta` takes.
    void recorda(const QWidget* finestra, bool (*compta)(const QWidget*) = nullptr);
    // Whether any control recorded holds something else now.
    bool canviat(const QWidget* finestra) const;

private:
    static QHash<const QObject*, QVariant> llegeix(const QWidget* finestra,
                                                   bool (*compta)(const QWidget*));

    QHash<const QObject*, QVariant> valors_;
};

// Asks "¿Desea grabar los cambios?" before an edit is left some other way
// than by its own buttons. Yes runs `grava` and the window may close when it
// succeeded; No runs `descarta` and the window may close; Cancel keeps it
// open with the edit.
bool TancaAmbCanvis(Dialegs& dialegs, const std::function<bool()>& grava,
                    const std::function<void()>& descarta = {});
