#pragma once

#include "db/RowSet.h"
#include "platform/Fitxers.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Sessio;

// The file operations the actions use; tests replace them to make one fail.
struct OperacionsFitxer {
    std::function<bool(const QString&)> existeix;
    std::function<std::optional<ErrorFitxer>(const QString&, const QString&)> copia;
    std::function<std::optional<ErrorFitxer>(const QString&)> esborra;

    static OperacionsFitxer disc();
};

// What can be done with the files linked to a contract or a negotiation: the
// rows of `taula` (LlistaFitxers or NegociacionsFitxers: Codi, Comptador,
// URLFitxer, DescripcioFitxer) that the opener's row set holds. The actions
// write their rows at once, through the change history; a row whose file is
// gone from the disk is offered for deletion instead of being acted on.
class FitxersEnllacats {
public:
    FitxersEnllacats(Sessio& sessio, RowSet& files, QString taula, QString codi,
                     OperacionsFitxer operacions = OperacionsFitxer::disc());

    // The current row's file, with the desktop's program for its kind.
    void obre();
    // The current row's file copied to a name the user chooses, linked by a
    // new row with the same description.
    void duplica();
    // The files of `marcades`, in that order, moved to a folder the user
    // chooses; each row follows its file.
    void mou(const QList<RowSet::Marcador>& marcades);
    // A new message of the desktop's mail program with the files of
    // `marcades` attached in that order, for the user to address and send.
    void envia(const QList<RowSet::Marcador>& marcades);
    // The file buttons of the windows that list linked files, in their
    // order: open, duplicate, move and mail (these two on `marcades`).
    void premBoto(int boto, const QList<RowSet::Marcador>& marcades);
    // The current row, after asking, through the change history; its file
    // too when the user wants it gone from the disk.
    void esborra();

private:
    // The current row's file; nullopt after the missing-file question.
    std::optional<QString> fitxerPresent();
    bool mouFila(const QString& carpeta);
    bool desa();
    void error(const QString& text);
    void errorFitxer(const QString& text, const ErrorFitxer& e);

    Sessio& sessio_;
    RowSet& files_;
    QString taula_;
    QString codi_;
    OperacionsFitxer op_;
};
