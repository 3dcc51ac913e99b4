#include "Companyies.h"

#include "db/Connexio.h"

#include <QSqlQuery>

namespace {

QString column(Connexio& c, const char* name, const QString& codi)
{
    // The column name is one of ours, never typed: only the code is a value.
    const QVariant v = c.valor(
        QString("SELECT %1 FROM Companyies WHERE CodiCompanyia = ?").arg(QString::fromLatin1(name)),
        {codi});
    return v.isNull() ? QString() : v.toString();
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

QString typeName(const QString& codi, bool facOblig, bool english)
{
    const QString tipus = codi.right(3);
    if (tipus == "CQS" && facOblig)
        return english ? "Fac-Oblig Quota-Share Reinsurance Treaty"
                       : "Contrato de reaseguro Fac-Oblig Proporcional";
    for (const TypeName& t : TypeNames)
        if (tipus == QLatin1String(t.tipus))
            return QString::fromUtf8(english ? t.angles : t.castella);
    return {};
}

QString text(const QSqlQuery& q, const char* name)
{
    const QVariant v = q.value(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString NomCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Nom", codi);
}
QString PaisCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Pais", codi);
}
QString LogoCompanyia(Connexio& c, const QString& codi)
{
    return column(c, "Logo", codi);
}

QString NomBreuFitxer(Connexio& c, const QString& codi)
{
    QString name = column(c, "NomBreu", codi);
    for (QChar& ch : name) {
        const char16_t u = ch.unicode();
        const bool plain =
            (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!plain) ch = '-';
    }
    return name;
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
    const bool second = !codi2.trimmed().isEmpty();
    AdrecaEnviament a;
    a.Codi = (second ? codi2 : codi1).trimmed();
    a.Contacte = second ? contacte2 : contacte1;
    QSqlQuery company = c.executa("SELECT * FROM Companyies WHERE CodiCompanyia = ?", {a.Codi});
    if (!company.isActive()) return c.lastFailure();
    if (company.next()) {
        a.Nom = text(company, "Nom");
        a.NomBreu = text(company, "NomBreu");
        a.Adreca = text(company, "Adreca");
        a.CP = text(company, "CP");
        a.Poblacio = text(company, "Poblacio");
        a.Provincia = text(company, "Provincia");
        a.Pais = text(company, "Pais");
    }
    QSqlQuery contact = c.executa("SELECT * FROM ContactesCompanyies WHERE CodiCompanyia = ? "
                                  "AND EnviamentDocumentacio <> 0 ORDER BY NumContacte",
                                  {a.Codi});
    if (!contact.isActive()) return c.lastFailure();
    if (contact.next()) {
        a.Contacte = text(contact, "NomContacte");
        a.Adreca = text(contact, "Adreca");
        a.CP = text(contact, "CP");
        a.Poblacio = text(contact, "Poblacio");
        a.Provincia = text(contact, "Provincia");
    }
    return a;
}

Result<AdrecaEnviament> Destinataris::de(const QString& codi1, const QString& contacte1,
                                         const QString& codi2, const QString& contacte2)
{
    const QString clau = QStringList{codi1, contacte1, codi2, contacte2}.join(QChar());
    if (const auto llegit = llegits_.constFind(clau); llegit != llegits_.cend()) return *llegit;
    const Result<AdrecaEnviament> a = DadesEnviament(c_, codi1, contacte1, codi2, contacte2);
    if (a) llegits_.insert(clau, *a);
    return a;
}
