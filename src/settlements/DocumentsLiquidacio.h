#pragma once

#include "platform/Result.h"
#include "foundation/Documents.h"
#include "platform/Notices.h"

#include <QDate>
#include <QString>
#include <optional>

class Connexio;
class Sessio;

// The settlement entry a document is made of: one entry of a financial
// account, a settlement with a company or, of kind "S", with a sub-agent.
struct ApuntLiquidacio {
    qint64 CodiBanc = 0;
    qint64 NumApunt = 0;
    QDate DataApunt;
    QString CodiCia, NomCia, TipusCia;
    int TipusLiquidacio = 0; // 0 standard, 1 "2- C.C.Ced.", 2 "3- C.C.Reaseg."
    QVariant ImportApunt;

    bool subAgent() const { return TipusCia == QLatin1String("S"); }
};

// The entry, or why it cannot be read (one that does not exist among them).
Result<ApuntLiquidacio> LlegeixApunt(Connexio& c, qint64 codiBanc, qint64 numApunt);

// What the entry's documents are named after: the company's name as the
// entry keeps it, with its code after it where another company's short name
// makes the same text (NomsCompanyies::nomFitxer), "." and the entry's date.
Result<QString> CodiDocumentsApunt(Connexio& c, const ApuntLiquidacio& a);

// The settlement workbook of the entry: its lines with their amounts and
// totals on the template of its settlement type, saved as
// "Liquidacio_<number>_<company>.<yyyymmdd>.xlsx" (CodiDocumentsApunt)
// under the account documents' folder (of the entry's year when the folders
// go by year). An existing workbook of that name (or of the old ".xls" one)
// is replaced only when `reemplaca` agrees (No the default), else it is left
// alone. The workbook written, or why none was.
DocumentsFets GeneraFullLiquidacio(Sessio& s, qint64 codiBanc, qint64 numApunt,
                                   const Asks& reemplaca);
// The window's form (settlements_ui): the session's dialogs ask.
DocumentsFets GeneraFullLiquidacio(Sessio& s, qint64 codiBanc, qint64 numApunt);

// The payment order (kind 1, "OrdrePagament") or its authorisation (kind 2,
// "AutoritzacioOrdrePagament") of the entry, merged with the payee, the bank
// account and the amount; an existing one is left alone, with the notice. A
// failure before the merge (the entry) is the run's.
DocumentsFets GeneraOrdrePagament(Sessio& s, qint64 codiBanc, qint64 numApunt, int tipus);

// The nine values the payment order merges, in the order of its fields.
inline const QStringList CampsOrdrePagament = {"NomCia",    "NomBanc",      "AdrecaBanc",
                                               "CPBanc",    "PoblacioBanc", "CCC",
                                               "NomMoneda", "Import",       "Concepte"};
Result<QStringList> ValorsOrdrePagament(Connexio& c, const ApuntLiquidacio& apunt);

// How the settlement window opens the print window of one entry.
struct OberturaImpressioLiquidacio {
    static constexpr const char* Nom = "frmImpressionsLiquidacions";
    int CodiBanc = 0;
    int NumApunt = 0;
};
