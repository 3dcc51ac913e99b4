/*
 * Brings delivered files into place by comparing modification times. ActualitzaFitxers sets the
 * order: packages are unpacked, then names and patterns go through CopiaFitxerSiMesNou, which
 * decides, and copia, which writes. Folder listings are cached in llistats_, so code that changes
 * a folder must drop or amend its listing. New fonts gather in fontsNoves_ until they are
 * registered together at the end.
 */
#include "RefrescFitxers.h"

#include "platform/Llancador.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// Pictures and office templates, old and new extensions.
const QStringList PatronsPlantilles = {"*.bmp", "*.xls", "*.xlsx", "*.doc", "*.docx"};
constexpr qint64 TrosCopia = 1024 * 1024;

// Compares the paths as text, without a closing slash or "..": "/a/b/" and "/a/B" count as the
// same folder. Links are not resolved.
bool MateixaCarpeta(const QString& a, const QString& b)
{
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

bool AcabaEn(const QString& nom, const char* extensio)
{
    return nom.endsWith(QLatin1StringView(extensio), Qt::CaseInsensitive);
}

} // namespace

RefrescFitxers::RefrescFitxers(CarpetesRefresc carpetes, ServeisRefresc serveis)
    : carpetes_(std::move(carpetes))
    , serveis_(std::move(serveis))
{
}

// Delivery folder first, then data folder: a file in both is taken from the
// data folder only when it is newer than what the delivery left in place.
void RefrescFitxers::ActualitzaFitxers()
{
    const QString& lliurament = carpetes_.lliurament;
    const QString& dades = carpetes_.dades;
    // Unpacking comes first so that the files from the packages are there for the copies below.
    DescomprimeixPaquets(lliurament);
    // This copies nothing: CopiaFitxerSiMesNou stops at executables, and the pass serves only to
    // notice a newer program.
    CopiaFitxersPatro(lliurament, carpetes_.recursos, "*.EXE");
    copiaFixos(lliurament, {"Buida.db", "Model.db", "Manual.pdf"});
    copiaPlantilles(lliurament);
    copiaPlantilles(dades);
    copiaFixos(dades, {"Model.db", "Buida.db", "Manual.pdf", carpetes_.nomPrograma + ".EXE"});
    // A fonts folder that could not be told is the root: nothing goes there.
    if (QDir::cleanPath(carpetes_.fonts) == "/") return;
    CopiaFitxersPatro(lliurament, carpetes_.fonts, "*.TTF");
    CopiaFitxersPatro(dades, carpetes_.fonts, "*.ttf");
    registraFontsNoves();
}

void RefrescFitxers::DescomprimeixPaquets(const QString& carpeta)
{
    const QStringList paquets = LlistatCarpeta(carpeta).coincidents("*.asc");
    for (const QString& nom : paquets) {
        const QString paquet = QDir(carpeta).filePath(nom);
        clsCryptoAPIandCompression(serveis_.avisa, serveis_.log)
            .DecompressFile(paquet, carpeta + '/');
        QFile::remove(paquet);
    }
    // The folder has gained files and lost its packages, so the cached listing is dropped and the
    // next use reads it again.
    llistats_.erase(carpeta);
}

void RefrescFitxers::CopiaFitxersPatro(const QString& origen, const QString& desti,
                                       const QString& patro)
{
    if (MateixaCarpeta(origen, desti)) return;
    for (const QString& nom : llistat(origen).coincidents(patro))
        CopiaFitxerSiMesNou(origen, desti, nom);
}

void RefrescFitxers::CopiaFitxerSiMesNou(const QString& origen, const QString& desti,
                                         const QString& nom)
{
    // Repeated here because copiaFixos calls this method without going through CopiaFitxersPatro.
    if (MateixaCarpeta(origen, desti)) return;
    const QFileInfo* font = llistat(origen).troba(nom);
    if (!font) return;
    if (AcabaEn(nom, ".exe")) {
        if (nom.compare(carpetes_.nomPrograma + ".EXE", Qt::CaseInsensitive) == 0)
            avisaProgramaNou(*font);
        return;
    }
    // This may add a listing to the map, but std::map does not move its elements, so `font`, taken
    // from the source's listing, stays valid.
    LlistatCarpeta& dest = llistat(desti);
    const QFileInfo* actual = dest.troba(nom);
    // Equal times count as up to date. As copia keeps the source's time, a file copied at one
    // start is not copied again at the next.
    if (actual && font->lastModified() <= actual->lastModified()) return;
    const bool nou = !actual;
    // An existing file keeps its own spelling, so that a name found in other capitals is replaced
    // and not doubled where the file system tells them apart.
    const QString nomDesti = nou ? nom : actual->fileName();
    if (!copia(*font, QDir(desti).filePath(nomDesti))) return;
    // Recorded at once, for the later pass over the data folder to compare against what the
    // delivery has just left.
    dest.anota(nomDesti);
    // A replaced font is known already.
    if (nou && AcabaEn(nom, ".ttf")) fontsNoves_ << QDir(desti).filePath(nomDesti);
}

LlistatCarpeta& RefrescFitxers::llistat(const QString& carpeta)
{
    // The listing is built only when the key is new. The key is the path as written, so two
    // spellings of one folder would have separate listings.
    return llistats_.try_emplace(carpeta, carpeta).first->second;
}

void RefrescFitxers::copiaPlantilles(const QString& origen)
{
    for (const QString& patro : PatronsPlantilles)
        CopiaFitxersPatro(origen, carpetes_.recursos, patro);
}

void RefrescFitxers::copiaFixos(const QString& origen, const QStringList& noms)
{
    for (const QString& nom : noms)
        CopiaFitxerSiMesNou(origen, carpetes_.recursos, nom);
}

// Told once per start, while the delivered program is newer than the one installed.
void RefrescFitxers::avisaProgramaNou(const QFileInfo& lliurat)
{
    // A missing installed file counts as older, so the notice is given then too.
    const QFileInfo installat(carpetes_.programa);
    if (programaAvisat_ ||
        (installat.exists() && lliurat.lastModified() <= installat.lastModified()))
        return;
    programaAvisat_ = true;
    serveis_.avisa({Notice::Kind::Information,
                    "Hay una versión nueva del programa. Instálela con el paquete del sistema."});
    if (serveis_.log)
        serveis_.log("Programa nou lliurat, " + lliurat.filePath() +
                     ": no s'executa, cal instal.lar el paquet del sistema");
}

// The copy keeps the delivered file's time, so that an old file delivered late
// never passes for newer than what the program's package installed.
bool RefrescFitxers::copia(const QFileInfo& font, const QString& desti)
{
    // QSaveFile does not create folders, so the target's must exist before it opens.
    QDir().mkpath(QFileInfo(desti).path());
    QFile in(font.filePath());
    // Writes to a temporary file that takes the target's name only at commit; a failure halfway
    // leaves the former copy whole.
    QSaveFile out(desti);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    while (ok && !in.atEnd()) {
        const QByteArray tros = in.read(TrosCopia);
        // An empty block before the end of the file means a read error; without this test the loop
        // might not end.
        ok = !tros.isEmpty() && out.write(tros) == tros.size();
    }
    // The flush must precede setFileTime, as buffered bytes written afterwards would change the
    // time again.
    ok = ok && out.flush() &&
         out.setFileTime(font.lastModified(), QFileDevice::FileModificationTime) && out.commit();
    if (!ok && serveis_.log)
        serveis_.log("No s'ha pogut copiar " + font.filePath() + " a " + desti + ": " +
                     (in.error() != QFileDevice::NoError ? in.errorString() : out.errorString()));
    return ok;
}

void RefrescFitxers::registraFontsNoves()
{
    if (fontsNoves_.isEmpty()) return;
    for (const QString& font : fontsNoves_)
        if (serveis_.afegeixFont) serveis_.afegeixFont(font);
    // Run once for the whole folder, after the last font, and not at all when no font was new.
    serveis_.llancador.executa("fc-cache", {carpetes_.fonts});
    fontsNoves_.clear();
}
