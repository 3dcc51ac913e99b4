/*
 * Reads company names, addresses and contract type names for documents, and builds the text that
 * stands for a company in a file name. The free functions query the database at each call;
 * NomsCompanyies and Destinataris put a cache in front of them, filled only by reads that succeed.
 * File names rest on one pass over the whole company table, which counts how many companies share
 * each short name. What a cache holds is not refreshed, so an object of these classes should last
 * no longer than one run.
 */
#include "Companyies.h"

#include "db/Connexio.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

Result<QString> column(Connexio& c, const char* name, const QString& codi)
{
    // The column name is one of ours, never typed: only the code is a value.
    const Result<std::optional<QVariant>> v = c.cerca(
        QString("SELECT %1 FROM Companyies WHERE CodiCompanyia = ?").arg(QString::fromLatin1(name)),
        {codi});
    if (!v) return v.failure();
    // Three cases end here: no row and a Null column both give an empty text, and a value gives
    // its text.
    return !v->has_value() || (*v)->isNull() ? QString() : (*v)->toString();
}

// What `llegeix` gives for the key, read the first time it is asked for; a
// failure is not kept, so that the next ask reads again.
template <class T, class Lectura>
Result<T> llegitUnCop(QHash<QString, T>& llegits, const QString& clau, Lectura llegeix)
{
    // An empty text counts as a hit too, so a company without a name is not read again.
    if (const auto llegit = llegits.constFind(clau); llegit != llegits.cend()) return *llegit;
    Result<T> valor = llegeix();
    if (valor) llegits.insert(clau, *valor);
    return valor;
}

struct TypeName {
    const char* tipus;
    const char* castella;
    const char* angles;
};

constexpr TypeName TypeNames[] = {
    {"FQS", "Reaseguro Facultativo Proporcional", "Facultative Proportional Reinsurance"},
    {"FAY", "Facility", "Facility"},
    {"FXL", "Reaseguro Facultativo No Proporcional", "Facultative Non-Proportional Reinsurance"},
    {"CQS", "Contrato de reaseguro Quota-Share", "Quota-Share Reinsurance Treaty"},
    {"CSL", "Contrato no proporcional Stop-Loss", "Non-Proportional Stop-Loss Treaty"},
    {"CXL", "Contrato de reaseguro Excess Of Loss", "Excess of Loss Reinsurance Treaty"},
    {"CSP", "Contrato de reaseguro Surplus", "Surplus Reinsurance Treaty"},
};

// The language picks the column of TypeNames, and a type that is not listed gives an empty text.
QString typeName(const QString& codi, bool facOblig, bool english)
{
    const QString tipus = codi.right(3);
    // Tested before the table, whose own CQS entry would otherwise win: a code ending in CQS with
    // facOblig set gets the Fac-Oblig name. The flag changes no other type.
    if (tipus == "CQS" && facOblig)
        return english ? "Fac-Oblig Quota-Share Reinsurance Treaty"
                       : "Contrato de reaseguro Fac-Oblig Proporcional";
    for (const TypeName& t : TypeNames)
        if (tipus == QLatin1String(t.tipus))
            return QString::fromUtf8(english ? t.angles : t.castella);
    return {};
}

// Every character but the plain letters and digits becomes "-".
QString nomPerFitxer(QString name)
{
    // Replaced one for one, so that "Vida, S.A." becomes "Vida--S-A-". An accented letter is not
    // plain and becomes "-" as well.
    for (QChar& ch : name) {
        const char16_t u = ch.unicode();
        const bool plain =
            (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!plain) ch = '-';
    }
    return name;
}

// A name with its company's code after it, between brackets: the code as
// it is but for the characters a file name or the brackets cannot hold,
// written as "%" and their bytes' hexadecimal digits ("%" itself too), so
// that no two codes give one text.
QString ambCodi(const QString& nom, const QString& codi)
{
    // For the name "SURRE" and the code "A/1" this gives "SURRE(A%2F1)".
    return nom + '(' + QString::fromLatin1(QUrl::toPercentEncoding(codi)) + ')';
}

QString text(const QSqlRecord& r, const char* name)
{
    const QVariant v = r.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

Result<QString> NomCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Nom", codi);
}
Result<QString> PaisCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Pais", codi);
}
Result<QString> LogoCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Logo", codi);
}

Result<QString> NomBreuFitxer(Connexio& c, const QString& codi)
{
    const Result<QString> llegit = column(c, "NomBreu", codi);
    if (!llegit) return llegit;
    return nomPerFitxer(*llegit);
}

Result<QString> NomsCompanyies::nom(const QString& codi)
{
    return llegitUnCop(noms_, codi, [&] { return NomCompanyia(c_, codi); });
}

Result<QString> NomsCompanyies::nomBreuFitxer(const QString& codi)
{
    return llegitUnCop(nomsBreus_, codi, [&] { return NomBreuFitxer(c_, codi); });
}

// Fills both tables of short names in a single read. The tables are built in locals and moved in
// only when the whole read succeeds: a failure halfway leaves breusPerCodi_ unset, and the next
// call starts afresh instead of trusting partial counts.
Result<> NomsCompanyies::llegeixNomsFitxer()
{
    if (breusPerCodi_) return {};
    QHash<QString, QString> breus;
    QHash<QString, int> perBreu;
    const Result<> llegits = c_.recorreEnFlux(
        "SELECT CodiCompanyia, NomBreu FROM Companyies", {}, [&](const QSqlQuery& q) {
            // A Null short name counts as the empty text, so companies without one share it and
            // are told apart by their codes.
            const QString breu = nomPerFitxer(q.isNull(1) ? QString() : q.value(1).toString());
            breus.insert(q.value(0).toString().toCaseFolded(), breu);
            ++perBreu[breu.toCaseFolded()];
        });
    if (!llegits) return llegits;
    breusPerCodi_ = std::move(breus);
    companyiesPerBreu_ = std::move(perBreu);
    return {};
}

Result<QString> NomsCompanyies::nomFitxer(const QString& codi)
{
    if (Result<> llegits = llegeixNomsFitxer(); !llegits) return llegits.failure();
    const auto breu = breusPerCodi_->constFind(codi.toCaseFolded());
    // A code that is not in the table has no short name to show, so the result is the bracketed
    // code alone, as in "(00006)".
    if (breu == breusPerCodi_->cend()) return ambCodi({}, codi);
    return nomFitxer(codi, *breu);
}

Result<QString> NomsCompanyies::nomFitxer(const QString& codi, const QString& nom)
{
    if (Result<> llegits = llegeixNomsFitxer(); !llegits) return llegits.failure();
    // Names of one text a file name tells apart by their case alone, or by
    // nothing: they differ only in what becomes "-" in both.
    const QString text = nomPerFitxer(nom).toCaseFolded();
    // The company's own short name is in the counts. When nom makes that same text, a count of 1
    // means nobody else has it; when nom is another name, only 0 does. So "SURRE" shared by two
    // companies counts 2 and becomes "SURRE(00006)" for the one with code 00006.
    const auto propi = breusPerCodi_->constFind(codi.toCaseFolded());
    const bool seu = propi != breusPerCodi_->cend() && propi->toCaseFolded() == text;
    const bool net = !nom.contains('/') && !nom.contains('(') && !nom.contains(')');
    return net && companyiesPerBreu_.value(text) == (seu ? 1 : 0) ? nom : ambCodi(nom, codi);
}

QString DescripcioNegoci(const QString& codi, bool facOblig)
{
    return typeName(codi, facOblig, false);
}

QString DescripcioNegociAngles(const QString& codi, bool facOblig)
{
    return typeName(codi, facOblig, true);
}

Result<AdrecaEnviament> DadesEnviament(Connexio& c, const QString& codi1,
                                       const QString& contacte1, const QString& codi2,
                                       const QString& contacte2)
{
    // A code of blanks alone counts as not given. The contact follows the company chosen, even
    // when contacte2 is empty.
    const bool second = !codi2.trimmed().isEmpty();
    AdrecaEnviament a;
    a.Codi = (second ? codi2 : codi1).trimmed();
    a.Contacte = second ? contacte2 : contacte1;
    const Result<std::optional<QSqlRecord>> llegida =
        c.primera("SELECT * FROM Companyies WHERE CodiCompanyia = ?", {a.Codi});
    if (!llegida) return llegida.failure();
    if (const std::optional<QSqlRecord>& company = *llegida) {
        a.Nom = text(*company, "Nom");
        a.NomBreu = text(*company, "NomBreu");
        a.Adreca = text(*company, "Adreca");
        a.CP = text(*company, "CP");
        a.Poblacio = text(*company, "Poblacio");
        a.Provincia = text(*company, "Provincia");
        a.Pais = text(*company, "Pais");
    }
    // Of the contacts marked for documentation, the one with the lowest NumContacte is used. It
    // replaces the contact passed and the whole address, so a field it leaves empty also blanks
    // the company's. Nom, NomBreu and Pais stay the company's.
    const Result<std::optional<QSqlRecord>> primer =
        c.primera("SELECT * FROM ContactesCompanyies WHERE CodiCompanyia = ? "
                  "AND EnviamentDocumentacio <> 0 ORDER BY NumContacte",
                  {a.Codi});
    if (!primer) return primer.failure();
    if (const std::optional<QSqlRecord>& contact = *primer) {
        a.Contacte = text(*contact, "NomContacte");
        a.Adreca = text(*contact, "Adreca");
        a.CP = text(*contact, "CP");
        a.Poblacio = text(*contact, "Poblacio");
        a.Provincia = text(*contact, "Provincia");
    }
    return a;
}

Result<AdrecaEnviament> Destinataris::de(const QString& codi1, const QString& contacte1,
                                         const QString& codi2, const QString& contacte2)
{
    // The null character between the parts keeps apart lists that would otherwise run together,
    // such as "AB", "C" and "A", "BC".
    const QString clau = QStringList{codi1, contacte1, codi2, contacte2}.join(QChar());
    return llegitUnCop(llegits_, clau,
                       [&] { return DadesEnviament(c_, codi1, contacte1, codi2, contacte2); });
}
