#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>

// The cells of the large workbook, the same for our writer and its floor: a
// row of captions, then texts, dates and numbers in 32 columns.
namespace celes_llibre {

constexpr int Columnes = 32;
constexpr int Textos = 500;
constexpr int Dies = 365;

struct Cel {
    enum Tipus { Text, Data, Nombre } tipus;
    int index = 0; // of the text or the day
    double nombre = 0;
};

inline Cel cel(int fila, int columna)
{
    if (fila == 1 || columna % 4 == 0) return {Cel::Text, fila == 1 ? columna : fila % Textos};
    if (columna % 4 == 1) return {Cel::Data, fila % Dies};
    return {Cel::Nombre, 0, fila * 0.01 + columna};
}

// Made once, so that neither writer pays for building its values.
struct Valors {
    QStringList textos;
    QList<QByteArray> textosUtf8;
    QList<QDate> dies;

    Valors()
    {
        for (int i = 0; i < Textos; ++i) {
            textos << (i <= Columnes ? QString("Columna %1").arg(i) : QString("Texto %1").arg(i));
            textosUtf8 << textos.last().toUtf8();
        }
        for (int i = 0; i < Dies; ++i)
            dies << QDate(2024, 1, 1).addDays(i);
    }
};

} // namespace celes_llibre
