#pragma once

#include "db/Motor.h"
#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Type classes of the columns, shared by both engines.
enum class TipusCamp {
    Text,
    Memo,
    Int16,
    Int32,
    Int64,
    Identitat,
    Import,
    Doble,
    Data,
    DataHora,
    Flag,
    Blob
};

bool esText(TipusCamp t);
bool esNumero(TipusCamp t);
// The column type code the SQL text helpers take (see Dialecte::ValorSQL).
short codiTipus(TipusCamp t);

// A value as boxes and grids show it: Spanish dates and numbers, amounts with
// two decimals (more when the amount holds them, so that the text reads back as
// the same amount), nothing for Null.
QString TextValor(const QVariant& valor, TipusCamp tipus);

// A typed number as a value of a numeric class: an amount as Import, a double
// as double, the whole classes as whole numbers. nullopt when the text is no
// number of the class (a fraction in a whole field, an amount beyond the
// largest).
std::optional<QVariant> NumeroDeText(const QString& text, TipusCamp tipus);

struct Columna {
    QString nom;
    TipusCamp tipus = TipusCamp::Text;
    int mida = 0; // defined size of text columns
    bool notNull = false;
    QString perDefecte;
};

struct Taula {
    QString nom;
    QList<Columna> columnes;
    QStringList clau;         // primary key columns
    QStringList restriccions; // constraint lines as written
    QStringList indexs;       // CREATE INDEX statements

    const Columna* columna(const QString& nom) const;
    int posicio(const QString& nom) const;
};

// The structure of the system's database, read from the engine-neutral text of
// schema/ and written out as each engine's DDL.
class Esquema {
public:
    // The structure the program was built with.
    static const Esquema& programa();
    // The template's definition rows, one statement each.
    static QStringList filesPlantilla();

    // Takes the structure from its text; why it cannot be read, naming the
    // statement or column.
    Result<> carrega(const QString& text);

    const QList<Taula>& taules() const { return taules_; }
    const Taula* taula(const QString& nom) const;

    QStringList ddl(Motor motor) const;

    // A column's type on the engine, as the engine itself names it, without
    // its collation, length check or identity ("citext", "INTEGER").
    static QString tipusMotor(const Columna& c, Motor motor);
    // A column's whole definition, as CREATE TABLE and ADD COLUMN take it.
    static QString columnaDdl(const Columna& c, Motor motor);

private:
    QString taulaDdl(const Taula& t, Motor motor) const;

    QList<Taula> taules_;
    QHash<QString, int> perNom_; // lower-case name -> index
};

// Splits SQL text into statements: one ends with ";" at the end of a line.
QStringList separaSentencies(const QString& text);
