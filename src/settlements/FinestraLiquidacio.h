#pragma once

#include "bordereaux/FinestraLinies.h"
#include "db/Import.h"
#include "foundation/FiltreSeleccio.h"
#include "platform/Regional.h"
#include "settlements/FitxaLiquidacions.h"

#include <functional>

class AccionsLinies;
class ImportsTeclejats;
class QLineEdit;
struct FinalitzacioLiquidacio;

// What tells the two settlement windows apart in the steps they share.
struct PassosLiquidacio {
    // The list of the headers that the list and search buttons show.
    const char* llista;
    FiltreSeleccio::ModeLiquidacio modeFiltre;
    // The headers the search's state selects, among those of the "Ver" choice.
    Sentencia (*filtreCerca)(const FiltreSeleccio& f, bool modificables);
    // The lines of an entry, deleted inside the delete of the entry.
    Result<> (*esborraLinies)(Connexio& c, const QVariant& codiBanc, const QVariant& numApunt);
    // Whether a finalised entry is refused its delete.
    bool esborraNomesOberta;
};

// The base of the two settlement windows, with companies and with
// sub-agents: the entries of the office's financial accounts of the "Ver"
// choice, browsed with the lines of the one shown, modified, deleted with
// their lines, finalised, listed, searched and printed alike.
class FinestraLiquidacio : public FinestraLinies {
    Q_OBJECT
public:
    RowSet* datCapcaRS() const { return &fitxa_.capcaleres(); }
    // The lines of the entry shown, as the grid shows them.
    RowSet* datDetallRS() const { return &fitxa_.linies(); }

    // Reads the headers of the "Ver" choice again, the first shown.
    void CarregaCapcaleres();
    // Once the entry has lines, "Finalizar" and "V" open and what chose its
    // lines (the account, the company or sub-agent, the settlement type)
    // stays as it is, until the mode changes.
    virtual void BloquejaCapcalera() = 0;
    // "Finalizar": the window's own checks of what it shows
    // (comprovaTancament), the question, then the closing, which checks the
    // stored lines again; back to browsing once the entry is closed. A
    // refusal is told with the focus on its box; any failure leaves the entry
    // open and the window modifying it.
    void Finalitza();

protected:
    FinestraLiquidacio(Sessio& sessio, const PassosLiquidacio& passos,
                       const ConsultesLiquidacio& consultes, QWidget* parent);

    // Whether "Ver" shows the entries that may still be modified only.
    bool modificables() const;

    // The boxes where the real totals are typed, in the order of CampsReals
    // ("Total:" first): each is the box of its field for the save's
    // refusals, and a text typed into it that reads as an amount shows again
    // as one when it is left.
    void lligaReals(const QList<QLineEdit*>& caixes);
    // Shows the amounts in the real boxes, in the same order and `format`,
    // as the texts they hold on entering; a box without one shows blank.
    void posaReals(const QList<Import>& reals, const QString& format = FormatEuros);
    // Shows the entry's stored real totals so; false, having told why and
    // left the boxes as they were, when one cannot be read (the save would
    // write over it).
    bool mostraRealsDesats(const QString& format = FormatEuros);
    // The real totals as typed, read as the save reads them: the first box
    // that holds no amount refused with the save's message, about its field.
    Result<QList<Import>> realsTeclejats() const;

    // An entry goes with its lines; the first entry shows afterwards,
    // whatever the answer.
    void onBorrar() override;
    void onLlista() override;
    // The search moves the window to one of the entries of its "Ver" choice.
    void onCercar() override;
    void onImprimir() override;
    // Only an open entry is modified; with lines, its header stays as it is
    // (BloquejaCapcalera).
    void onModificar() override;
    // Being modified, the stored totals show as the amounts the save reads
    // back, before the edit begins: that is no change of the user's. A stored
    // total that cannot be read is told and not edited, since the save would
    // write over it.
    void canviaMode(int mode) override;
    // Moved past either end, the entry on screen stays. After a move or a
    // save the lines follow the entry shown and its status shows; then,
    // unless an entry is being added, its amounts (`desada`: a stored entry
    // is shown).
    void mostraRegistre() override;
    virtual void mostraImports(bool desada) = 0;

    // The closing of the entry (`codiBanc`, `numApunt`) with what the window
    // shows.
    using Tancament = std::function<Result<FinalitzacioLiquidacio>(const QVariant& codiBanc,
                                                                   const QVariant& numApunt)>;
    // The window's own checks before "Finalizar" asks, on what it shows, the
    // first refusal only (Failure::refusos, about the field of its box); or
    // the closing they let through.
    virtual Result<Tancament> comprovaTancament() = 0;

    FitxaLiquidacions fitxa_;
    AccionsLinies* accions_ = nullptr; // the line actions; a child of the window

private:
    // Back to browsing after an entry was finalised: the headers read again,
    // on that entry while the view still shows it ("Todos"); with none left,
    // the header and the grid show empty.
    void tornaANavegar(const QVariant& codiBanc, const QVariant& numApunt);
    // The entry's stored real totals, one for each real box, as the save
    // would write them back: refused when one cannot be read.
    Result<QList<Import>> realsDesats() const;

    const PassosLiquidacio& passos_;
    QList<QLineEdit*> reals_;
    ImportsTeclejats* teclejats_ = nullptr; // a child of the window
};
