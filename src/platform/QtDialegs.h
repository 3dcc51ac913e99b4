/*
 * Declares the Qt implementation of Dialegs and the loader of Qt's own translations. A QtDialegs
 * keeps only the program's title; the parent window is looked up again for each dialog, so no
 * pointer to a closed window is held. The loader needs the application object to exist already, as
 * the translator becomes its child.
 */
#pragma once

#include "Dialegs.h"

class QCoreApplication;
class QWidget;

// Qt's own texts (the file chooser, input boxes, standard buttons) in Spanish,
// as the program's. False when the translations are not installed.
bool CarregaTraduccionsQt(QCoreApplication& app);

class QtDialegs : public Dialegs {
public:
    explicit QtDialegs(QString titolPrograma);

    Boto missatge(const QString& text, Icona icona, Botons botons, Boto perDefecte,
                  const QString& titol) override;
    void informaAmbDetall(const QString& text, const QString& detall) override;
    std::optional<QString> entrada(const QString& text, const QString& titol,
                                   const QString& perDefecte) override;
    std::optional<QString> contrasenya(const QString& text, const QString& titol) override;
    QString obreFitxer(const QString& titol, const QString& carpeta,
                       const QString& filtre) override;
    QString triaCarpeta(const QString& titol, const QString& carpeta) override;

protected:
    QString triaDesti(const QString& titol, const QString& cami, const QString& filtre) override;

private:
    // An empty titol stands for the program's title.
    QString caption(const QString& titol) const { return titol.isEmpty() ? titolPrograma_ : titol; }
    static QWidget* parent();

    QString titolPrograma_;
};
