#pragma once

#include "BaseDadesBench.h"
#include "BenchMain.h"
#include "SessioBench.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

class InsercioMassiva;

// A contract for movements to be saved on: its header and movement type
// (`capcalera`), then placement lines 1 to `linies`, of reinsurers B0001
// onwards with the share `percentatge` gives each; up to the first failure.
Result<> EscriuContracteMoviments(Connexio& c, const QList<Sentencia>& capcalera,
                                  const QString& contracte, int linies,
                                  const std::function<double(int)>& percentatge);

// The database a benchmark works on and the session that works on it: an
// empty database the benchmark fills for itself, or a private copy of the
// synthetic office of a scale. Preparing stops at the first failure, whose
// reason error() gives; the benchmarks then skip with it.
class OficinaBench {
public:
    explicit OficinaBench(Dialegs::Boto resposta = Dialegs::Acceptar);
    explicit OficinaBench(const Escala& escala, Dialegs::Boto resposta = Dialegs::Acceptar);
    virtual ~OficinaBench() = default;
    OficinaBench(const OficinaBench&) = delete;
    OficinaBench& operator=(const OficinaBench&) = delete;

    bool ok() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    Sessio& sessio() { return entorn.sessio; }

    // A new folder's name for the documents of one run: `nom`, the run's
    // number and '/'. Each run writes into its own and none is removed while
    // the benchmark times: on a file system without a journal, each file made
    // soon after many were removed or replaced is placed by looking past all
    // of them, and the run would grow with the square of its documents.
    QString carpetaTanda(const QString& nom) { return QString("%1%2/").arg(nom).arg(++tandes_); }
    // The name of the floor's folder for the run carpetaTanda named last.
    QString carpetaTerra() const { return QString("terra%1").arg(tandes_); }

    BaseDadesBench base;
    SessioBench entorn;

protected:
    // Runs `omple` on the database, if given, then connects the session;
    // called by the derived office's constructor, once its own members exist.
    // False, with the reason kept, on the first failure.
    bool prepara(const std::function<bool()>& omple = {});

    // Each records the failure it meets and returns false.
    bool executa(const QString& sql, const QVariantList& valors = {});
    bool afegeix(InsercioMassiva& ins, const QVariantList& fila);
    bool acaba(std::initializer_list<InsercioMassiva*> insercions);

    QString error_;

private:
    int tandes_ = 0;
};

// The office of type O that a program's benchmarks share, one for each set of
// arguments it is made with: made on first use, let go of once the
// benchmarks have all run.
template <class O, class... Args> O& OficinaCompartida(Args... args)
{
    static std::map<std::tuple<Args...>, std::unique_ptr<O>> oficines;
    std::unique_ptr<O>& o = oficines[std::tuple<Args...>(args...)];
    if (!o) {
        o = std::make_unique<O>(args...);
        if (oficines.size() == 1) AlAcabar([] { oficines.clear(); });
    }
    return *o;
}

// The standard case's office that the large case (x:10) of a benchmark with
// a goal of growth runs beside its own (Terra::referencia), made with `args`;
// none for the standard case itself.
template <class O, class... Args> O* OficinaEstandard(const benchmark::State& state, Args... args)
{
    return state.range(0) == 10 ? &OficinaCompartida<O>(args...) : nullptr;
}
