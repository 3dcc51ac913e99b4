// Another workstation for the counter tests: takes numbers from a counter of
// the database it is given and prints them, one a line.
//
//   pren_comptador (--fitxer FILE | --servidor HOST:PORT --dades DB --usuari USER)
//                  --comptador NAME --quants N [--bloc SIZE]
//
// With --bloc it takes N blocks of SIZE numbers, each on the connection it
// keeps for them, and prints every number of each block.

#include "db/Connexio.h"
#include "foundation/Comptadors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

const Comptador* perNom(const QString& nom)
{
    for (const Comptador* k : {&comptadors::idMEC, &comptadors::idMED, &comptadors::idBorder,
                               &comptadors::ComptadorRisc})
        if (k->nom == nom) return k;
    return nullptr;
}

ParametresConnexio parametres(const QCommandLineParser& args)
{
    ParametresConnexio p;
    if (args.isSet("fitxer")) {
        p.fitxer = args.value("fitxer");
        return p;
    }
    p.motor = Motor::PostgreSQL;
    p.servidor = args.value("servidor");
    p.nomDades = args.value("dades");
    p.usuari = args.value("usuari");
    p.autenticacioServidor = true;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* opcio :
         {"fitxer", "servidor", "dades", "usuari", "comptador", "quants", "bloc"})
        args.addOption({opcio, opcio, "value"});
    args.process(app);

    QTextStream out(stdout), err(stderr);
    const Comptador* comptador = perNom(args.value("comptador"));
    const auto c = Connexio::obre(parametres(args));
    if (!comptador || !c) {
        err << "cannot start: " << (comptador ? c.failure().message() : "unknown counter")
            << Qt::endl;
        return 2;
    }
    // What a workstation would be told: a failure, or a counter that wrapped.
    Notices avisos;
    const int quants = args.value("quants").toInt();
    const int bloc = args.value("bloc").toInt();
    for (int i = 0; i < quants; ++i) {
        if (bloc <= 0) {
            const Result<int> n = NumeroAmbAvisos(SeguentComptador(*c.value(), *comptador), avisos);
            out << (n ? *n : -1) << '\n';
            continue;
        }
        const Result<int> primer =
            NumeroAmbAvisos(BlocComptadorA(*c.value(), *comptador, bloc), avisos);
        for (int n = 0; primer && n < bloc; ++n)
            out << *primer + n << '\n';
    }
    for (const Notice& avis : avisos)
        err << avis.text << Qt::endl;
    return avisos.isEmpty() ? 0 : 1;
}
