#include "frmAjudaBotons.h"

#include "foundation/Pantalla.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The pictures of the maintenance toolbar's buttons, in the order they are explained.
struct Explicacio {
    QStyle::StandardPixmap imatge;
    const char* text;
};

constexpr Explicacio Explicacions[] = {
    {QStyle::SP_MediaSkipBackward, "Ir directamente al primer registro"},
    {QStyle::SP_MediaSeekBackward, "Ir al registro anterior"},
    {QStyle::SP_MediaSeekForward, "Ir al registro siguiente"},
    {QStyle::SP_MediaSkipForward, "Ir directamente al último registro"},
    {QStyle::SP_TrashIcon, "Eliminar registro"},
    {QStyle::SP_FileDialogContentsView, "Buscar registro. Seleccione antes el campo de búsqueda"},
    {QStyle::SP_FileDialogListView, "Lista de registros"},
    {QStyle::SP_FileIcon, "Impresiones"},
    {QStyle::SP_FileDialogNewFolder, "Añadir un nuevo registro"},
    {QStyle::SP_FileDialogDetailedView, "Modificar el registro actual"},
    {QStyle::SP_DialogSaveButton, "Guardar los cambios efectuados"},
    {QStyle::SP_DialogCloseButton, "No guardar los cambios/salir"},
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
        imatge->setPixmap(style()->standardIcon(Explicacions[i].imatge).pixmap(28, 28));
        imatge->setFixedSize(32, 32);
        auto* text = new QLabel(QString::fromUtf8(Explicacions[i].text), this);
        text->setObjectName(QString("lblLabels_%1").arg(i));
        const int columna = 2 * (i / FilesPerColumna);
        grid->addWidget(imatge, i % FilesPerColumna, columna);
        grid->addWidget(text, i % FilesPerColumna, columna + 1);
    }
    auto* salida =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    salida->setObjectName("Salida");
    salida->setToolTip("Salir");
    connect(salida, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(salida, FilesPerColumna, 0, 1, 6, Qt::AlignRight);
    adjustSize();
    CentraFormulari(this);
}
