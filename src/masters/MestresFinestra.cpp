/*
 * Builds the numbered boxes of the master windows and carries out the delete that talks to the
 * user. References are checked first, then the question is put, and only then does `EsborraNoUsat`
 * run, with its own check inside the transaction. Refusals and failed deletes are shown through
 * the session's dialogs, and true comes back only for a completed delete.
 */
#include "MestresFinestra.h"

#include "db/Controls.h"
#include "db/RowSet.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A refusal of ours says what it is; one of the database is a delete that failed.
QString textFallada(const Failure& f)
{
    return f.code().isEmpty() ? f.message() : MissatgeNoEsborrat(f.message());
}

} // namespace

QLineEdit* CaixaText(QWidget* pare, int index, int longitud)
{
    auto* box = new QLineEdit(pare);
    box->setObjectName(QString("txtFields_%1").arg(index));
    box->setMaxLength(longitud);
    return box;
}

QWidget* CaixaCamp(QWidget* pare, int index, int longitud)
{
    if (longitud > 0) return CaixaText(pare, index, longitud);
    auto* memo = new CampMemo(pare);
    // The memo takes the same name pattern as the text box, so a field is found by its index
    // whichever control it has.
    memo->setObjectName(QString("txtFields_%1").arg(index));
    return memo;
}

bool EsborraSiNoUsat(Sessio& s, RowSet& rs, const QString& nomTaula, const QString& campClau,
                     const QList<Referencia>& refs, const EsborraDependents& dependents)
{
    if (!rs.teFila()) return false;
    // Asked only of a row that may go; the check runs again inside the delete.
    const Result<QString> taula = TaulaQueUsa(rs.connexio(), refs, rs.valorOriginal(campClau));
    // A check that could not be read stops the delete just as a use does, and only the message
    // differs.
    if (!taula || !taula->isEmpty()) {
        s.dialegs.missatge(taula ? MissatgeUs(*taula) : taula.failure().message(),
                           Dialegs::Icona::Error);
        return false;
    }
    // Any answer other than `Si` leaves the row in place.
    if (s.dialegs.missatge(PreguntaEsborrar, Dialegs::Icona::Error, Dialegs::Si | Dialegs::No,
                           Dialegs::No) != Dialegs::Si)
        return false;
    const Result<> esborrat = EsborraNoUsat(s, rs, nomTaula, campClau, refs, dependents);
    if (!esborrat) s.dialegs.missatge(textFallada(esborrat.failure()), Dialegs::Icona::Error);
    return bool(esborrat);
}
