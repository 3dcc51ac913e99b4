/*
 * Keeps the rules for a company apart from the window: its kinds, its next code, the checks before
 * a save and the clause that selects it. The kinds are looked up in the table TipusCompanyies, by
 * letter or by filter caption. What needs the database takes a Connexio and returns a Result, so a
 * failed read reaches the caller as a failure and not as a default value.
 */
#include "CompanyiaRegles.h"

#include "db/Connexio.h"
#include "db/Dialecte.h"
#include "foundation/Registres.h"

#include <algorithm>

namespace {

// Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts. The SQL
// range alone is not enough: '1A234' lies between '00000' and '99999' as text.
bool cincXifres(const QString& codi)
{
    return codi.size() == 5 &&
           std::all_of(codi.begin(), codi.end(), [](QChar ch) { return ch >= '0' && ch <= '9'; });
}

} // namespace

const TipusCompanyia* TipusPerLletra(const QString& lletra)
{
    for (const TipusCompanyia& t : TipusCompanyies)
        if (lletra.size() == 1 && lletra.at(0) == t.lletra) return &t;
    return nullptr;
}

// The match is exact, case included. "Todas" has no row in the table and so gives nullptr.
const TipusCompanyia* TipusPerFiltre(const QString& filtre)
{
    for (const TipusCompanyia& t : TipusCompanyies)
        if (filtre == QLatin1String(t.filtre)) return &t;
    return nullptr;
}

QStringList FiltresTipus()
{
    // Except for "Todas", each caption must equal a `filtre` of TipusCompanyies to the letter, or
    // TipusPerFiltre will not find it; the order is free.
    return {"Todas", "Cedente", "Reaseguradora", "RI Dovrel (Productor)", "RI Dovrel (Proveedor)",
            "Otras"};
}

Result<QString> SeguentCodiCompanyia(Connexio& c)
{
    // Five-digit codes sort as their numbers do; other five-character codes
    // in that range are passed over.
    int maxim = 0;
    // The highest code of five digits: the first met, the rest left unread.
    const Result<> llegits =
        c.recorreEnFlux("SELECT CodiCompanyia FROM Companyies WHERE length(CodiCompanyia) = 5"
                        " AND CodiCompanyia BETWEEN '00000' AND '99999'"
                        " ORDER BY CodiCompanyia DESC",
                        {}, [&maxim](const QSqlQuery& q) {
                            const QString codi = q.value(0).toString();
                            if (cincXifres(codi)) maxim = codi.toInt();
                            // True asks for the next row, false ends the reading. With '9A000' and
                            // '00412' stored, the first is passed over and the second sets maxim
                            // to 412.
                            return !cincXifres(codi);
                        });
    if (!llegits) return llegits.failure();
    if (maxim >= DarrerCodiCompanyia)
        return Failure("No quedan códigos de compañía por asignar: indique el código");
    // Padded with zeros to keep text order equal to number order: 412 gives "00413", and a table
    // without such codes gives "00001".
    return QString("%1").arg(maxim + 1, 5, 10, QChar('0'));
}

Result<int> DigitsCompte(Connexio& c)
{
    const Result<QString> digits = Parametre(c, "ComptaDigits", "8");
    if (!digits) return digits.failure();
    return digits->trimmed().toInt();
}

Result<> ComprovaCompanyia(const DadesCompanyia& f, int digitsCompte)
{
    Refusals errors;
    // Records a refusal and goes on, so that one attempt to save reports all the fields at fault
    // together.
    auto exigeix = [&errors](bool bo, const char* missatge, const char* camp) {
        if (!bo) errors.add(QString::fromUtf8(missatge), QString::fromLatin1(camp));
    };
    exigeix(!f.TipusCia.trimmed().isEmpty(), "Es obligatorio indicar un tipo de compañía",
            "TipusCia");
    exigeix(!f.Nom.trimmed().isEmpty(), "Es obligatorio indicar un nombre de compañía", "Nom");
    exigeix(!f.Pais.trimmed().isEmpty(), "Es obligatorio indicar el pais de compañía", "Pais");
    exigeix(!f.NomBreu.trimmed().isEmpty(),
            "Es obligatorio indicar un nombre abreviado de compañía", "NomBreu");
    // The length alone is checked, after trimming: with 8 digits "43000001" passes and "4300001"
    // is refused.
    exigeix(f.CompteComptable.trimmed().size() == digitsCompte,
            "Es obligatorio indicar la cuenta contable asignada a la compañía", "CompteComptable");
    exigeix(f.CompteComptableCorretatge.trimmed().size() == digitsCompte,
            "Es obligatorio indicar la cuenta contable de corretaje asignada a la compañía",
            "CompteComptableCorretatge");
    if (!errors.isEmpty()) return errors.failure();
    return {};
}

QString ClausulaCompanyia(const Dialecte& d, const QString& codi)
{
    return d.NomCampSQL("CodiCompanyia") + " = '" + DoblaCometes(codi) + '\'';
}
