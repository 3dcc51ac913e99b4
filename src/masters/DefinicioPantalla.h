#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class Connexio;

// The kinds of generated control, numbered as `TipusCamp` stores them.
enum class TipusControl { Etiqueta, Text, Check, Llista, DataCombo, Mascara, Memo, Graella };
constexpr int NombreTipusControl = 8;

// How many controls of a kind one screen can have: the size of its array.
int Capacitat(TipusControl tipus);

// The kinds of a masked box, as its `Origen` names them.
enum TipusMascara { MascaraHora = 0, MascaraData = 1 };

// One row of `TaulesAuxiliarsDefinicioCamps`, with the index it takes in its
// kind's array.
struct CampPantalla {
    int NumLinia = 0;
    TipusControl tipus = TipusControl::Etiqueta;
    int index = 0;
    QRect posicio; // twips
    QString NomCamp;
    QString Origen;
    int Obligatori = 0;

    // The whole number `Origen` holds for text boxes, memos and masked boxes.
    int origenEnter() const { return Origen.trimmed().toInt(); }
    bool esClau() const;
};

struct ColumnaGraella {
    QString camp;
    int ample = 0; // twips
    QString titol; // field name whose caption heads the column
};

// The detail grid: the grid screen gives its query and columns, the detail
// screen is opened on one of its rows.
struct GraellaPantalla {
    QString PantallaGraella;
    QString PantallaDetall;
    QString InstruccioSQL;
    bool cometes = false; // the link value is text
    QList<ColumnaGraella> columnes;
};

struct DefinicioPantalla {
    QString CodiPantalla;
    QString TitolPantalla;
    int Alt = 0;
    int Ample = 0;
    QString InstruccioSQL;
    int PosicioPermisos = 0;
    QStringList NomClau; // three names, "" for none
    QList<CampPantalla> camps;
    std::optional<GraellaPantalla> graella;

    // The control that holds key k (0..2): the last row of a key kind bound
    // to its column; nullptr when none is.
    const CampPantalla* controlClau(int k) const;
    QList<const CampPantalla*> controls(TipusControl tipus) const;
};

// Reads a screen's definition and refuses one the window cannot build,
// naming the screen and the row.
class LectorDefinicions {
public:
    explicit LectorDefinicions(Connexio& c)
        : c_(c)
    {
    }

    std::optional<DefinicioPantalla> llegeix(const QString& codi);
    QString error() const { return error_; }

private:
    bool llegeixPantalla(const QString& codi, DefinicioPantalla& d);
    bool llegeixCamps(DefinicioPantalla& d);
    bool llegeixGraella(const CampPantalla& camp, DefinicioPantalla& d);
    bool falla(const QString& codi, const QString& motiu, int linia = 0);

    Connexio& c_;
    QString error_;
};

// The message that refuses a screen whose definition cannot be built, naming
// the screen and, when there is one, the field row.
QString ErrorDefinicio(const QString& codi, const QString& motiu, int linia = 0);

// The n-th item (from 0) of a list whose items are separated by CR LF (or a
// line feed alone); "" past the last.
QString ElementLlista(const QString& text, int n);
// The items of a drop-down list: up to the first empty one.
QStringList ElementsLlista(const QString& text);
