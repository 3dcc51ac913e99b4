// The negotiations window rebuilding its tree over 5,000 negotiations of a
// thousand risks and 500,000 change-history rows on them that the benchmark
// writes (twenty managers and their users, half the rows seen, a watched
// field in most), under "En negociación" and under "Todas", beside its floor:
// the tree's statement with the same values read forward only, every value
// once.
#include "BaseDadesBench.h"
#include "BenchWidgets.h"
#include "SessioBench.h"
#include "Terra.h"
#include "contracts/PasNegociacio.h"
#include "db/InsercioMassiva.h"
#include "negotiations/ArbreNegociacions.h"
#include "negotiations/frmNegociacions.h"

#include <QDateTime>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr int Riscos = 1000;
constexpr int Negociacions = 5000;
constexpr int Historic = 500000;
constexpr int Gestors = 20;
const QString Usuari = "U01";

QString usuari(int gestor)
{
    return QString("U%1").arg(gestor, 2, 10, QChar('0'));
}

// The n-th negotiation: five a risk, on two offer dates, one in four through
// an intermediary.
QString codi(int n)
{
    const int risc = 1 + n % Riscos;
    const QDate data = QDate(2024, 1, 1).addDays(n / Riscos % 2 * 30);
    return CodiNegociacio(risc, data, QString("%1").arg(n, 5, 10, QChar('0')),
                          n % 4 == 0 ? "00002" : "");
}

// Watched fields and some that are not, of offers and of actions.
struct Canvi {
    const char* taula;
    const char* camp;
};
constexpr Canvi Canvis[] = {{"NegociacionsColocacio", "Resposta"},
                            {"NegociacionsColocacio", "PercentatgeEscrit"},
                            {"NegociacionsColocacio", "PercentatgeSignat"},
                            {"NegociacionsColocacio", "Observacions"},
                            {"NegociacionsColocacio", "Tram"},
                            {"NegociacionsAccions", "DescripcioAccio"},
                            {"NegociacionsAccions", "DataHora"}};

struct OficinaNegociacions {
    OficinaNegociacions() { ok = omple() && entorn.connecta(base, error); }

    bool omple()
    {
        if (!base.ok()) return falla(base.error());
        Connexio& c = base.connexio();
        Transaccio tx(c);
        InsercioMassiva gestors(c, "Gestors", {"Codi", "Nom", "CodiUsuari"});
        for (int g = 1; g <= Gestors; ++g)
            if (!gestors.afegeix({g, QString("Gestor %1").arg(g), usuari(g)})) break;
        // One risk in ten dropped, one in ten in portfolio.
        InsercioMassiva riscos(c, "NegociacionsRiscos",
                               {"CodiRisc", "NomRisc", "DeadOffer", "PortaFoli", "VeDePortafoli"});
        for (int r = 1; r <= Riscos; ++r)
            if (!riscos.afegeix({r, QString("Riesgo %1").arg(r % 97), r % 10 == 1 ? 1 : 0,
                                 r % 10 == 2 ? 1 : 0, 0}))
                break;
        for (InsercioMassiva* t : {&gestors, &riscos})
            if (Result<> escrit = t->buida(); !escrit) return falla(escrit.failure().message());
        InsercioMassiva negociacions(c, "Negociacions",
                                     {"Codi", "CodiRisc", "NomRisc", "DataOferta", "CodiCedent",
                                      "NomCedent", "CodiDovrel", "CodiGestor", "DeadOffer"});
        for (int n = 0; n < Negociacions; ++n) {
            const QString clau = codi(n);
            if (!negociacions.afegeix({clau, 1 + n % Riscos, "Riesgo",
                                       QDate::fromString(clau.mid(8, 8), "yyyyMMdd"),
                                       clau.mid(16, 5), QString("Cedente %1").arg(n % 300),
                                       clau.mid(21), 1 + n % Gestors, 0}))
                break;
        }
        if (Result<> escrit = negociacions.buida(); !escrit)
            return falla(escrit.failure().message());
        InsercioMassiva historic(c, "HistoricModificacions",
                                 {"NomTaula", "ValorClau1", "DataModificacio", "NomCampModificat",
                                  "ValorInicialCamp", "ValorFinalCamp", "CodiUsuari", "Vista"});
        const QDateTime primer(QDate(2020, 1, 1), QTime(8, 0));
        for (int h = 0; h < Historic; ++h) {
            const Canvi& canvi = Canvis[h % std::size(Canvis)];
            if (!historic.afegeix({canvi.taula, codi(h % Negociacions),
                                   primer.addSecs(qint64(h) * 97), canvi.camp, "", "Sí",
                                   usuari(1 + h / 3 % Gestors),
                                   h % 2 == 0 ? QVariant(1) : QVariant()}))
                break;
        }
        if (Result<> escrit = historic.buida(); !escrit) return falla(escrit.failure().message());
        if (const Result<> fet = tx.confirma(); !fet) return falla(fet.failure().message());
        // A database in use has its planner statistics; one just filled has none yet.
        return c.motor() != Motor::PostgreSQL || Fet(c.escriu("ANALYZE"), error);
    }
    bool falla(const QString& e)
    {
        error = e;
        return false;
    }

    BaseDadesBench base;
    SessioBench entorn;
    bool ok = false;
    QString error;
};

std::unique_ptr<OficinaNegociacions> oficina_;

OficinaNegociacions& oficina()
{
    if (!oficina_) {
        oficina_ = std::make_unique<OficinaNegociacions>();
        oficina_->entorn.sessio.CodiUsuariActual = Usuari;
        AlAcabar([] { oficina_.reset(); });
    }
    return *oficina_;
}

// The tree's rows: a negotiation node each, and a risk node without children
// for a risk without negotiations.
qint64 filesArbre(const QTreeWidget& arbre)
{
    qint64 files = 0;
    for (int r = 0; r < arbre.topLevelItemCount(); ++r) {
        const QTreeWidgetItem* risc = arbre.topLevelItem(r);
        files += risc->childCount() == 0;
        for (int d = 0; d < risc->childCount(); ++d)
            files += risc->child(d)->childCount();
    }
    return files;
}

void BM_ArbreNegociacions(benchmark::State& state)
{
    OficinaNegociacions& o = oficina();
    if (!o.ok) {
        state.SkipWithError(qPrintable(o.error));
        return;
    }
    Sessio& sessio = o.entorn.sessio;
    const auto estat = EstatArbre(state.range(0));
    frmNegociacions w(sessio);
    w.findChild<QRadioButton*>(QString("optFields_%1").arg(state.range(0)))->setChecked(true);
    // The window has been open a while: the rows are no longer cold.
    w.OmpleArbre();
    Terra terra(state);
    qint64 llegides = 0;
    for (auto _ : state) {
        const bool ok = terra.obra([&](QString&) {
            w.OmpleArbre();
            return true;
        }) && terra.terra([&](QString& e) {
            return LlegeixEndavant(sessio.connexio(), ConsultaArbre(estat, Usuari), llegides, e);
        });
        if (!ok) return;
    }
    const qint64 nodes = filesArbre(*w.findChild<QTreeWidget*>("treeDades"));
    if (nodes != llegides) state.SkipWithError("the floor read other rows");
    terra.informa(nodes, 2);
}

} // namespace

// 0 "En negociación", 2 "Todas".
BENCHMARK(BM_ArbreNegociacions)
    ->ArgName("estat")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv)
{
    return executaBenchmarksWidgets(argc, argv);
}
