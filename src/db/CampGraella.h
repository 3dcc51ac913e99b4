#pragma once

#include <QString>

// A column of a grid over a row set: the field it shows, its caption and the
// form of its values. Logic that says what a grid shows lists these; the
// window's model (RowSetModel) shows them.
struct CampGraella {
    QString camp;
    QString titol;
    // "#,##0.00" and the like for numbers, a date pattern ("dd/MM/yy") for
    // dates, the two texts of a flag ("Sí;No"); empty: by the field's class.
    QString format;
};
