#pragma once

#include <QDate>
#include <QString>

// The selection filter state. The candidate and search dialogs of bordereaux
// and settlements have no fields of their own: the window that opens one
// presets here what the dialog needs, the dialog starts from what it finds
// here and writes back what the user accepted, and the opener reads the
// outcome here once the dialog has closed. There is one state per session,
// shared by every window and dialog for the whole run and never saved, so a
// value accepted in one dialog is where the next dialog showing it starts.
struct FiltreSeleccio {
    // What the last dialog decided, for the opener that has just shown it.
    enum Resultat : short { Cancellat = 0, Preparat = 1, Acceptat = 2 };
    // Which settlement window opened the settlement dialogs.
    enum ModeLiquidacio : short { LiquidacioCompanyies = 2, LiquidacioSubAgents = 3 };

    short ResultatFiltre = Cancellat;
    short ModeFiltreLiq = 0;
    // Dates as typed, "dd/mm/yyyy"; "" leaves that end of the period open.
    QString FiltreDataInicial;
    QString FiltreDataFinal;
    QString FiltreTipusContracte; // "Todos" for every type
    QString FiltreCodiRam;
    QString FiltreDataBorder;    // only the lines of finalised bordereaux of this date
    QString FiltreTipusCia;      // "C", "D", "R" or "B"; "" for no company kind
    QString FiltreCodiCompanyia; // a sub-agent's code in the sub-agent settlement search
    QString FiltreCodiContracte;
    QString FiltreCodiBordero;
    bool FiltreImportZero = false; // also lines whose three amounts are zero
    qint32 FiltreNumApunt = 0;
    qint32 FiltreNumMoviment = 0; // only with FiltreCodiContracte
    // Status ranges as NomEstat names them; "Anulat" to "Liquidat" is every status.
    QString FiltreEstatDesde, FiltreEstatFins;
    QString FiltreEstatContrariDesde, FiltreEstatContrariFins;
    bool FiltreCostatCedent = false; // sub-agent settlements: the cedent side's sub-agents

    // Whether the opener goes on with what the dialog left.
    bool continua() const { return ResultatFiltre != Cancellat; }

    // What the bordereau window sets when it loads.
    void preparaBorders(const QDate& avui);
    // What the company and sub-agent settlement windows set when they load.
    void preparaLiquidacions(const QDate& avui);
};

// The contract-type value that stands for every type.
inline const QString TotsElsTipus = QStringLiteral("Todos");
// The year lists' entry for every year.
inline const QString TotsElsAnys = QStringLiteral("Todos");
