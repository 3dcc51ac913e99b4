/*
 * Holds the table of document sub-folders, puts typed folder names into their stored form, and
 * reads and writes them as configuration keys. Reading and writing both walk Subcarpetes, using
 * each row's key and member together. Both work on a copy of the settings and hand it to the
 * program-wide ones only once everything has succeeded. Neither normalizes, so the values to write
 * must have gone through the two Normalitza functions beforehand.
 */
#include "CarpetesDocuments.h"

#include "db/Connexio.h"
#include "foundation/Registres.h"
#include "foundation/Sessio.h"

using C = DadesConfiguracio;

// The key and the member of a row must belong together, or a folder would be loaded into another
// document's setting. A new row also needs the array's size raised here and in the declaration.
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
    // "C:\Docs" becomes "C:/Docs/".
    const QString b = ambBarres(base);
    return b.endsWith('/') ? b : b + '/';
}

QString NormalitzaSubcarpeta(const QString& subcarpeta, bool afegirAny)
{
    QString s = ambBarres(subcarpeta);
    // With the year, "Notes" becomes "/Notes/", so that it can follow the year's folder; without
    // it, "\Notes" becomes "Notes/", as the base already ends with a slash. An empty name stays
    // empty.
    if (afegirAny && !s.isEmpty() && !s.startsWith('/')) s.prepend('/');
    if (!afegirAny && s.startsWith('/')) s.remove(0, 1);
    if (!s.isEmpty() && !s.endsWith('/')) s += '/';
    return s;
}

Result<> GravaCarpetesDocuments(Connexio& c, DadesConfiguracio& config,
                                const DadesConfiguracio& nous, Notices& avisos)
{
    // Records the failure for the user and hands the same one back, so each exit below does both.
    const auto atura = [&avisos](const Failure& f, Notice::Kind kind) {
        avisos << Notice{kind, f.message()};
        return f;
    };
    // The copy is what is saved and later passed on to `config`, so that `config` ends up with the
    // texts as stored.
    DadesConfiguracio desat = nous;
    QString any = textAfegirAny(nous.DocAfegirAny);
    Transaccio t(c);
    if (!t.ok()) return atura(t.failure(), Notice::Kind::Error);
    // After the first failure `ok` stays false, so the remaining keys are skipped and that failure
    // is the one reported.
    Result<> ok = DesaParametre(c, "DocBase", desat.DocBase);
    if (ok) ok = DesaParametre(c, "DocAfegirAny", any);
    for (const Subcarpeta& s : Subcarpetes)
        if (ok) ok = DesaParametre(c, s.parametre, desat.*s.valor);
    // None of the keys stays written.
    if (!ok) return atura(ok.failure(), Notice::Kind::Plain);
    if (Result<> fet = t.confirma(); !fet) return atura(fet.failure(), Notice::Kind::Error);
    // Reached only once the transaction is confirmed; changing `config` earlier would leave the
    // program using folders that were not saved.
    config.DocBase = desat.DocBase;
    config.DocAfegirAny = desat.DocAfegirAny;
    for (const Subcarpeta& s : Subcarpetes)
        config.*s.valor = desat.*s.valor;
    return {};
}

Result<> LlegeixCarpetesDocuments(Connexio& c, DadesConfiguracio& config)
{
    // Starting from the current settings keeps everything that is not a document folder unchanged
    // when the copy is assigned back.
    DadesConfiguracio llegit = config;
    const auto text = [&c](const char* clau, QString& valor) -> Result<> {
        const Result<QString> v = Parametre(c, clau, QString());
        if (!v) return v.failure();
        valor = v->trimmed();
        return {};
    };
    // A missing key is off.
    const Result<QString> any = Parametre(c, "DocAfegirAny", "0");
    if (!any) return any.failure();
    llegit.DocAfegirAny = ValorLogic(*any);
    Result<> ok = text("DocBase", llegit.DocBase);
    for (const Subcarpeta& s : Subcarpetes)
        if (ok) ok = text(s.parametre, llegit.*s.valor);
    if (!ok) return ok;
    config = llegit;
    return {};
}
