#pragma once

#include "ProvaFinestres.h"
#include "ProvaSessio.h"
#include "db/RowSet.h"
#include "negotiations/frmNegociacioUna.h"

#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

inline const QString ContracteA = QStringLiteral("MAD-01/0000001/24/01-FQS");
inline const QString ContracteB = QStringLiteral("MAD-01/0000002/24/01-FQS");
inline const QString Negociacio = QStringLiteral("N000000120240301C0001");
inline const QString Generic = QStringLiteral(" GENERICO-ACCIONES");

// A session over a fresh database with two contracts and a negotiation, the
// action kinds 1 "Llamada" and 2 "Visita", the managers 7 "Marta" and 8
// "Pere", and the company 00001 "Reas Uno" with its contacts "Ana" and
// "Joan" (company 00002 has "Zoe").
struct ProvaNegociacions : ProvaSessio {
    explicit ProvaNegociacions(const QString& accessos = QString(13, 'E'));
};

// Reinsurers 00011 "Alfa Re" and 00012 "Beta Re", providing intermediaries
// 00021 "Broker Uno" and 00022 "Broker Dos", and the risk 5 "Torre" with
// the negotiation Negociacio under it.
void CreaCompanyiesOfertes(ProvaNegociacions& p);

// A stored placement offer of a negotiation.
struct OfertaProva {
    QString cia, dovrel;
    QVariant tram = 1;
    QString nomCia = {};
    QString resposta = {};
    double escrit = 0, signat = 0;
    int veDePortafoli = 0;
    QString negociacio = Negociacio;
};
void InsereixOferta(ProvaNegociacions& p, const OfertaProva& o);

// A negotiation's window as its opener shows it: a new one for an empty
// code, else the stored one. It lives on the heap: a delete closes it for good.
struct FinestraNegociacio {
    FinestraNegociacio(ProvaNegociacions& p, const QString& codi)
        : w(new frmNegociacioUna(p.sessio))
    {
        w->TipusTreball = codi.isEmpty() ? 1 : 2;
        w->Codi = codi;
        w->show();
    }
    ~FinestraNegociacio() { delete w.data(); }
    frmNegociacioUna& operator*() const { return *w; }
    frmNegociacioUna* operator->() const { return w.data(); }
    QPointer<frmNegociacioUna> w;
};

// The opener's side of an editor: the rows of one code in a table (its key
// column `campCodi`), standing on the first, and the editor on them in a
// mode; the test sets the editor's other members and shows it.
template <class Editor> struct EditorProva {
    EditorProva(ProvaNegociacions& p, const QString& taula, const QString& campCodi,
                const QString& codi, int mode)
        : files(p.sessio.connexio(),
                "SELECT * FROM " + taula + " WHERE " + campCodi + " = ? ORDER BY Comptador", {codi})
        , w(p.sessio)
    {
        if (!files.obre()) QFAIL(qPrintable(files.error()));
        files.moveFirst();
        w.TipusTreball = mode;
        w.tDades = &files;
    }

    RowSet files;
    Editor w;
};

// A stored contract action.
struct AccioProva {
    QString contracte;
    int comptador;
    QDateTime moment;
    bool pendent = true;
    int gestor = 7;
    int accio = 1;
    QString tema = QStringLiteral("Seguimiento");
};
void InsereixAccio(ProvaNegociacions& p, const AccioProva& a);

// The actions of a table in the order of their code and number, "code/number".
QStringList Accions(ProvaNegociacions& p, const QString& taula);

// A file holding "oferta" in the folder; its path, empty when it could not be written.
QString CreaFitxerOferta(const QTemporaryDir& dir, const QString& nom);

// A column of a window's grid as shown, top to bottom.
QStringList ColumnaGraella(QWidget& w, const QString& graella, int columna);

// Both settings stores of the workstation in a folder of their own while it
// lives; `canviaUsuari` gives the user's store another folder, as another
// user of the same workstation has.
class RegistreProva {
public:
    RegistreProva();
    void canviaUsuari(const QString& usuari);
    // The folder the file chooser remembers, machine-wide.
    QVariant carpetaFitxers() const;

private:
    QTemporaryDir dir_;
};
