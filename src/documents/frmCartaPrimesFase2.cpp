/*
 * Lists the pending premiums that match the filter and writes the notices of the marked ones. The
 * constructor builds the grid and fills it once through llista(); the buttons and double clicks
 * then change only the text of the first column. genera() reads those marks back and takes the
 * movement from primes_ at the same index, so grid rows and list must keep the same order: sorting
 * the grid alone would send notices for other movements.
 */
#include "documents/frmCartaPrimesFase2.h"

#include "app/ControlsEditor.h"
#include "documents/RegistresContracte.h"
#include "foundation/DocumentsDialegs.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "foundation/Registres.h"
#include "foundation/RegistresDialegs.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"
#include "platform/Regional.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int ColumnaMarca = 0;
// The mark is kept nowhere but in the cell's text, and any other text counts as unmarked.
const QString Marcada = QStringLiteral("V");
// One entry for each grid column, from left to right; a column added to the grid needs its own
// here.
const QList<AmpladaColumna> AmpladesAvisos{
    500, {800, MostraDataCurta}, {2300, MostraContracte}, 700, 3000, 3000, {1300, MostraImport}};

// The flags leave out editing, so a mark changes only through marca().
QTableWidgetItem* CellaAvis(const QString& text, Qt::Alignment alineacio = Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alineacio);
    return item;
}

} // namespace

frmCartaPrimesFase2::frmCartaPrimesFase2(Sessio& sessio, const FiltreAvisosPrimes& filtre,
                                         QWidget* parent)
    : QDialog(parent)
    , s_(sessio)
    , filtre_(filtre)
{
    setObjectName("frmCartaPrimesFase2");
    setWindowTitle("Carta de aviso de pago de primas (fase 2/2)");
    grdDetall_ = Anomena(new QTableWidget(0, 7, this), "grdDetall");
    grdDetall_->setHorizontalHeaderLabels(
        {"Gen.", "Fecha", "Código", "Nº Gral", "Asegurado", "Compañía", "Importe"});
    grdDetall_->horizontalHeaderItem(6)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdDetall_->verticalHeader()->hide();
    grdDetall_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDetall_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AmpladesColumnes(grdDetall_, AmpladesAvisos);
    AmpladaMinimaColumnes(grdDetall_);
    // Toggles the mark from a double click on any cell of the row, not just the first column.
    connect(grdDetall_, &QTableWidget::cellDoubleClicked, this, [this](int fila) {
        marca(fila, grdDetall_->item(fila, ColumnaMarca)->text() != Marcada);
    });
    chkFields_ = Anomena(new QCheckBox("Avisar si los documentos son previamente existentes", this),
                         "chkFields_0");
    chkFields_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdDetall_, 1);
    layout->addWidget(chkFields_);
    layout->addWidget(creaBotons());
    resize(Pixels(12000), Pixels(6000));
    CentraFormulari(this);
    // Comes last because it fills the grid made above. A failed reading is told at once and the
    // window still opens, with an empty list.
    llista();
}

QWidget* frmCartaPrimesFase2::creaBotons()
{
    auto* barra = new QWidget(this);
    auto* fila = new QHBoxLayout(barra);
    // Buttons join the bar in the order of these calls, so the stretch added between them pushes
    // the last three to the right.
    const auto boto = [&](const char* nom, const char* text, const char* tip, auto accio) {
        QPushButton* b = Boto(this, nom, text, tip);
        connect(b, &QPushButton::clicked, this, accio);
        fila->addWidget(b);
    };
    boto("cmbSelTots", "Marcar", "Marcar todos los registros", [this] {
        for (int r = 0; r < grdDetall_->rowCount(); ++r)
            marca(r, true);
    });
    boto("cmbSelCap_0", "Desmarcar", "Desmarcar todos los registros", [this] {
        for (int r = 0; r < grdDetall_->rowCount(); ++r)
            marca(r, false);
    });
    fila->addStretch();
    // Nothing goes to a printer: both write the letters and open them.
    boto("cmbImprimir_0", "Visualizar", "Visualizar en pantalla", [this] { genera(); });
    boto("cmbImprimir_1", "Imprimir", "Imprimir", [this] { genera(); });
    boto("cmbSortir", "Salir", "Salir de  la pantalla", [this] { reject(); });
    return barra;
}

void frmCartaPrimesFase2::llista()
{
    Result<QList<PrimaPendent>> primes = PrimesPendents(s_.connexio(), filtre_);
    // Leaves before touching the grid or primes_, so both stay empty and agree with each other.
    if (!primes) return s_.dialegs.mostra(primes.failure());
    primes_ = std::move(*primes);
    // The rows must exist before the cells are set, as setItem does not add any. The count comes
    // from primes_, which gives each premium its row.
    grdDetall_->setRowCount(int(primes_.size()));
    for (int r = 0; r < grdDetall_->rowCount(); ++r) {
        const PrimaPendent& p = primes_[r];
        // Every premium starts marked, so the user takes out the ones that get no notice.
        grdDetall_->setItem(r, 0, CellaAvis(Marcada, Qt::AlignCenter));
        grdDetall_->setItem(r, 1, CellaAvis(FormataData(p.DataInicial, u"dd/mm/yy")));
        grdDetall_->setItem(r, 2, CellaAvis(p.Codi));
        grdDetall_->setItem(r, 3, CellaAvis(QString::number(p.NumMoviment)));
        grdDetall_->setItem(r, 4, CellaAvis(p.Assegurat));
        grdDetall_->setItem(r, 5, CellaAvis(p.Companyia));
        grdDetall_->setItem(
            r, 6,
            CellaAvis(p.Pendent.formata(FormatImportDocument), Qt::AlignRight | Qt::AlignVCenter));
    }
}

// Changes the text of a cell that is already there, so it may be called only for rows llista() has
// filled.
void frmCartaPrimesFase2::marca(int fila, bool marcada)
{
    grdDetall_->item(fila, ColumnaMarca)->setText(marcada ? Marcada : QString(" "));
}

void frmCartaPrimesFase2::genera()
{
    // Only the contract code and movement number go to the generator; the amounts and names shown
    // in the grid are not passed on.
    QList<MovimentAvisat> marcats;
    for (int r = 0; r < grdDetall_->rowCount(); ++r)
        if (grdDetall_->item(r, ColumnaMarca)->text() == Marcada)
            marcats.append({primes_[r].Codi, primes_[r].NumMoviment});
    // Declared outside the block because the result is needed after it. The block ends the busy
    // pointer before any dialog is shown.
    TiradaFeta fets;
    {
        const PunterOcupat ocupat;
        // The box warns of an earlier letter and keeps it; cleared, the
        // letter is replaced.
        fets = GeneraAvisosPrimes(s_, marcats, !chkFields_->isChecked());
    }
    // Comes before the check below so that a run that wrote only part of its letters still tells
    // what it wrote and how many are left.
    MostraDocumentsFets(
        s_, fets,
        {.final = MissatgeAvisosFets(fets.escrits().size(), fets.noEscrits), .obre = true});
    // A period with letters still to write is proposed again, not the next.
    if (fets.noEscrits > 0) return;
    // The period's end is kept, not the day of the run: after a period ending on 31 March the
    // first step proposes April, whatever day the letters were written.
    QString fins = FormataData(filtre_.fins);
    GravaParametre(s_.connexio(), s_.dialegs, ClauDataCartaPrimes, fins);
}
