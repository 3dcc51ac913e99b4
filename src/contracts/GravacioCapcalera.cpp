#include "GravacioCapcalera.h"

#include "db/Connexio.h"
#include "db/Import.h"
#include "db/RowSet.h"
#include "foundation/Comptadors.h"
#include "foundation/Numeros.h"
#include "foundation/TipusContractes.h"
#include "platform/Regional.h"

#include <QSqlRecord>
#include <QTime>
#include <algorithm>

namespace {

// A master row found by its code: the columns copied into the header. A
// new office's masters are empty: the refusal then says which table to fill
// first, and where (`buida`, when `files` counts none).
struct Mestre {
    QString sql;
    QStringList columnes;
    QString files;
    QString buida;
};

// A table of the menu "Archivo > Tablas Auxiliares", by its key and the name
// it copies, and the menu's entry that fills it.
Mestre auxiliar(const QString& taula, const QString& clau, const QString& nom,
                const QString& entrada)
{
    return {"SELECT " + nom + " FROM " + taula + " WHERE " + clau + " = ?",
            {nom},
            "SELECT COUNT(*) FROM " + taula,
            "La tabla " + taula + " está vacía: llénela desde Archivo > Tablas Auxiliares > " +
                entrada + "."};
}

// A company of a kind, whose short name and country the header copies into
// Nom<part> and Pais<part>; one without a country is copied with "".
Mestre companyia(const QString& tipus, const QString& part, const QString& quina)
{
    const QString deTipus = " FROM Companyies WHERE TipusCia = '" + tipus + "'";
    return {"SELECT NomBreu, COALESCE(Pais, '')" + deTipus + " AND CodiCompanyia = ?",
            {"Nom" + part, "Pais" + part},
            "SELECT COUNT(*)" + deTipus,
            "La tabla Companyies no tiene ninguna compañía " + quina +
                ": añádala desde Archivo > Compañías."};
}

const Mestre Origen = auxiliar("Origen", "Codi", "NomOrigen", "Origen");
const Mestre Ram = auxiliar("Rams", "CodiRam", "NomRam", "Ramos");
const Mestre Cedent = companyia("C", "Cedent", "cedente");
const Mestre Productor = companyia("D", "Dovrel", "dovrel");
const Mestre Moneda = auxiliar("Monedes", "CodiMoneda", "NomMoneda", "Monedas");
const Mestre Gestor{"SELECT Nom FROM Gestors WHERE Codi = ?",
                    {"NomGestor"},
                    "SELECT COUNT(*) FROM Gestors",
                    "La tabla Gestors está vacía: llénela desde Archivo > Tablas Auxiliares > "
                    "Gestores."};

std::optional<int> enter(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

bool hora(const QString& text)
{
    return QTime::fromString(text.trimmed(), "HH:mm").isValid();
}

bool numero(const QString& text, int tipus)
{
    return NumeroDelTipus(text.trimmed(), tipus).has_value();
}

class Revisio {
public:
    Revisio(Connexio& c, RevisioCapcalera& r)
        : c_(c)
        , r_(r)
    {
    }

    // False when the look-up itself failed, with the reason in fallada().
    bool cerca(const Mestre& m, const QVariant& codi, const QString& missatge)
    {
        const Result<std::optional<QSqlRecord>> fila = c_.primera(m.sql, {codi});
        if (!fila) {
            fallada_ = fila.failure();
            return false;
        }
        if (!*fila) return falta(m, missatge);
        for (int i = 0; i < m.columnes.size(); ++i)
            r_.noms.append({m.columnes[i], (*fila)->value(i)});
        return true;
    }
    const Failure& fallada() const { return fallada_; }

    // The refusal of a code the master does not hold, with the table to fill
    // when it holds none; false when it cannot be counted.
    bool falta(const Mestre& m, const QString& missatge)
    {
        const Result<std::optional<QVariant>> files = c_.cerca(m.files);
        if (!files) {
            fallada_ = files.failure();
            return false;
        }
        const bool buida = files->value_or(QVariant(0)).toLongLong() == 0;
        r_.errors << (buida ? missatge + "\r\n" + m.buida : missatge);
        return true;
    }

    void comprova(bool correcte, const QString& missatge)
    {
        if (!correcte) r_.errors << missatge;
    }

private:
    Connexio& c_;
    RevisioCapcalera& r_;
    Failure fallada_;
};

} // namespace

Result<RevisioCapcalera> GravacioCapcalera::revisa(const EntradaCapcalera& e) const
{
    RevisioCapcalera r;
    Revisio v(c_, r);
    if (!v.cerca(Origen, e.origen, "Código de origen incorrecto") ||
        !v.cerca(Ram, e.ram, "Código de ramo incorrecto"))
        return v.fallada();
    const std::optional<int> any = enter(e.any), tram = enter(e.tram);
    v.comprova(any && *any >= 2000 && *any <= 2100, "Año incorrecto");
    v.comprova(tram && *tram >= 1, "Tramo incorrecto");
    if (!v.cerca(Cedent, e.cedent, "Código de compañía cedente incorrecto"))
        return v.fallada();
    if (!e.productor.trimmed().isEmpty() &&
        !v.cerca(Productor, e.productor, "Código de compañía dovrel incorrecto"))
        return v.fallada();
    if (!v.cerca(Moneda, e.moneda, "Código de moneda incorrecto")) return v.fallada();
    v.comprova(LlegeixData(e.dataEfecte).isValid() && LlegeixData(e.dataVenciment).isValid() &&
                   hora(e.horaEfecte) &&
                   (e.horaVenciment.trimmed() == "24:00" || hora(e.horaVenciment)),
               "Fechas de vigencia incorrectas");
    v.comprova(numero(e.ordre, Percentatge), "Orden incorrecto");
    v.comprova(numero(e.primaTotal, Qualsevol), "Prima total incorrecta");
    v.comprova(numero(e.capitalTotal, Qualsevol), "Capital total incorrecto");
    const QString gestorIncorrecte = QStringLiteral("Código de gestor incorrecto");
    const std::optional<int> gestor = enter(e.gestor);
    if (!(gestor ? v.cerca(Gestor, *gestor, gestorIncorrecte) : v.falta(Gestor, gestorIncorrecte)))
        return v.fallada();
    v.comprova(numero(e.clausulaPagament, EnterPositiu), "Cláusula de pago incorrecta");
    return r;
}

Result<bool> GravacioCapcalera::codiOcupat(const QString& codi, const QString& codiLlegit) const
{
    const Result<std::optional<QVariant>> files =
        c_.cerca("SELECT COUNT(*) FROM CapcaComu WHERE Codi = ? AND Codi <> ?", {codi, codiLlegit});
    if (!files) return files.failure();
    return files->value_or(QVariant()).toLongLong() > 0;
}

Result<QString> GravacioCapcalera::numera(RowSet& capcalera, bool nou, Notices& avisos) const
{
    const QString codiLlegit = nou ? QString() : capcalera.valorOriginal("Codi").toString();
    if (nou) {
        const Result<Numeracio> risc = SeguentComptadorEnTransaccio(c_, comptadors::ComptadorRisc);
        if (!risc) return risc.failure();
        avisos << risc->avisos;
        if (!capcalera.setValor("CodiRisc", risc->numero)) return capcalera.failure();
    }
    // Composed at every save, so that a code stored some other way takes the
    // rule's form too; the contract's rows follow it (ON UPDATE CASCADE).
    const QString codi = ComponCodiContracte(
        {capcalera.valor("CodiOrigen").toString(), capcalera.valor("CodiRam").toString(),
         capcalera.valor("CodiRisc").toLongLong(), capcalera.valor("CodiAny").toInt(),
         capcalera.valor("Tram").toInt(), capcalera.valor("Tipus").toString()});
    if (nou || codi != codiLlegit) {
        const Result<bool> ocupat = codiOcupat(codi, codiLlegit);
        if (!ocupat) return ocupat.failure();
        if (*ocupat) return Failure(MissatgeCodiExistent);
    }
    if (!capcalera.setValor("Codi", codi)) return capcalera.failure();
    return codi;
}

std::optional<QString> SumaAssegurada(const QString& tipus, const QVariant& sumaAssegurada,
                                      const QVariant& limit, const QVariant& prioritat)
{
    const auto text = [](const QVariant& v) {
        const std::optional<Import> i = Import::deValor(v);
        return i ? i->formata(FormatEuros) : QString();
    };
    if (QStringList{"FQS", "FAY", "CQS", "CSP"}.contains(tipus)) return text(sumaAssegurada);
    if (QStringList{"FXL", "CXL", "CSL"}.contains(tipus))
        return text(limit) + " xs " + text(prioritat);
    return std::nullopt;
}
