/*
 * Tells in which respects a live column differs from the template's. ComparaColumna() sets each
 * flag on its own, so several can be raised at once, and the engine decides which helpers judge
 * the type and whether the length counts.
 */
#include "ComparacioColumnes.h"

#include "db/Dialecte.h"
#include "db/Esquema.h"
#include "upgrade/Estructura.h"

namespace {

// A memo of the template is the same as a live text longer than this.
constexpr int MidaTextLlarg = 1000;

bool tipusIgualPostgres(const Columna& plantilla, const QString& viu)
{
    const QString esperat = Esquema::tipusMotor(plantilla, Motor::PostgreSQL);
    if (viu == esperat) return true;
    return plantilla.tipus == TipusCamp::Data && viu.startsWith("timestamp");
}

bool midaIgual(const Columna& plantilla, const Columna& viva)
{
    if (!esText(plantilla.tipus) || !esText(viva.tipus)) return true;
    if (plantilla.mida == viva.mida) return true;
    // A template text of length 0 matches a live length of 1001 but not one of 1000.
    return plantilla.mida == 0 && viva.mida > MidaTextLlarg;
}

} // namespace

QString AfinitatSQLite(const QString& tipus)
{
    const QString t = tipus.toUpper();
    // The order of the tests is SQLite's own and decides mixed names: "FLOATING POINT" is INTEGER,
    // because "POINT" contains "INT" and that is looked for before "FLOA".
    if (t.contains("INT")) return "INTEGER";
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return "TEXT";
    if (t.isEmpty() || t.contains("BLOB")) return "BLOB";
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB")) return "REAL";
    return "NUMERIC";
}

Veredicte ComparaColumna(const Columna& plantilla, const Columna& viva, const DetallColumna& detall,
                         Motor motor)
{
    Veredicte v;
    if (motor == Motor::PostgreSQL) {
        v.tipus = !tipusIgualPostgres(plantilla, detall.tipus);
        v.mida = !midaIgual(plantilla, viva);
    } else {
        v.tipus =
            AfinitatSQLite(Esquema::tipusMotor(plantilla, motor)) != AfinitatSQLite(detall.tipus);
    }
    v.nul = plantilla.notNull != viva.notNull;
    return v;
}

QString DefinicioCamp(const QString& nom, const QString& tipus, int mida, Motor motor)
{
    QString out = Dialecte(motor).NomCampSQL(nom) + ' ' + tipus;
    if (mida > 0) out += QString(" (%1)").arg(mida);
    return out;
}
