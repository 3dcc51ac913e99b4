#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connexio;

// The refusal of a list that has no definition.
inline const QString SenseLlista = QStringLiteral("No se encontró ninguna lista disponible");

// One column of a list definition, as `Llistes` keeps it.
struct ColumnaDefinida {
    QString Llista;
    int NumCamp = 0;
    QString NomCamp;
    QString Titol;
    int Tamany = 1000;
    bool OrdreInicial = false;
};

// Reads and writes the list definitions (`SeleccioLlistes`) and their
// columns (`Llistes`). Failures leave the database as it was and say why:
// the engine's error number and text.
class DefinicionsLlistes {
public:
    explicit DefinicionsLlistes(Connexio& c)
        : c_(c)
    {
    }

    Result<QStringList> llistesPossibles();
    Result<QStringList> llistesDefinides();
    // The list's statement; nullopt when the list has no definition.
    Result<std::optional<QString>> sentencia(const QString& llista);
    // The column; nullopt when the list has no column of that number.
    Result<std::optional<ColumnaDefinida>> columna(const QString& llista, int numCamp);

    // The fields a column may show: each field of the list's statement, in
    // brackets, qualified by its table when two tables give the same name.
    Result<QStringList> campsDisponibles(const QString& llista);
    // The number a new column of the list takes: the highest plus 1.
    Result<int> seguentNumCamp(const QString& llista);

    // Refused with "Instrucción SQL incorrecta" unless the statement is one
    // read-only SELECT that the database runs.
    Result<> desaDefinicio(const QString& llista, const QString& sql, bool afegint);
    // The flag of the initial sort column is taken from the list's other
    // columns in the same transaction.
    Result<> desaColumna(const ColumnaDefinida& col, bool afegint);
    // A definition goes with all its columns, in one transaction.
    Result<> esborraDefinicio(const QString& llista);
    Result<> esborraColumna(const QString& llista, int numCamp);

private:
    Connexio& c_;
};
