#include "Actualitzacio.h"

#include "app/Versio.h"
#include "foundation/Sessio.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

bool ActualitzaVersio(Sessio& s, [[maybe_unused]] bool BuidaComuns)
{
    const bool copiaFeta = s.dialegs.pregunta(
        "Es recomendable realizar una copia de seguridad de la información antes de proceder a "
        "su actualización.\nHa realizado ya esta copia de seguridad?",
        Dialegs::No);
    if (!copiaFeta) return false;
    QFile::remove(CamiLogActualitzacio(s));
    EscriuLogActualitzacio(s, "Inici actualitzacio");
    EscriuLogActualitzacio(s, "Final actualitzacio");
    return true;
}

QString CamiLogActualitzacio(const Sessio& s)
{
    return QDir(s.CamiDades).filePath("ConversioA" + VersioPrograma.curta() + ".log");
}

bool EscriuLogActualitzacio(const Sessio& s, const QString& text)
{
    QFile log(CamiLogActualitzacio(s));
    if (!log.open(QIODevice::Append | QIODevice::Text)) return false;
    QTextStream(&log) << s.rellotge.ara().toString("dd/MM/yyyy HH:mm:ss") << ": " << text << '\n';
    return true;
}
