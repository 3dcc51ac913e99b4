#pragma once

#include "platform/Dialegs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <variant>

// Records every message and answers questions from a queue. A question that
// finds no answer queued fails the running test.
class ScriptedDialegs : public Dialegs {
public:
    struct Missatge {
        QString text;
        Icona icona;
        Botons botons;
        Boto perDefecte;
        QString titol;
        QString detall; // the smaller text under the message, when it has one
    };

    QList<Missatge> missatges;
    QQueue<Boto> respostes; // for messages with more than one button
    QQueue<std::optional<QString>> entrades;
    QStringList proposades;      // the default answers the input boxes offered
    QQueue<QString> fitxers;     // answers of the file and folder choosers; "" cancels
    QStringList preguntesFitxer; // captions of the choosers shown
    QStringList inicisFitxer;    // where the open choosers started (a folder or a file)
    QStringList propostesDesti;  // the names the save choosers proposed
    // Each message takes the focus from the control that holds it and gives
    // it back when answered, as a real message box does.
    bool prenFocus = false;

    Boto missatge(const QString& text, Icona icona, Botons botons, Boto perDefecte,
                  const QString& titol) override;
    void informaAmbDetall(const QString& text, const QString& detall) override;
    std::optional<QString> entrada(const QString& text, const QString& titol,
                                   const QString& perDefecte) override;
    QString obreFitxer(const QString& titol, const QString& carpeta,
                       const QString& filtre) override;
    QString triaCarpeta(const QString& titol, const QString& carpeta) override;

    QStringList texts() const;
    void neteja() { missatges.clear(); }

protected:
    QString triaDesti(const QString& titol, const QString& cami, const QString& filtre) override;

private:
    QString chooser(const QString& titol);
};
