/*
 * Runs a stored list as a modal picker. `exec` calls `obre`, which reads the definition and has
 * `ordenaLlista` query the rows, put them in the grid and move the opener's row set to the chosen
 * row. Each change of order repeats that last part with a new row set. `done` then hands the
 * choice back through `tanca`, using the key values gathered in `clau_` or the opener's own
 * position.
 */
#include "frmLlista.h"

#include "app/SqlLectura.h"
#include "db/RowSet.h"
#include "foundation/BoundRowSet.h"
#include "foundation/Mides.h"
#include "foundation/Pantalla.h"
#include "foundation/Sessio.h"
#include "platform/Dialegs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

frmLlista::frmLlista(Sessio& sessio, QWidget* parent)
    : QDialog(parent)
    , sessio_(sessio)
{
    setObjectName("frmLlista");
    setWindowTitle("Llista");
    grdLlista_ = new QTableView(this);
    grdLlista_->setObjectName("grdLlista");
    grdLlista_->verticalHeader()->hide();
    cmdOrdenar_ = new QPushButton("Ordenar por ", this);
    cmdOrdenar_->setObjectName("cmdOrdenar");
    cmdOrdenar_->setAutoDefault(false);
    cmdSortir_ = new QPushButton(this);
    cmdSortir_->setObjectName("cmdSortir");
    cmdSortir_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdSortir_->setAutoDefault(false);

    auto* buttons = new QGridLayout;
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(2, 1);
    buttons->addWidget(cmdOrdenar_, 0, 1);
    buttons->addWidget(cmdSortir_, 0, 2, Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdLlista_);
    layout->addLayout(buttons);
    resize(width(), 420);

    connect(cmdOrdenar_, &QPushButton::clicked, this, &frmLlista::ordenaSeguent);
    connect(cmdSortir_, &QPushButton::clicked, this, &QDialog::close);
}

frmLlista::~frmLlista() = default;

RowSet* frmLlista::llista() const
{
    return llista_ ? &llista_->rows() : nullptr;
}

QString frmLlista::mostra(Sessio& sessio, const QString& nomLlista, RowSet* taulaDades,
                          const QStringList& claus, const QString& filtre,
                          const QVariantList& valorsFiltre, QWidget* parent)
{
    frmLlista w(sessio, parent);
    w.NomLlista = nomLlista;
    w.TaulaDades = taulaDades;
    w.Filtre = filtre;
    w.ValorsFiltre = valorsFiltre;
    // The keys are filled by position through these pointers: two names in `claus` leave the third
    // and fourth fields empty, and names after the fourth are ignored.
    QString* camps[] = {&w.NomCamp1Clau, &w.NomCamp2Clau, &w.NomCamp3Clau, &w.NomCamp4Clau};
    for (int k = 0; k < 4 && k < claus.size(); ++k)
        *camps[k] = claus[k];
    // The result code is not needed: `tanca` has prepared `ValorRetorn` however the window was
    // closed, and it stays empty when the opener's row set has a current row.
    w.exec();
    return w.ValorRetorn;
}

bool frmLlista::obre()
{
    // Arms the one hand-back of this opening. The flag starts as true, so a `done` before any
    // opening hands nothing back.
    tancada_ = false;
    ValorRetorn.clear();
    clau_.clear();
    const QStringList claus{NomCamp1Clau, NomCamp2Clau, NomCamp3Clau, NomCamp4Clau};
    if (const Result<> llegida = def_.llegeix(sessio_.connexio(), NomLlista, claus); !llegida) {
        sessio_.dialegs.mostra(llegida.failure());
        done(Rejected);
        return false;
    }
    // Too many columns only brings a message; the list still opens.
    if (def_.massaColumnes())
        sessio_.dialegs.informa("No se admiten más de 10 campos en una lista");
    // `ordenaLlista` has already shown its message, so only the closing remains.
    if (!ordenaLlista()) {
        done(Rejected);
        return false;
    }
    // Needs the grid's model, which exists only once `ordenaLlista` has succeeded, and comes
    // before the centring because it changes the window's size.
    ajustaMides();
    CentraFormulari(this);
    return true;
}

int frmLlista::exec()
{
    // A failed `obre` has already gone through `done`, so the modal loop must not start.
    if (!obre()) return Rejected;
    return QDialog::exec();
}

void frmLlista::ordenaSeguent()
{
    // The new order is only tried: if its query fails, the old column is put back, so that `def_`
    // still agrees with the rows left in the grid.
    const int actual = def_.columnaOrdre();
    def_.setColumnaOrdre(llista() ? def_.seguentOrdre(*llista()) : actual);
    if (!ordenaLlista()) def_.setColumnaOrdre(actual);
}

bool frmLlista::ordenaLlista()
{
    Connexio& c = sessio_.connexio();
    const QString sql = def_.consultaOrdenada(Filtre, Invers);
    // The new row set is built and opened apart from the one on show; a failure drops it here and
    // leaves the grid as it was.
    auto rs = std::make_unique<RowSet>(c, sql, ValorsFiltre);
    rs->setObjectName("datLlistaRS");
    rs->setSentenciaExterna();
    // A definition without columns, or a statement for which `MotiuNoLectura` gives a reason, is
    // refused before it reaches the database.
    bool ok = !def_.columnes().isEmpty() && MotiuNoLectura(sql).isEmpty();
    if (ok) {
        // The guard covers just the opening of the rows and ends with this block; if it could not
        // be set up, the statement is not run.
        LecturaSegura guard(c);
        ok = guard.ok() && rs->obre();
    }
    if (!ok) {
        sessio_.dialegs.error("Error en la instrucción SQL de la lista");
        return false;
    }
    mostraLlista(std::move(rs));
    posicionaTaulaDades();
    const auto& cols = def_.columnes();
    // The button names the order the next click gives, the caption the present one: sorted by
    // column 0 with column 1 next, the button shows the title of column 1.
    cmdOrdenar_->setText("Ordenar por " + cols[def_.seguentOrdre(*llista())].titol);
    setWindowTitle("LISTA (Ordenado por " + cols[def_.columnaOrdre()].titol + ")");
    return true;
}

// Each order is a statement of its own: the grid is handed its rows.
void frmLlista::mostraLlista(std::unique_ptr<RowSet> rs)
{
    const auto& cols = def_.columnes();
    QList<RowSetModel::Columna> columnes;
    // Fields and headings are paired by position up to the shorter of the two: five defined
    // columns over a statement with three fields give three grid columns.
    for (int i = 0; i < cols.size() && i < rs->nombreCamps(); ++i)
        columnes.append({rs->camp(i).nom, cols[i].titol, {}});
    // Kept because `rs` is null after the move, while the connection below still needs the row
    // set.
    RowSet* files = rs.get();
    // The binding and its open handler are made once, with the first order; later orders only
    // replace the rows, so opening a row does not accept twice.
    if (!llista_)
        llista_ =
            &(new BoundRowSet(std::move(rs), this))->showIn(grdLlista_, columnes).onOpen([this] {
                accept();
            });
    else
        llista_->setRows(std::move(rs));
    QList<AmpladaColumna> amplades;
    for (int i = 0; i < columnes.size(); ++i)
        amplades << AmpladaColumna{cols[i].amplada};
    AmpladesColumnes(grdLlista_, amplades);
    // Connected anew for each order, since the signal belongs to the row set and not to the grid.
    // Rows whose first column is blank do not move the opener.
    connect(files, &RowSet::mogut, this, [this, files](RowSet::Motiu m) {
        if (m == RowSet::Motiu::Moviment && files->teFila() &&
            !llista_->model()->text(files->posicio(), 0).isEmpty())
            posicionaTaulaDades();
    });
}

void frmLlista::posicionaTaulaDades()
{
    if (const RowSet* files = llista(); files && files->recordCount() > 0) {
        // Without the first key field among the columns a row cannot be identified, so the
        // opener's row set stays where it is.
        if (def_.columnaClau(0) < 0) return;
        clau_ = def_.valorsClau(*files);
    }
    // An opener in the middle of an edit is left alone: a move would save it.
    if (!TaulaDades || TaulaDades->mode() != RowSet::Mode::Cap) return;
    // With a key, the filter leaves the matching records and `moveFirst` makes the first of them
    // current; without one, the opener goes to its first record.
    if (clau_.isEmpty())
        TaulaDades->treuFiltre();
    else
        TaulaDades->setFiltre(clau_);
    TaulaDades->moveFirst();
}

// The window as wide as its columns, which are as wide as their headings.
void frmLlista::ajustaMides()
{
    // Columns of 100 and 200 pixels add up to 300: the grid then gets a minimum width of 300 +
    // Pixels(250) and the window a width of 300 + Pixels(500).
    int amplada = 0;
    for (int i = 0; i < grdLlista_->model()->columnCount(); ++i)
        amplada += grdLlista_->columnWidth(i);
    grdLlista_->setMinimumWidth(amplada + Pixels(250));
    resize(amplada + Pixels(500), height());
}

void frmLlista::done(int r)
{
    // The choice is handed back before the base class ends the dialog, so it is ready when `exec`
    // returns; the flag keeps a second `done` from repeating it.
    if (!tancada_) tanca();
    QDialog::done(r);
}

void frmLlista::tanca()
{
    tancada_ = true;
    // Taken while the filter is still on, because it marks the chosen record; it is set again once
    // the filter is gone. An opener in the middle of an edit keeps both its filter and its place.
    const RowSet::Marcador actual = TaulaDades ? TaulaDades->bookmark() : nullptr;
    if (!actual) {
        ValorRetorn = ClausulaClau(clau_, sessio_.connexio().dialecte());
        return;
    }
    if (TaulaDades->mode() == RowSet::Mode::Cap) {
        TaulaDades->treuFiltre();
        TaulaDades->setBookmark(actual);
    }
}
