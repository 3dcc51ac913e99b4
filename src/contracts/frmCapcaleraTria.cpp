// The contract window's look-up buttons, its list of contracts and the
// premium box's redraw of the placement summary.
#include "frmCapcalera.h"

#include "app/frmLlista.h"
#include "contracts/ConsultaContractes.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "masters/frmCies.h"
#include "masters/frmTaulesAuxiliars.h"
#include "platform/Dialegs.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A header code and the lists and table that offer its values. The contact
// pickers list the contacts of the company whose code box is `companyia`.
struct Tria {
    int caixa;
    int nom; // the name's label; -1 for none
    const char* consulta;
    const char* llista;
    const char* clau;
    const char* tipusCia = ""; // a company picker's kind
    int companyia = -1;
    const char* pantalla = nullptr; // the code table's screen
};

const char* const Contactes = "SELECT NomContacte FROM ContactesCompanyies WHERE CodiCompanyia = ?";
const char* const Companyies = "SELECT CodiCompanyia, NomBreu FROM Companyies WHERE TipusCia = ?";

const Tria Tries[8] = {
    {.caixa = 1,
     .nom = 4,
     .consulta = "SELECT Codi, NomOrigen FROM Origen",
     .llista = "Origen",
     .clau = "Codi",
     .pantalla = "Origen"},
    {.caixa = 2,
     .nom = 5,
     .consulta = "SELECT CodiRam, NomRam FROM Rams",
     .llista = "Rams",
     .clau = "CodiRam",
     .pantalla = "Rams"},
    {.caixa = 6,
     .nom = -1,
     .consulta = Contactes,
     .llista = "Contactes",
     .clau = "NomContacte",
     .companyia = 5},
    {.caixa = 5,
     .nom = 2,
     .consulta = Companyies,
     .llista = "Companyies",
     .clau = "CodiCompanyia",
     .tipusCia = "C"},
    {.caixa = 8,
     .nom = 3,
     .consulta = Companyies,
     .llista = "Companyies",
     .clau = "CodiCompanyia",
     .tipusCia = "D"},
    {.caixa = 12,
     .nom = 7,
     .consulta = "SELECT CodiMoneda, NomMoneda FROM Monedes",
     .llista = "Monedes",
     .clau = "CodiMoneda",
     .pantalla = "Monedes"},
    {.caixa = 11,
     .nom = 15,
     .consulta = "SELECT Codi, Nom FROM Gestors",
     .llista = "Gestors",
     .clau = "Codi",
     .pantalla = "Gestors"},
    {.caixa = 9,
     .nom = -1,
     .consulta = Contactes,
     .llista = "Contactes",
     .clau = "NomContacte",
     .companyia = 8},
};

} // namespace

void frmCapcalera::connectaTries()
{
    for (int i = 0; i < int(std::size(Tries)); ++i) {
        connect(ui_.cmbNavega[i], &QPushButton::clicked, this, [this, i] { navega(i); });
        if (ui_.cmbTaula[i])
            connect(ui_.cmbTaula[i], &QPushButton::clicked, this, [this, i] { obreTaula(i); });
    }
    ui_.caixa(18)->installEventFilter(this);
}

// The list's choice, or its first row when closed without one.
void frmCapcalera::navega(int i)
{
    const Tria& t = Tries[i];
    QString filtre;
    QVariantList valors;
    if (t.companyia >= 0) {
        filtre = " Where CodiCompanyia = ?";
        valors = {ui_.caixa(t.companyia)->text()};
    } else if (*t.tipusCia) {
        filtre = " Where TipusCia = ?";
        valors = {QString::fromLatin1(t.tipusCia)};
    }
    RowSet files(sessio().connexio(), QString::fromLatin1(t.consulta), valors);
    if (!files.obre()) return sessio().dialegs.error(files.error());
    frmLlista::mostra(sessio(), t.llista, &files, {t.clau}, filtre, valors, this);
    if (files.teFila()) posaTriat(i, files.valor(0), t.nom < 0 ? QVariant() : files.valor(1));
}

// The code table's window, for the user to keep its rows and choose one.
void frmCapcalera::obreTaula(int i)
{
    const Tria& t = Tries[i];
    if (!t.pantalla && !*t.tipusCia) return;
    const QString clausula = t.pantalla
                                 ? ObreTaulaAuxiliar(sessio(), t.pantalla, this)
                                 : frmCies::tria(sessio(), QString::fromLatin1(t.tipusCia), this);
    if (clausula.trimmed().isEmpty()) return;
    // The window's key clause quotes its values as the engine reads them.
    RowSet files(sessio().connexio(),
                 QString::fromLatin1(t.consulta).section(" WHERE ", 0, 0) + " WHERE " + clausula);
    if (!files.obre()) return sessio().dialegs.error(files.error());
    if (files.teFila()) posaTriat(i, files.valor(0), files.valor(1));
}

// As if typed: the code reaches the header when the contract is saved.
void frmCapcalera::posaTriat(int i, const QVariant& codi, const QVariant& nom)
{
    const Tria& t = Tries[i];
    ui_.caixa(t.caixa)->setText(codi.toString());
    binder()->marcaCanviat(ui_.txtFields[t.caixa]);
    if (t.nom >= 0) ui_.lblFields[t.nom]->setText(nom.toString());
}

void frmCapcalera::onLlista()
{
    RowSet* capcaleres = dades();
    if (!capcaleres) return;
    const FiltreLlista filtre = FiltreLlistaContractes(ui_.comboFields[0]->currentText(),
                                                       ui_.comboFields[1]->currentText());
    frmLlista::mostra(sessio(), "Contractes", capcaleres, {"Codi"}, filtre.sql, filtre.valors,
                      this);
}

// Leaving the premium box changed redraws the placement summary for it.
bool frmCapcalera::eventFilter(QObject* watched, QEvent* event)
{
    if (QLineEdit* prima = ui_.caixa(18); watched == prima) {
        if (event->type() == QEvent::FocusIn) primaEnEntrar_ = prima->text();
        if (event->type() == QEvent::FocusOut && prima->text() != primaEnEntrar_)
            CalculaResumColocacio(codi(), ui_.caixa(13)->text(), prima->text());
    }
    return FinestraManteniment::eventFilter(watched, event);
}
