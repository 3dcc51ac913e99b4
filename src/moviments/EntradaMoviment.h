#pragma once

#include <QString>
#include <optional>

class RowSet;

// What the movement editor's boxes hold when its save is pressed, as typed:
// dates as "dd/mm/yyyy" (the bare mask "__/__/____", or nothing, for none),
// amounts as shown ("1.234,50 €"), and the check boxes and options. The names
// are those of the movement's fields that each box fills.
struct EntradaMoviment {
    QString DataInicial, DataFinal; // "Fecha movimiento:"
    QString DataValidacio;          // "Fecha validación:"
    QString Tipus;                  // "Tipo movimiento:"
    bool Corretatge = false;        // "Genera corretaje:"
    bool ComisioSubAgent = false;   // "Comis. Sub.:"
    bool EsLiquida = false;         // "Se liquida:"
    bool Anulat = false;            // "Anulado:"
    bool CalFerSuplements = false;  // "Genera suplementos:"
    // The flow: true for "Reaseguradora --> Cedente", false for
    // "Cedente --> Reaseguradora", nullopt while neither is chosen.
    std::optional<bool> CanviSigne;
    QString TipusBorder;      // "Tipo de bordereau:"
    QString TipusComunicacio; // "Controlar pago:"
    QString ImportTotal;      // "Importe Total:"
    bool ImportTotalSuma = false;
    QString TipusAcumulacio;
    QString SumaAssegurada; // "Suma Asegurada:"
    bool SumaAsseguradaSuma = false;
    QString FormaPagament;         // "Forma de pago:"
    int TipusLiquidacio = 0;       // 0 "1- Standard", 1 "2- C.C.Ced.", 2 "3- C.C.Reaseg."
    QString ImportCarrecContracte; // "Importe Cedido:"
    QString Concepte;              // "Descripción:"
    QString Referencia;            // "Núm Póliza:"
    QString ConcepteCostos;        // "Ref. Rea.:"
    QString ReferenciaSinistre;    // "Ref. siniestro:"
    QString DataSinistre;          // "Fecha siniestro:"
    QString Observacions;          // "Observaciones:"
    QString DataVencimentPagament; // "Fecha vencimiento:"
    bool VeureDesglos = false;     // the breakdown grid is shown

    bool operator==(const EntradaMoviment&) const = default;
};

// The editor's public fields that the save reads, set by its opener.
struct ContexteMoviment {
    int TipusTreball = 1; // 1 add, 2 modify
    QString CodiContracte;
    QString CodiCedent, CodiDovrel; // the contract's, written into every saved movement
    double Colocat = 0;             // the contract's placed percentage
};

// How the contract window opens the movement editor: the mode (1 add, 2
// modify, 3 consult), the contract (its code, placed percentage, cedent and
// intermediary, written into each movement saved, and payment warranty in
// days), the settlement type a new movement starts with, and the contract's
// movements, standing on the one to show.
struct OberturaMoviment {
    static constexpr const char* Nom = "frmMoviments";
    int TipusTreball = 1;
    QString CodiContracte;
    double Colocat = 0;
    QString CodiCedent, CodiDovrel;
    int DiesPPW = 0;
    int TipusLiquidacio = 0;
    RowSet* tDades = nullptr;
};
