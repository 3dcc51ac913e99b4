#pragma once

#include "foundation/Sessio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class Connexio;
class RowSet;

// The change history: one HistoricModificacions row per changed field of each
// save, one HistoricBorrats row per delete, for the tables that HistoricTaules
// lists and monitors. `Vista` and `Informada` are left empty here: the
// negotiations window and the start-up set them.

// The rows of HistoricTaules in the order of NomTaula; empty (nothing audited)
// when the table cannot be read.
QList<TaulaHistoric> LlegeixTaulesHistoric(Connexio& c);

// Reads the list into the session once, after the login: a switch of the
// monitoring reaches the writers at the next start of the program.
void CarregaTaulesHistoric(Sessio& s);

// The definition listed under exactly this name (case and blanks count) when it
// is monitored; nullptr when the table is not audited.
const TaulaHistoric* TaulaAuditada(const QList<TaulaHistoric>& taules, const QString& nomTaula);

// Saves the row set's current row (being edited or added), with one history row
// per changed field when `nomTaula` is audited; the history rows and the row
// land together or not at all. 0 when saved; otherwise the error number, after
// the error's message, with the row set's pending changes dropped when
// `cancelaSiFalla`. The history goes on the row set's own connection.
int GravaAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula, bool cancelaSiFalla);

// Deletes the row set's current row, with its HistoricBorrats row when audited,
// together or not at all. 0 when deleted; -1 when the user declined (only asked
// with `pregunta`); otherwise the error number, after the message, with the
// row set's pending changes dropped.
int BorraAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula, bool pregunta);

// The number leading a database error as the row helpers show it ("19 UNIQUE
// constraint failed..."), or ErrorSenseNumero when it has none.
int NumeroError(const QString& error);
inline constexpr int ErrorSenseNumero = int(0x80004005);

// What the change-history window reads and changes, without the window: the
// tables known to the history, a table's changes and deleted rows filtered by
// dates and first key, the deletion of history rows and the monitoring switch.
class ConsultaHistoric {
public:
    enum Llista { Modificacions = 0, Eliminats = 1 };
    struct Filtre {
        QDate desde;
        QDate fins;    // the whole day counts
        QString clau1; // changes only; empty: no key filter
    };

    explicit ConsultaHistoric(Connexio& c);
    ~ConsultaHistoric();

    // Reads the tables; false when they cannot be read (error()).
    bool obre();
    QString error() const { return error_; }

    // HistoricTaules by description, standing on the chosen table.
    RowSet& taules() const { return *taules_; }
    bool triaTaula(const QString& nomTaula);
    QString nomTaula() const;
    bool monitoritzada() const;
    int numClaus() const;

    // Makes the chosen table the one whose history is shown; true when that
    // changed (the key filter then starts empty).
    bool canviaTaula();
    QString taulaActual() const { return taulaActual_; }
    // The first-key values of the shown table's changes.
    QStringList clausPrimeres() const;

    // Reads each list again when the filter or the sort changed its query; the
    // lists read again. A list that cannot be read keeps its rows.
    QList<Llista> refresca(const Filtre& f);
    RowSet* files(Llista l) const { return llistes_[l].rs.get(); }

    // Sorts by `camp`, or reverses the order when it is the sort column
    // already; takes effect at the next refresca.
    void ordena(Llista l, const QString& camp);
    QString campOrdre(Llista l) const { return llistes_[l].campOrdre; }
    bool descendent(Llista l) const { return llistes_[l].descendent; }

    // Deletes the rows at these positions of the list, all or none; on failure
    // the list is read again and error() says why.
    bool esborra(Llista l, QList<int> posicions);
    // Switches the monitoring of the chosen table in HistoricTaules.
    bool monitoritza(bool activa);

private:
    struct Estat {
        std::unique_ptr<RowSet> rs;
        QString sql;
        QVariantList valors;
        QString campOrdre;
        bool descendent = false;
    };
    bool llegeix(Llista l, const QString& sql, const QVariantList& valors);

    Connexio& c_;
    std::unique_ptr<RowSet> taules_;
    QString taulaActual_;
    Estat llistes_[2];
    QString error_;
};
