#pragma once

#include "bordereaux/CanviLinies.h"
#include "foundation/Sessio.h"

#include <QObject>
#include <QString>
#include <functional>

class FinestraManteniment;
class GraellaLinies;
class ModelLinies;
class QPushButton;
struct Failure;

// What the bordereau and settlement windows do with the lines of the header
// they show: mark or unmark them all, verify the marked ones, delete them
// after asking, and the double click on a line that marks it (or un-verifies
// it at once) or states one of its received amounts or percentages. Marks live in the grid;
// everything else is stored at once, and the window then shows the lines
// again with their totals, the marks of the other lines kept and the changed
// line's own mark dropped.
class AccionsLinies : public QObject {
    Q_OBJECT
public:
    struct Controls {
        GraellaLinies* graella;
        QPushButton* selTots; // nullptr in a window without them
        QPushButton* selCap;
        QPushButton* verificar;
        QPushButton* esborrar;
    };
    // What differs between the windows.
    struct Forma {
        Area area;         // the rights a change needs
        int columnaNumero; // "Nº": marks a line, or un-verifies it
        QString preguntaEsborrar;
    };

    // `linies` names the lines of the header shown; `recarrega` shows them
    // again.
    AccionsLinies(FinestraManteniment& finestra, const Controls& controls, Forma forma,
                  std::function<LiniesCapcalera()> linies, std::function<void()> recarrega);

    // Lines change only while the header is being modified, by a user who
    // may: the user is told when not.
    bool potCanviar();

private:
    ModelLinies* model() const;
    void marcaTotes(bool marca);
    void verifica();
    void esborra();
    void dobleClic(int fila, int columna);
    void canviaRebut(int fila, const RebutEditable& rebut);
    void canviaTaxa(int fila, const TaxaEditable& taxa);
    // The answer for a line's value, asked for with the value it holds as
    // the default; nullopt when the line may not change, the box was
    // cancelled or the default was accepted as shown.
    std::optional<QString> demana(int fila, const char* pregunta, const QString& perDefecte);
    // The lines shown again after the line of grid row `fila` changed.
    void recarregaLinia(int fila);
    void mostra(const Failure& f);

    FinestraManteniment& finestra_;
    Sessio& sessio_;
    GraellaLinies* graella_;
    Forma forma_;
    std::function<LiniesCapcalera()> linies_;
    std::function<void()> recarrega_;
};
