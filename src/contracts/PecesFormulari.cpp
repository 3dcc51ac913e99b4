/*
 * Makes the pieces of a form: frames, boxes, labels, checks, buttons, grids and rows. The
 * factories give each control an object name, and those for frames and indexed fields also record
 * it in c_, where other code finds it by name or index. Widgets are created without a parent, so
 * the caller has to place them in a layout, which gives them an owner. The plain button and grid
 * factories record nothing and leave that to their caller.
 */
#include "PecesFormulari.h"

#include "db/Controls.h"
#include "foundation/Pantalla.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The longest code whose box is sized by its characters; a longer text
// scrolls in a box of its design width.
constexpr int CaractersCodi = 10;

} // namespace

QGroupBox* PecesFormulari::marc(const char* nom, const QString& titol)
{
    auto* g = new QGroupBox(titol);
    g->setObjectName(QLatin1String(nom));
    // Building the layout with the box as its parent installs it, which files relies on.
    new QVBoxLayout(g);
    c_.marcs.insert(g->objectName(), g);
    return g;
}

QWidget* PecesFormulari::marcSenseVora(const char* nom)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(nom));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    c_.marcs.insert(w->objectName(), w);
    return w;
}

// The cast is unchecked: pass only a widget whose layout is a QVBoxLayout, as marc and
// marcSenseVora make them.
QVBoxLayout* PecesFormulari::files(QWidget* marc)
{
    return static_cast<QVBoxLayout*>(marc->layout());
}

// A limit of 0 keeps Qt's default maximum length, and a width of 0 leaves the box to the layout.
QLineEdit* PecesFormulari::caixa(int i, int caracters, int amplada, const QString& mostra)
{
    auto* box = new QLineEdit;
    box->setObjectName(NomControl("txtFields", i));
    if (caracters > 0) box->setMaxLength(caracters);
    // With a limit of 4 and no sample text, the width is worked out with MostraCodi(4). A limit of
    // 10 still counts as a code; 11, or no limit, passes the sample as given.
    const bool codi = caracters > 0 && caracters <= CaractersCodi;
    if (amplada > 0)
        AmpladaFixa(box, amplada, codi && mostra.isEmpty() ? MostraCodi(caracters) : mostra);
    c_.txtFields[i] = box;
    return box;
}

// Shares the txtFields array with caixa, so an index used for a memo cannot be used for a box as
// well: the later call would replace the earlier pointer.
QPlainTextEdit* PecesFormulari::memo(int i, int alcada)
{
    auto* box = new CampMemo;
    box->setObjectName(NomControl("txtFields", i));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setMinimumHeight(Pixels(alcada));
    c_.txtFields[i] = box;
    return box;
}

QLabel* PecesFormulari::visor(int i, int amplada, const QString& mostra)
{
    auto* l = new QLabel;
    l->setObjectName(NomControl("lblFields", i));
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setStyleSheet("background-color: #FFFFC0;");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AmpladaMinima(l, amplada, mostra);
    c_.lblFields[i] = l;
    return l;
}

// Recorded in lblFields like a visible label, so it can be bound and hold a value. Hiding it
// explicitly keeps it hidden when its parent is shown.
QLabel* PecesFormulari::ocult(int i)
{
    auto* l = new QLabel;
    l->setObjectName(NomControl("lblFields", i));
    l->setVisible(false);
    c_.lblFields[i] = l;
    return l;
}

QCheckBox* PecesFormulari::check(int i, const QString& text)
{
    auto* cb = new QCheckBox(text);
    cb->setObjectName(NomControl("chkFields", i));
    c_.chkFields[i] = cb;
    return cb;
}

QRadioButton* PecesFormulari::opcio(int i, const QString& text)
{
    auto* r = new QRadioButton(text);
    r->setObjectName(NomControl("optFields", i));
    c_.optFields[i] = r;
    return r;
}

QPushButton* PecesFormulari::botoArray(const char* array, int i, const QString& text,
                                       const QString& consell)
{
    auto* b = boto("", text, consell);
    // Replaces the empty name given by boto with the array name and index. Recording the button is
    // left to the caller.
    b->setObjectName(NomControl(array, i));
    return b;
}

QPushButton* PecesFormulari::boto(const char* nom, const QString& text, const QString& consell)
{
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(nom));
    b->setToolTip(consell);
    // In a dialog, Qt lets Enter press an auto-default button; turning this off keeps Enter in a
    // box from setting off one of these.
    b->setAutoDefault(false);
    return b;
}

QPushButton* PecesFormulari::navega(int i)
{
    auto* b = botoArray("cmbNavega", i, "...", {});
    b->setFixedWidth(Pixels(330));
    return c_.cmbNavega[i] = b;
}

QPushButton* PecesFormulari::taula(int i)
{
    auto* b = botoArray("cmbTaula", i, "T", {});
    b->setFixedWidth(Pixels(330));
    return c_.cmbTaula[i] = b;
}

// Puts the given widgets on the left and the delete and add buttons on the right, with the stretch
// between them. Both buttons are recorded under the same index i.
QHBoxLayout* PecesFormulari::botonsAux(int i, std::initializer_list<QWidget*> abans)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : abans)
        row->addWidget(w);
    row->addStretch();
    c_.cmbBorrarAux[i] = botoArray("cmbBorrarAux", i, "-", "Borrar Registro");
    c_.cmbAfegirAux[i] = botoArray("cmbAfegirAux", i, "+", "Añadir  Registro");
    row->addWidget(c_.cmbBorrarAux[i]);
    row->addWidget(c_.cmbAfegirAux[i]);
    return row;
}

QTableView* PecesFormulari::graella(const char* nom)
{
    auto* g = new QTableView;
    g->setObjectName(QLatin1String(nom));
    g->verticalHeader()->hide();
    // A figure wider than its column ends in "…" rather than breaking in two.
    g->setWordWrap(false);
    // Cells cannot be edited in place, whatever the model allows.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// A piece without a control becomes a plain label with its text, neither named nor recorded. The
// final stretch takes the spare width, so the pieces stay together on the left.
QHBoxLayout* PecesFormulari::fila(std::initializer_list<Peca> peces)
{
    auto* row = new QHBoxLayout;
    for (const Peca& p : peces) {
        if (p.control)
            row->addWidget(p.control);
        else
            row->addWidget(new QLabel(p.text));
    }
    row->addStretch();
    return row;
}
