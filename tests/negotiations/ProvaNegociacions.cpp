/*
 * Fills a test database with the rows the negotiation tests start from, and reads back what
 * tables, grids and settings hold. The constructor lays the base rows once ProvaSessio has been
 * built, and the insert functions add to them through the same object. Offers and the risk
 * therefore rest on the negotiation row stored there.
 */
#include "ProvaNegociacions.h"

#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

ProvaNegociacions::ProvaNegociacions(const QString& accessos)
    : ProvaSessio(accessos)
{
    for (const QString& codi : {ContracteA, ContracteB})
        executa("INSERT INTO CapcaComu (Codi, Tipus) VALUES (?, 'FQS')", {codi});
    executa("INSERT INTO Negociacions (Codi) VALUES (?)", {Negociacio});
    executa("INSERT INTO AccionsDefinicio (Codi, Descripcio) VALUES (1, 'Llamada'), (2, 'Visita')");
    executa("INSERT INTO Gestors (Codi, Nom) VALUES (7, 'Marta'), (8, 'Pere')");
    executa("INSERT INTO Companyies (CodiCompanyia, NomBreu) VALUES ('00001', 'Reas Uno'),"
            " ('00002', 'Reas Dos')");
    executa("INSERT INTO ContactesCompanyies (CodiCompanyia, NumContacte, NomContacte) VALUES"
            " ('00001', 1, 'Ana'), ('00001', 2, 'Joan'), ('00002', 1, 'Zoe')");
}

void InsereixAccio(ProvaNegociacions& p, const AccioProva& a)
{
    // The names are fixed text: an AccioProva with another accio or gestor still stores "Llamada"
    // and "Marta" beside its code.
    p.executa("INSERT INTO AccionsRealitzades (CodiContracte, Comptador, CodiAccio,"
              " DescripcioAccio, DataHora, CodiGestor, NomGestor, CodiCompanyia, NomCia, Tema,"
              " Pendent) VALUES (?, ?, ?, 'Llamada', ?, ?, 'Marta', '00001', 'Reas Uno', ?, ?)",
              {a.contracte, a.comptador, a.accio, a.moment, a.gestor, a.tema, a.pendent ? 1 : 0});
}

void CreaCompanyiesOfertes(ProvaNegociacions& p)
{
    p.executa("INSERT INTO Companyies (CodiCompanyia, NomBreu, TipusCia) VALUES"
              " ('00011', 'Alfa Re', 'R'), ('00012', 'Beta Re', 'R'),"
              " ('00021', 'Broker Uno', 'B'), ('00022', 'Broker Dos', 'B')");
    p.executa(
        "INSERT INTO NegociacionsRiscos (CodiRisc, NomRisc, PortaFoli) VALUES (5, 'Torre', 1)");
    // Changes the row the constructor inserted, writing the risk's name beside its code.
    p.executa("UPDATE Negociacions SET CodiRisc = 5, NomRisc = 'Torre' WHERE Codi = ?",
              {Negociacio});
}

void InsereixOferta(ProvaNegociacions& p, const OfertaProva& o)
{
    p.executa("INSERT INTO NegociacionsColocacio (Codi, CodiCia, CodiDovrel, NomCia, Tram,"
              " Resposta, PercentatgeEscrit, PercentatgeSignat, VeDePortafoli)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {o.negociacio, o.cia, o.dovrel, o.nomCia, o.tram, o.resposta, o.escrit, o.signat,
               o.veDePortafoli});
}

QStringList Accions(ProvaNegociacions& p, const QString& taula)
{
    // A bound parameter cannot stand for a table name, so it is joined into the text. The ORDER BY
    // lets callers compare the whole list.
    QSqlQuery q = ConsultaProva(p.c(), "SELECT CodiContracte, Comptador FROM " + taula +
                                           " ORDER BY CodiContracte, Comptador");
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + '/' + q.value(1).toString();
    return out;
}

QString CreaFitxerOferta(const QTemporaryDir& dir, const QString& nom)
{
    QFile f(dir.filePath(nom));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write("oferta");
    // Leaving the function destroys the QFile, which closes it, so the content is on disk before
    // the caller uses the path.
    return f.fileName();
}

QStringList ColumnaGraella(QWidget& w, const QString& graella, int columna)
{
    // The grid must exist under this name and have a model already, as neither is checked.
    const QAbstractItemModel* model = w.findChild<QTableView*>(graella)->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, columna).data().toString();
    return out;
}

RegistreProva::RegistreProva()
{
    // QSettings objects created from here on use these paths; the system store stays put while the
    // user's moves.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir_.filePath("system"));
    canviaUsuari("primer");
}

void RegistreProva::canviaUsuari(const QString& usuari)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(usuari));
}

QVariant RegistreProva::carpetaFitxers() const
{
    // Reads through a new QSettings each time; an invalid QVariant means nothing was stored.
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope, "Kelto", "Dovrel")
        .value("Dades/CamiDefecteFitxers");
}
