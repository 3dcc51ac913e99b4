#pragma once

#include "platform/Result.h"
#include "db/Sentencia.h"

#include <QObject>
#include <memory>

class Connexio;
class RowSet;

// The rows of a window of a header and its lines (a bordereau, a settlement):
// the headers it browses and the lines of the one that is current, in the
// order chosen from the window's sort list. Both row sets are the same for
// the life of the object, so that whatever shows them (bound boxes, the line
// grid and its model) keeps showing them: another view of the headers, the
// lines of another header or in another order are read again into them.
//
// A subsystem derives its own, which says how its lines are read for the
// current header and names the header's key for the work on its lines.
class FitxaCapcalera : public QObject {
    Q_OBJECT
public:
    ~FitxaCapcalera() override;

    RowSet& capcaleres() const { return *capcaleres_; }
    RowSet& linies() const { return *linies_; }

    // Reads the headers of that statement, the first current, and its lines.
    // Headers that cannot be read keep the ones shown.
    Result<> llegeix(const Sentencia& consulta);
    // Reads the lines again when the current header (none while it stands on
    // none or on one being added) is not the one they belong to. Lines that
    // cannot be read show none, and the next call tries again.
    Result<> segueix();
    // Reads the lines of the current header again, after they changed.
    Result<> llegeixLinies();
    // The lines in the order of that entry of the sort list, read again.
    Result<> ordena(int ordre);
    int ordre() const { return ordre_; }

protected:
    FitxaCapcalera(Connexio& c, const char* nomCapcaleres, const char* nomLinies,
                   QObject* parent = nullptr);

    // The statement of the lines of the current header, of none when the
    // header row set stands on none or on a header being added, in the order
    // of the sort list's entry `ordre`.
    virtual Sentencia consultaLinies(int ordre) const = 0;

    // Reads the statement into the row set unless `llegida`, the statement it
    // was last read by, is the same. A row set that cannot be read is left
    // empty, `llegida` cleared, so that the next call tries again.
    static Result<> llegeixSiCanvia(RowSet& files, const Sentencia& consulta, Sentencia& llegida);

private:
    std::unique_ptr<RowSet> capcaleres_;
    std::unique_ptr<RowSet> linies_;
    // The statement the lines shown were read by; empty before a reading
    // and after one that failed.
    Sentencia llegides_;
    int ordre_ = 0;
};
