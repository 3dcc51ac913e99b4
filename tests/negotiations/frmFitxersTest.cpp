/*
 * Tests the editor of file entries, which serves contracts and negotiations from two separate
 * tables. Each test opens it through EditorFitxer, types or picks a path, saves, and reads the
 * table back with fitxers. Dialogs are not shown but answered from queues in p.dialegs, which must
 * be filled before the press that needs them. The editor's mode, 1 for adding, 2 for changing and
 * 3 for consulting, tells whether a save took place.
 */
#include "frmFitxersTest.h"

#include "ProvaNegociacions.h"
#include "db/RowSet.h"
#include "negotiations/frmFitxers.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The negociacio flag picks the table and the window's own Negociacions together, as the two must
// agree. Both properties are set before the window is shown.
struct EditorFitxer : EditorProva<frmFitxers> {
    EditorFitxer(ProvaNegociacions& p, int mode, bool negociacio = false,
                 const QString& codi = ContracteA)
        : EditorProva(p, negociacio ? "NegociacionsFitxers" : "LlistaFitxers", "Codi", codi, mode)
    {
        w.Negociacions = negociacio;
        w.CodiContracte = codi;
        w.show();
    }
};

// A table name cannot be a bound value, so it is joined to the text. A line reads "code/1
// /docs/a.pdf [Poliza]", and a missing description leaves "[]".
QStringList fitxers(ProvaNegociacions& p, const QString& taula)
{
    QSqlQuery q = ConsultaProva(p.c(), "SELECT Codi, Comptador, URLFitxer, DescripcioFitxer FROM " +
                                           taula + " ORDER BY Codi, Comptador");
    QStringList out;
    while (q.next())
        out << QString("%1/%2 %3 [%4]")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString());
    return out;
}

} // namespace

void frmFitxersTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

// Each contract numbers its files from 1, a negotiation apart from them; a
// second save changes the entry the first one added.
void frmFitxersTest::numberedWithinCodeAndTable()
{
    ProvaNegociacions p;
    for (const char* nom : {"/docs/a.pdf", "/docs/b.pdf"}) {
        // Each pass opens a new editor in mode 1. Its first save inserts and switches it to mode
        // 2, so the second updates: two passes give two entries, not four.
        EditorFitxer e(p, 1);
        escriuA(e.w, "txtFields_0", nom);
        prem(e.w, "cmbGravar");
        QCOMPARE(e.w.TipusTreball, 2);
        escriuA(e.w, "txtFields_1", "Poliza");
        prem(e.w, "cmbGravar");
    }
    // LlistaFitxers already holds two entries here, yet the negotiation's file gets number 1.
    EditorFitxer n(p, 1, true, Negociacio);
    escriuA(n.w, "txtFields_0", "/docs/n.pdf");
    prem(n.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList());
    QCOMPARE(fitxers(p, "LlistaFitxers"), QStringList({ContracteA + "/1 /docs/a.pdf [Poliza]",
                                                       ContracteA + "/2 /docs/b.pdf [Poliza]"}));
    QCOMPARE(fitxers(p, "NegociacionsFitxers"), QStringList{Negociacio + "/1 /docs/n.pdf []"});
    QCOMPARE(p.compta("SELECT COUNT(*) FROM HistoricModificacions WHERE NomTaula = ? AND"
                      " NomCampModificat = 'URLFitxer'",
                      {"NegociacionsFitxers"}),
             1);
}

// A path of blanks is refused; an empty description is not.
void frmFitxersTest::pathRequiredDescriptionNot()
{
    ProvaNegociacions p;
    EditorFitxer e(p, 1);
    // The description is filled in, so the path is the only thing that can be refused. The mode
    // must stay 1 and the table empty.
    escriuA(e.w, "txtFields_0", "   ");
    escriuA(e.w, "txtFields_1", "Sin fichero");
    prem(e.w, "cmbGravar");
    QCOMPARE(p.dialegs.texts(), QStringList{"Es obligatorio indicar un fichero"});
    QCOMPARE(p.dialegs.missatges.value(0).icona, Dialegs::Icona::Error);
    QCOMPARE(e.w.TipusTreball, 1);
    QCOMPARE(fitxers(p, "LlistaFitxers"), QStringList());
}

// The chooser opens in the data folder until a file is picked, then in that
// file's folder, for any contract or negotiation and any user of the
// workstation; on the file the box names when it names one. Cancelling it
// changes nothing.
void frmFitxersTest::chooserRemembersTheFolder()
{
    // Outlives both editors below, so the folder remembered by the first is there for the second.
    RegistreProva registre;
    ProvaNegociacions p;
    p.sessio.CamiDades = "/dades/oficina";
    {
        EditorFitxer e(p, 1);
        p.dialegs.fitxers.enqueue("/xarxa/polisses/a.pdf");
        prem(e.w, "cmbNavega");
        QCOMPARE(textDe(e.w, "txtFields_0"), "/xarxa/polisses/a.pdf");
        // An empty answer stands for a cancelled chooser: box and remembered folder must stay as
        // they were.
        p.dialegs.fitxers.enqueue("");
        prem(e.w, "cmbNavega");
        QCOMPARE(textDe(e.w, "txtFields_0"), "/xarxa/polisses/a.pdf");
        QCOMPARE(registre.carpetaFitxers().toString(), "/xarxa/polisses");
    }
    registre.canviaUsuari("segon");
    {
        EditorFitxer e(p, 1, true, Negociacio);
        // A file at the root must leave "/" as the folder, not an empty text.
        p.dialegs.fitxers.enqueue("/arrel.pdf");
        prem(e.w, "cmbNavega");
    }
    // In order: nothing remembered and an empty box, then the file named in the box, then the
    // remembered folder for the second editor, whose box is empty.
    QCOMPARE(p.dialegs.inicisFitxer,
             QStringList({"/dades/oficina", "/xarxa/polisses/a.pdf", "/xarxa/polisses"}));
    QCOMPARE(registre.carpetaFitxers().toString(), "/");
    QCOMPARE(p.dialegs.texts(), QStringList());
}

// Each row has one reason to refuse: mode 3 with full rights, or mode 2 with "L" as the seventh
// right.
void frmFitxersTest::consultOrReadOnlyCannotSave_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("accessos");
    QTest::newRow("consult") << 3 << QString(13, 'E');
    QTest::newRow("read-only business") << 2 << "EEEEEELEEEEEE";
}

void frmFitxersTest::consultOrReadOnlyCannotSave()
{
    QFETCH(int, mode);
    QFETCH(QString, accessos);
    ProvaNegociacions p(accessos);
    // Inserted by SQL, since an editor that cannot save could not have created it.
    p.executa("INSERT INTO LlistaFitxers (Codi, Comptador, URLFitxer, DescripcioFitxer)"
              " VALUES (?, 1, '/docs/a.pdf', 'Poliza')",
              {ContracteA});
    EditorFitxer e(p, mode);
    QCOMPARE(textDe(e.w, "txtFields_0"), "/docs/a.pdf");
    QCOMPARE(textDe(e.w, "txtFields_1"), "Poliza");
    QVERIFY(!activat(e.w, "cmbGravar"));
}
