#pragma once

#include "bordereaux/CanviLinies.h"
#include "bordereaux/ConsultaBorders.h"
#include "foundation/FitxaCapcalera.h"

// The rows the bordereau window shows: the headers of its year and "Ver"
// choice, and the lines of the current one in the order of its sort list.
class FitxaBorders : public FitxaCapcalera {
    Q_OBJECT
public:
    explicit FitxaBorders(Connexio& c, QObject* parent = nullptr);

    // Reads the headers of the view, the first current, and its lines.
    Result<> llegeix(const VistaBorders& vista);

    // The current bordereau's number; 0 when none is current or it is new.
    qint64 idBorder() const;
    // Its stored lines, for the work on them.
    LiniesCapcalera liniesCapcalera() const;

protected:
    Sentencia consultaLinies(int ordre) const override;

private:
    Connexio& c_;
};
