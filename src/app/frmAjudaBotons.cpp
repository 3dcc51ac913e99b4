/*
 * Shows a fixed legend of toolbar pictures and their meanings in a grid, with a close button
 * below. The constructor walks the Explicacions table once, asks FinestraManteniment for the icon
 * that belongs to each button name, and works out the grid cell from the entry's position alone.
 * Adding or moving an entry therefore changes the layout as well as the text.
 */
#include "frmAjudaBotons.h"

#include "app/FinestraManteniment.h"

#include "foundation/Pantalla.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The maintenance toolbar's buttons, in the order they are explained; their
// pictures are the toolbar's own.
struct Explicacio {
    // The key given to FinestraManteniment::imatgeBoto, so it must be spelled as that function
    // expects.
    const char* boto;
    const char* text;
};

// Twelve entries at four per column fill three columns, read downwards.
constexpr Explicacio Explicacions[] = {
    {"cmbPrimer", "Ir directamente al primer registro"},
    {"cmbAnterior", "Ir al registro anterior"},
    {"cmbSeguent", "Ir al registro siguiente"},
    {"cmbDarrer", "Ir directamente al último registro"},
    {"cmbBorrar", "Eliminar registro"},
    {"cmbCercar", "Buscar registro. Seleccione antes el campo de búsqueda"},
    {"cmbLlista", "Lista de registros"},
    {"cmbImprimir", "Impresiones"},
    {"cmbAfegir", "Añadir un nuevo registro"},
    {"cmbModificar", "Modificar el registro actual"},
    {"cmbGravar", "Guardar los cambios efectuados"},
    {"cmbSortir", "No guardar los cambios/salir"},
};
constexpr int FilesPerColumna = 4;

} // namespace

frmAjudaBotons::frmAjudaBotons(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmAjudaBotons");
    setWindowTitle("Explicación de los botones");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < int(std::size(Explicacions)); ++i) {
        auto* imatge = new QLabel(this);
        imatge->setObjectName(QString("picBotons_%1").arg(i));
        imatge->setPixmap(style()
                              ->standardIcon(FinestraManteniment::imatgeBoto(
                                  QString::fromLatin1(Explicacions[i].boto)))
                              .pixmap(28, 28));
        imatge->setFixedSize(32, 32);
        auto* text = new QLabel(QString::fromUtf8(Explicacions[i].text), this);
        text->setObjectName(QString("lblLabels_%1").arg(i));
        // Each group of entries takes two grid columns, the picture and then its text. Entry 5
        // gives 2 * (5 / 4) = 2 and 5 % 4 = 1, so its picture is at row 1, column 2, and its text
        // in column 3.
        const int columna = 2 * (i / FilesPerColumna);
        grid->addWidget(imatge, i % FilesPerColumna, columna);
        grid->addWidget(text, i % FilesPerColumna, columna + 1);
    }
    auto* salida =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    salida->setObjectName("Salida");
    salida->setToolTip("Salir");
    connect(salida, &QPushButton::clicked, this, &QDialog::accept);
    // Row 4 is the first one below the entries; the span of 6 covers three pairs of columns and
    // has to grow if the table needs a fourth pair.
    grid->addWidget(salida, FilesPerColumna, 0, 1, 6, Qt::AlignRight);
    adjustSize();
    CentraFormulari(this);
}
