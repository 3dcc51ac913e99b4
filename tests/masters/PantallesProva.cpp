/*
 * Prepares what a code-table window test reads: the session's connection and rights, and the rows
 * that define a screen, its fields and its external relations. These rows are tied together by the
 * screen code, so creaPantalla and creaGuarda need the same `codi`.
 */
#include "PantallesProva.h"

#include "BaseDadesProva.h"

#include <QTest>

Serveis::Serveis(BaseDadesProva& db, const QString& accessos)
{
    sessio.ConnexioBD = db.altra();
    sessio.AccessosPerfil = accessos;
}

void creaPantalla(Connexio& c, const QString& codi, const QString& sql, const QStringList& claus,
                  const QList<CampProva>& camps)
{
    // value() gives a null string past the end of the list, so a screen with a one-field key
    // passes one name and the other two are bound as null strings.
    ExecutaSQL(c,
               "INSERT INTO TaulesAuxiliarsDefinicioPantalles (CodiPantalla, "
               "TitolPantalla, Alt, Ample, InstruccioSQL, PosicioPermisos, "
               "NomCamp1ClauPrimaria, NomCamp2ClauPrimaria, NomCamp3ClauPrimaria) "
               "VALUES (?, ?, 6000, 8000, ?, 6, ?, ?, ?)",
               {codi, codi, sql, claus.value(0), claus.value(1), claus.value(2)});
    for (int i = 0; i < camps.size(); ++i) {
        const CampProva& p = camps[i];
        // A y1 of 0 places the field by its line: the third one, i = 2, goes to 240 + 420 * 2 =
        // 1080.
        const QVariant y = p.y1 == QVariant(0) ? QVariant(240 + 420 * i) : p.y1;
        ExecutaSQL(c,
                   "INSERT INTO TaulesAuxiliarsDefinicioCamps (CodiPantalla, NumLinia, "
                   "TipusCamp, Y1, X1, Alt, Ample, NomCamp, Origen, Obligatori) "
                   "VALUES (?, ?, ?, ?, 2000, 315, 3000, ?, ?, ?)",
                   {codi, i + 1, p.tipus, y, p.camp, p.origen, p.obligatori});
    }
}

void creaGuarda(Connexio& c, const QString& codi, int numRestriccio, int numLinia,
                const QString& taula, const QString& origen, const QString& desti)
{
    ExecutaSQL(c,
               "INSERT INTO TaulesAuxiliarsRelacionsExternes (CodiPantalla, "
               "NumRestriccio, NumLinia, NomTaulaDesti, NomCampOrigen, NomCampDesti) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               {codi, numRestriccio, numLinia, taula, origen, desti});
}
