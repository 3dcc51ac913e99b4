#include "CompanyiaDetalls.h"

#include "db/Connexio.h"
#include "db/RowSet.h"
#include "foundation/Historic.h"
#include "foundation/Registres.h"
#include "masters/Mestres.h"

DetallsCompanyia::DetallsCompanyia(Sessio& s, RowSet& files, QString taula, QString campNumero)
    : s_(s)
    , files_(files)
    , taula_(std::move(taula))
    , campNumero_(std::move(campNumero))
{
}

int DetallsCompanyia::seguentNumero(const QString& codiCompanyia) const
{
    return int(
        SeguentNumero(files_.connexio(),
                      "SELECT MAX(" + campNumero_ + ") FROM " + taula_ + " WHERE CodiCompanyia = ?",
                      {codiCompanyia}));
}

int DetallsCompanyia::desa(bool afegir, const QString& codiCompanyia, const ValorsFila& valors,
                           const QString& desmarca)
{
    if (!afegir && !files_.teFila()) return 0;
    const int abans = files_.valor(campNumero_).toInt();
    QString error;
    const int numero = desaDins(afegir, codiCompanyia, valors, desmarca, error);
    if (numero > 0) {
        if (afegir || !desmarca.isEmpty()) situa(numero);
        return numero;
    }
    if (error.isEmpty()) return 0; // the add or the save has told the user
    // What the row set took for saved was undone with the transaction.
    s_.dialegs.missatge(error);
    situa(abans);
    return 0;
}

// The number is drawn inside the transaction: on SQLite nobody else adds a
// row meanwhile.
int DetallsCompanyia::desaDins(bool afegir, const QString& codi, const ValorsFila& valors,
                               const QString& desmarca, QString& error)
{
    Connexio& c = files_.connexio();
    Transaccio tx(c);
    if (!tx.ok()) {
        error = c.lastError();
        return 0;
    }
    const int numero = escriu(afegir, codi, valors);
    if (numero == 0) return 0;
    const QString sql = "UPDATE " + taula_ + " SET " + desmarca +
                        " = 0 WHERE CodiCompanyia = ? AND " + campNumero_ + " <> ?";
    if ((desmarca.isEmpty() || c.executaOk(sql, {codi, numero})) && tx.confirma()) return numero;
    error = c.lastError();
    return 0;
}

int DetallsCompanyia::escriu(bool afegir, const QString& codi, const ValorsFila& valors)
{
    int numero = files_.valor(campNumero_).toInt();
    if (afegir) {
        numero = seguentNumero(codi);
        if (numero < 0) {
            RefusaSenseNumero(s_);
            return 0;
        }
        if (!AfegeixRegistre(files_, s_.dialegs)) return 0;
        files_.setValor("CodiCompanyia", codi);
        files_.setValor(campNumero_, numero);
    }
    for (const auto& [camp, valor] : valors)
        files_.setValor(camp, valor);
    return GravaAmbHistoric(s_, files_, taula_, true) == 0 ? numero : 0;
}

void DetallsCompanyia::situa(int numero)
{
    files_.requery();
    const QString camp = campNumero_;
    if (!files_.cerca([&](const RowSet::Registre& r) { return r.valor(camp).toInt() == numero; }))
        files_.moveFirst();
}

bool MonedaExisteix(Connexio& c, const QString& codi)
{
    return ValorEnterSQL(c, "SELECT COUNT(*) FROM Monedes WHERE CodiMoneda = ?", {codi}) > 0;
}
