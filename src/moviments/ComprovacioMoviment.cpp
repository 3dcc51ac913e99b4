#include "ComprovacioMoviment.h"

#include "db/Connexio.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

bool DataBuida(const QString& text)
{
    for (const QChar ch : text)
        if (ch != '_' && ch != '/' && !ch.isSpace()) return false;
    return true;
}

namespace {

// An optional date: empty, or a date. False for a text that is neither.
bool dataOpcional(const QString& text, QDate& data)
{
    data = DataBuida(text) ? QDate() : LlegeixData(text);
    return DataBuida(text) || data.isValid();
}

bool tipusExisteix(Connexio& c, const QString& tipus)
{
    const QString codi = tipus.trimmed();
    if (codi.isEmpty()) return false;
    return c.valor("SELECT COUNT(*) FROM TipusMovimentsEconomics WHERE CodiTipus = ?", {codi})
               .toInt() > 0;
}

// One check: shows the message when it failed.
bool comprova(bool correcte, const char* missatge, Dialegs& d)
{
    if (!correcte) d.error(QString::fromUtf8(missatge));
    return correcte;
}

bool llegeixImport(const QString& text, Import& import)
{
    const std::optional<Import> llegit = Import::llegeix(text);
    if (llegit) import = *llegit;
    return bool(llegit);
}

} // namespace

bool ComprovaDataSinistre(const EntradaMoviment& e, Dialegs& d)
{
    QDate data;
    return comprova(dataOpcional(e.DataSinistre, data), "Fecha siniestro incorrecta", d);
}

std::optional<ValorsMoviment> ComprovaMoviment(const EntradaMoviment& e, Connexio& c, Dialegs& d)
{
    ValorsMoviment v;
    v.DataValidacio = LlegeixData(e.DataValidacio);
    v.DataInicial = LlegeixData(e.DataInicial);
    v.DataFinal = LlegeixData(e.DataFinal);
    dataOpcional(e.DataSinistre, v.DataSinistre);
    bool ok = comprova(v.DataValidacio.isValid(), "Fecha validación incorrecta", d);
    ok &= comprova(v.DataInicial.isValid() && v.DataFinal.isValid(), "Fecha movimiento incorrecta",
                   d);
    ok &= comprova(tipusExisteix(c, e.Tipus), "Tipo de movimiento incorrecto", d);
    ok &= comprova(e.CanviSigne.has_value(), "Es obligatorio marcar el sentido del flujo monetario",
                   d);
    if (!comprova(dataOpcional(e.DataVencimentPagament, v.DataVencimentPagament),
                  "Fecha vencimiento pago incorrecta", d))
        return std::nullopt;
    ok &= comprova(llegeixImport(e.ImportTotal, v.ImportTotal), "Importe total incorrecto", d);
    ok &= comprova(llegeixImport(e.ImportCarrecContracte, v.ImportCarrecContracte),
                   "Importe a cargo del contrato incorrecto", d);
    ok &=
        comprova(llegeixImport(e.SumaAssegurada, v.SumaAssegurada), "Suma asegurada incorrecta", d);
    if (!ok) return std::nullopt;
    return v;
}
