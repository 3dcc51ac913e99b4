#pragma once

#include "platform/Notices.h"

#include <QString>
#include <QStringList>
#include <optional>

class Failure;

// Message boxes, input boxes and file choosers. The program uses the Qt
// implementation; tests use a scripted one that records every call.
class Dialegs {
public:
    enum class Icona { Cap, Error, Pregunta, Exclamacio, Informacio };
    enum Boto { Cap = 0, Acceptar = 1, Cancellar = 2, Si = 4, No = 8, Reintentar = 16 };
    using Botons = int;

    virtual ~Dialegs() = default;

    // Returns the button pressed. An empty caption shows the program's title.
    virtual Boto missatge(const QString& text, Icona icona = Icona::Cap, Botons botons = Acceptar,
                          Boto perDefecte = Cap, const QString& titol = {}) = 0;

    // nullopt when cancelled.
    virtual std::optional<QString> entrada(const QString& text, const QString& titol = {},
                                           const QString& perDefecte = {}) = 0;

    // An input box whose typed text is not shown (passwords). The scripted
    // dialogs answer it from their queue of input boxes.
    virtual std::optional<QString> contrasenya(const QString& text, const QString& titol = {})
    {
        return entrada(text, titol, {});
    }

    // Empty when cancelled. The filter is in Qt's form, "Imágenes (*.bmp *.jpg)".
    virtual QString obreFitxer(const QString& titol, const QString& carpeta,
                               const QString& filtre = {}) = 0;
    // The chosen name gets the suffix of a filter of one kind of file
    // ("(*.db)") when it has none, as the office is used to.
    QString desaFitxer(const QString& titol, const QString& cami, const QString& filtre = {});
    virtual QString triaCarpeta(const QString& titol, const QString& carpeta) = 0;

    // Convenience forms for the three usual kinds.
    void error(const QString& text, const QString& titol = {})
    {
        missatge(text, Icona::Error, Acceptar, Cap, titol);
    }
    void informa(const QString& text, const QString& titol = {})
    {
        missatge(text, Icona::Informacio, Acceptar, Cap, titol);
    }
    // An information box whose message is followed, in smaller print, by a
    // detail (what a run wrote, and where). Dialogs without such a place
    // show both as one text, the detail a paragraph below.
    virtual void informaAmbDetall(const QString& text, const QString& detall);
    bool pregunta(const QString& text, Boto perDefecte = Si, const QString& titol = {})
    {
        return missatge(text, Icona::Pregunta, Si | No, perDefecte, titol) == Si;
    }
    // Each notice in turn, with the icon of its kind.
    void mostra(const Notices& avisos);
    // Why work was not done, as an error box: the engine's code and text.
    void mostra(const Failure& f);
    // A question from logic, with Yes and No; true on Yes.
    bool respon(const Question& q);
    // The callback that logic asks its questions through, bound to these
    // dialogs: they must outlive it.
    Asks asks()
    {
        return [this](const Question& q) { return respon(q); };
    }
    // Tells logic's notices at once (Avisa), each with the icon of its kind.
    operator Avisa()
    {
        return [this](const Notice& n) { mostra(Notices{n}); };
    }
    // The password callback of logic, bound to contrasenya() in the same way.
    DemanaContrasenya contrasenyes()
    {
        return [this](const QString& text) { return contrasenya(text); };
    }

    // "db" for a filter of one kind of file, "Archivos (*.db)"; else empty.
    static QString sufixDelFiltre(const QString& filtre);

protected:
    // The save chooser itself; empty when cancelled.
    virtual QString triaDesti(const QString& titol, const QString& cami, const QString& filtre) = 0;
};
