#include "CarpetesDocuments.h"

#include "db/Connexio.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"

using C = DadesConfiguracio;

const std::array<Subcarpeta, 14> Subcarpetes = {{
    {"DocLayOffSheet", &C::DocLayOffSheet, "Lay Off Sheet:"},
    {"DocDocDebitNote", &C::DocDocDebitNote, "Debit note:"},
    {"DocCoverNote", &C::DocCoverNote, "Cover note (Word):"},
    {"PDFCoverNote", &C::PDFCoverNote, "Cover note (PDF):"},
    {"DocCartaDebitNote", &C::DocCartaDebitNote, "Carta debit note:"},
    {"DocCartaPagamentCedent", &C::DocCartaPagamentCedent, "C.Pagos cedente:"},
    {"DocAvisSinistre", &C::DocAvisSinistre, "Aviso siniestro:"},
    {"DocSinistreComptat", &C::DocSinistreComptat, "Siniestro contado:"},
    {"DocSaldosCedent", &C::DocSaldosCedent, "Saldos cedente:"},
    {"DocCompteFinancer", &C::DocCompteFinancer, "Saldos reaseg.:"},
    {"DocBordereauxPrimes", &C::DocBordereauxPrimes, "Bordereaux primes:"},
    {"DocBordereauxSinistres", &C::DocBordereauxSinistres, "Bordereaux sin.:"},
    {"DocComptesTecnics", &C::DocComptesTecnics, "Cuentas técnicas:"},
    {"DocRebutComis", &C::DocRebutComis, "Recibo comisión:"},
}};

namespace {

// Folders typed the old way, with backslashes, are read as this platform's.
QString ambBarres(const QString& text)
{
    return QString(text).replace('\\', '/').trimmed();
}

// The text `DocAfegirAny` is stored as; the start-up reads it back as a flag.
QString textAfegirAny(bool afegirAny)
{
    return afegirAny ? "True" : "False";
}

} // namespace

QString NormalitzaCarpetaBase(const QString& base)
{
    const QString b = ambBarres(base);
    return b.endsWith('/') ? b : b + '/';
}

QString NormalitzaSubcarpeta(const QString& subcarpeta, bool afegirAny)
{
    QString s = ambBarres(subcarpeta);
    if (afegirAny && !s.isEmpty() && !s.startsWith('/')) s.prepend('/');
    if (!afegirAny && s.startsWith('/')) s.remove(0, 1);
    if (!s.isEmpty() && !s.endsWith('/')) s += '/';
    return s;
}

bool GravaCarpetesDocuments(Connexio& c, Dialegs& d, DadesConfiguracio& config,
                            const DadesConfiguracio& nous)
{
    DadesConfiguracio desat = nous;
    QString any = textAfegirAny(nous.DocAfegirAny);
    Transaccio t(c);
    if (!t.ok()) {
        d.missatge(c.lastError(), Dialegs::Icona::Error);
        return false;
    }
    bool ok =
        GravaParametre(c, d, "DocBase", desat.DocBase) && GravaParametre(c, d, "DocAfegirAny", any);
    for (const Subcarpeta& s : Subcarpetes)
        ok = ok && GravaParametre(c, d, s.parametre, desat.*s.valor);
    // A save that failed has told why; none of the keys stays written.
    if (!ok) return false;
    if (!t.confirma()) {
        d.missatge(c.lastError(), Dialegs::Icona::Error);
        return false;
    }
    config.DocBase = desat.DocBase;
    config.DocAfegirAny = desat.DocAfegirAny;
    for (const Subcarpeta& s : Subcarpetes)
        config.*s.valor = desat.*s.valor;
    return true;
}
