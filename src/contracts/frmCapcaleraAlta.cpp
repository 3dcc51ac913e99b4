// The contract window's new contract and delete.
#include "frmCapcalera.h"

#include "contracts/EsborratContracte.h"
#include "contracts/LligamsCapcalera.h"
#include "db/Binder.h"
#include "foundation/Numeros.h"
#include "foundation/Registres.h"
#include "platform/Dialegs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void frmCapcalera::onAfegir()
{
    // The new row gets `TipusContracte`, so it would not belong to a list filtered by another
    // type.
    if (ui_.comboFields[0]->currentText() != TipusContracte) {
        sessio().dialegs.missatge("Para añadir un registro el filtro de tipo de contrato ha de ser "
                                  "el mismo con el que se abrió la pantalla: " +
                                      TipusContracte,
                                  Dialegs::Icona::Error);
        return;
    }
    RowSet& capcaleres = fitxa_.capcaleres();
    if (!potEscriure()) return;
    canviaMode(ModeAfegir);
    // Set before the row is added, so that a record display caused by the new row takes the new
    // contract's path in `mostraRegistre`.
    ContracteNou_ = true;
    if (!AfegeixRegistre(capcaleres, sessio().dialegs)) {
        // This also clears `ContracteNou_`, through `canviaMode`.
        canviaMode(ModeConsulta);
        return;
    }
    // The blank row is shown first; done later, it would overwrite the defaults that
    // `posaValorsNous` puts in the boxes.
    binder()->mostra();
    AjustaMarcProductor(true);
    posaValorsNous();
}

void frmCapcalera::posaValorsNous()
{
    Binder& b = *binder();
    RowSet& fila = fitxa_.capcaleres();
    QList<QPair<QString, QVariant>> valors;
    // Text set by code is marked as changed explicitly, so the binder counts the box as edited.
    const auto caixa = [&](int i, const QString& text) {
        auto* box = static_cast<QLineEdit*>(ui_.txtFields[i]);
        box->setText(text);
        b.marcaCanviat(box);
    };
    caixa(4, QString::number(sessio().rellotge.avui().year()));
    caixa(12, "EU");
    caixa(16, "0");
    caixa(13, FormataNumero(0, FormatTaxa));
    caixa(18, Import().formata(FormatImport));
    caixa(21, Import().formata(FormatImport));
    // The hours are kept as text: "24:00" means the end of the day, which a `QTime` cannot hold.
    for (const auto& [hora, camp, text] :
         {std::tuple{2, "HoraEfecte", "00:00"}, std::tuple{3, "HoraVenciment", "24:00"}}) {
        ui_.mtxtFields[hora]->setText(QString::fromLatin1(text));
        valors.append({camp, QString::fromLatin1(text)});
    }
    for (QCheckBox* check : ui_.chkFields) {
        check->setChecked(false);
        b.marcaCanviat(check);
    }
    ui_.lblFields[11]->setText(TipusContracte);
    ui_.lblFields[16]->setText("0");
    // The labels above are display; the row gets its values here, together with the two hours.
    valors += {{"Tipus", TipusContracte}, {"TeMoviments", 0}};
    if (Result<> r = fila.setValors(valors); !r) sessio().dialegs.error(r.failure().message());
    // These are the options with value 0 in `OpcionsTipus`. `setChecked` does not emit `clicked`,
    // so `triaOpcio` is called by hand. For 109 it writes 0 to `TipusFranquiciaCSL` and shows the
    // fixed deductible's frame.
    for (const int boto : {101, 103, 106, 109}) {
        ui_.optFields[boto]->setChecked(true);
        triaOpcio(boto);
    }
    // `posaDerivats` stores this option as `TipusLiquidacio` 0.
    ui_.optLiq[0]->setChecked(true);
    b.marcaCanviat(ui_.optLiq[0]);
}

// A contract with rows of its own is never deleted: the user is told which.
void frmCapcalera::onBorrar()
{
    RowSet& capcaleres = fitxa_.capcaleres();
    if (capcaleres.recordCount() <= 0 || !capcaleres.teFila() || !potEscriure()) return;
    const Result<QStringList> relacions =
        RelacionsContracte(sessio().connexio(), capcaleres.valor("Codi").toString());
    // If the related rows cannot be read, the contract is not deleted.
    if (!relacions) return sessio().dialegs.error(relacions.failure().message());
    if (!relacions->isEmpty()) {
        sessio().dialegs.missatge(MissatgeRelacionsContracte + "\n" + relacions->join("\n"),
                                  Dialegs::Icona::Error);
        return;
    }
    esborraFila(*boundRows().first(), "CapcaComu");
}

void frmCapcalera::onSortir()
{
    ContracteNou_ = false;
    FinestraManteniment::onSortir();
}
