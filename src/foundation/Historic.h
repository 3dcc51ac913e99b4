#pragma once

#include "platform/Result.h"
#include "foundation/Sessio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class Connexio;
class RowSet;
struct CampInfo;

// The change history: one HistoricModificacions row per changed field of each
// save, one HistoricBorrats row per delete, for the tables that HistoricTaules
// lists and monitors. `Vista` and `Informada` are left empty here: the
// negotiations window and the start-up set them.

// The rows of HistoricTaules in the order of NomTaula, or why the table cannot
// be read.
Result<QList<TaulaHistoric>> DefinicionsHistoric(Connexio& c);

// Reads the list into the session once, after the login: a switch of the
// monitoring reaches the writers at the next start of the program. The
// session's list is left as it was when the table cannot be read.
Result<> CarregaDefinicionsHistoric(Sessio& s);

// The definition listed under exactly this name (case and blanks count) when it
// is monitored; nullptr when the table is not audited.
const TaulaHistoric* TaulaAuditada(const QList<TaulaHistoric>& taules, const QString& nomTaula);

// Saves the row set's current row (being edited or added), with one history row
// per changed field when `nomTaula` is audited; the history rows and the row
// land together or not at all, inside the caller's transaction when there is
// one. On failure the row set's pending changes are dropped when
// `cancelaSiFalla`, and kept otherwise. The history goes on the row set's own
// connection.
Result<> GravaAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula,
                          bool cancelaSiFalla = false);

// The same for work that holds one savepoint around many saves and rolls it
// back when any of them fails: no savepoint of its own for each save, so a
// save that fails may leave its history rows behind until that rollback.
// The row set's pending changes stay on failure.
Result<> GravaAmbHistoricDinsBloc(Sessio& s, RowSet& rs, const QString& nomTaula);

// The columns of HistoricModificacions that a history row fills, in order.
const QStringList& ColumnesHistoricModificacions();

// The history rows GravaAmbHistoric writes for a new row of the audited
// table `t` whose fields are `camps` and hold `valors` (one a field with a
// value), stamped now for the session's user, for a caller that writes them
// itself. A failure when the audit definition does not fit the fields.
Result<QList<QVariantList>> FilesHistoricAlta(const Sessio& s, const TaulaHistoric& t,
                                              const QList<CampInfo>& camps,
                                              const QVariantList& valors);

// The history rows GravaAmbHistoric writes for the row set's current row as
// it stands (each field changed since it was read), stamped now, for a
// caller that writes them itself.
Result<QList<QVariantList>> FilesHistoricCanvi(const Sessio& s, const TaulaHistoric& t,
                                               const RowSet& rs);

// Deletes the row set's current row, with its HistoricBorrats row when audited,
// together or not at all; the caller has asked the user. On failure the row
// set's pending changes are dropped.
Result<> BorraAmbHistoric(Sessio& s, RowSet& rs, const QString& nomTaula);

// The number a failure is known by where the program shows numbers: the
// engine's code when it is a number ("19 UNIQUE constraint failed..."),
// otherwise ErrorSenseNumero.
int NumeroError(const Failure& error);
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

    // Reads the tables.
    Result<> obre();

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
    // The first-key values of the shown table's changes, or why they cannot
    // be read.
    Result<QStringList> clausPrimeres() const;

    // Reads each list again when the filter or the sort changed its query: the
    // lists read again, or, when one cannot be read, the failure, every list
    // keeping its rows.
    Result<QList<Llista>> llegeixLlistes(const Filtre& f);
    RowSet* files(Llista l) const { return llistes_[l].rs.get(); }

    // Sorts by `camp`, or reverses the order when it is the sort column
    // already; takes effect at the next read of the lists.
    void ordena(Llista l, const QString& camp);
    QString campOrdre(Llista l) const { return llistes_[l].campOrdre; }
    bool descendent(Llista l) const { return llistes_[l].descendent; }

    // Deletes the rows at these positions of the list, all or none; on failure
    // the list is read again.
    Result<> esborra(Llista l, QList<int> posicions);
    // Switches the monitoring of the chosen table in HistoricTaules.
    Result<> monitoritza(bool activa);

private:
    struct Estat {
        std::unique_ptr<RowSet> rs;
        QString sql;
        QVariantList valors;
        QString campOrdre;
        bool descendent = false;
    };
    // A list's statement for a filter, and its rows once read.
    struct Lectura {
        Llista llista;
        QString sql;
        QVariantList valors;
        std::unique_ptr<RowSet> rs; // none while the list's statement is unchanged
    };
    Lectura lectura(Llista l, const Filtre& f) const;
    Result<> obreLectura(Lectura& r) const;

    Connexio& c_;
    std::unique_ptr<RowSet> taules_;
    QString taulaActual_;
    Estat llistes_[2];
};
