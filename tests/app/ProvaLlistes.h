#pragma once

#include "BaseDadesProva.h"
#include "ServeisProva.h"
#include "app/FinestraManteniment.h"
#include "db/Binder.h"
#include "db/RowSet.h"
#include "foundation/Sessio.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

// A session over a fresh database with scripted dialogs, and the rows the
// list and search tests share: four companies, one with a quote in its code
// and two with one in their names.
struct ProvaLlistes : AmbBaseDades, ServeisProva {

    explicit ProvaLlistes(const QString& accessos = QString(13, 'E'))
    {
        sessio.ConnexioBD = db.altra();
        sessio.AccessosPerfil = accessos;
    }
    Connexio& c() { return sessio.connexio(); }

    bool companyies()
    {
        const char* rows[][3] = {{"00001", "R", "Mariana"},
                                 {"00002", "C", "O'Neill Re"},
                                 {"00003", "R", "Ana O'Neill"},
                                 {"O'B1", "R", "Omega"}};
        for (const auto& r : rows)
            if (!c().escriu(
                    "INSERT INTO Companyies (CodiCompanyia, TipusCia, Nom) VALUES (?, ?, ?)",
                    {r[0], r[1], QString::fromUtf8(r[2])}))
                return false;
        return true;
    }

    // A list over the companies: its statement and its columns, "NomCamp|Titol|OrdreInicial".
    bool llista(const QString& nom, const QString& sql, const QStringList& columnes)
    {
        if (!c().escriu("INSERT INTO LlistesPossibles (Llista) VALUES (?)", {nom}) ||
            !c().escriu("INSERT INTO SeleccioLlistes (Llista, SQL) VALUES (?, ?)", {nom, sql}))
            return false;
        for (int i = 0; i < columnes.size(); ++i) {
            const QStringList p = columnes[i].split('|');
            if (!c().escriu(
                    "INSERT INTO Llistes (Llista, NumCamp, NomCamp, Titol, Tamany, "
                    "OrdreInicial) VALUES (?, ?, ?, ?, 1000, ?)",
                    {nom, i + 1, p.value(0), p.value(1, p.value(0)), p.value(2, "0").toInt()}))
                return false;
        }
        return true;
    }
};

// A maintenance window over the currencies whose list button opens "Monedes".
class FinestraMonedes : public FinestraManteniment {
public:
    explicit FinestraMonedes(Sessio& s)
        : FinestraManteniment(s, Area::TaulesAuxiliars)
    {
        auto* layout = new QVBoxLayout(this);
        codi = new QLineEdit(this);
        nom = new QLineEdit(this);
        layout->addWidget(codi);
        layout->addWidget(nom);
        layout->addWidget(creaBarraEines());
        rs = new RowSet(s.connexio(), "SELECT * FROM Monedes ORDER BY CodiMoneda", {}, this);
        ObreFiles(*rs);
        Binder& b = addRows(*rs).binder();
        b.lliga(codi, "CodiMoneda");
        b.lliga(nom, "NomMoneda");
        setLlista("Monedes");
        b.mostra();
        canviaMode(ModeConsulta);
    }
    QLineEdit* codi;
    QLineEdit* nom;
    RowSet* rs;
};
