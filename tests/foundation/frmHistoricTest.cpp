/*
 * Drives the audit history window as a user would, then the query object behind it. Window seeds a
 * small history, opens the form on it, works the controls by object name and reads the result back
 * from the grids' models. Answers are queued in respostes before the click that asks, and messages
 * pile up in missatges until neteja. The tests that use ConsultaHistoric directly follow its order
 * of calls: obre, triaTaula, canviaTaula, then llegeixLlistes with a filter.
 */
#include "frmHistoricTest.h"

#include "FallesProva.h"
#include "SessioProva.h"
#include "db/RowSet.h"
#include "foundation/frmHistoric.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int FieldColumn = 12; // "Campo" of the changes grid

// Adds one audited change, by the session's user "PERE". The columns not named here are left to
// the table's defaults.
void addChange(Connexio& c, const QString& table, const QString& key, const QDateTime& when,
               const QString& field)
{
    ExecutaSQL(c,
               "INSERT INTO HistoricModificacions (NomTaula, ValorClau1, DataModificacio,"
               " NomCampModificat, CodiUsuari) VALUES (?, ?, ?, ?, 'PERE')",
               {table, key, when, field});
}

void addDeletion(Connexio& c, const QString& key, const QDateTime& when)
{
    ExecutaSQL(c,
               "INSERT INTO HistoricBorrats (NomTaula, ValorClau1, DataEliminat, "
               "CodiUsuari) VALUES ('Companyies', ?, ?, 'PERE')",
               {key, when});
}

// Day and hour come first because the seeds are mostly in March 2024; month and year are given for
// the exception. So at(5, 14, 30) is 5 March 2024, 14:30:00.
QDateTime at(int day, int hour, int minute = 0, int second = 0, int month = 3, int year = 2024)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Four changes and two deletions of companies, one change of a placement.
void seedHistory(Connexio& c)
{
    // The last second of a year, for a filter whose end day must count up to 23:59:59.
    addChange(c, "Companyies", "00002", at(31, 23, 59, 59, 12, 2023), "CP");
    // Midnight exactly, the first instant of its day, for a filter that starts on that day.
    addChange(c, "Companyies", "00001", at(5, 0), "Nom");
    addChange(c, "Companyies", "00001", at(5, 14, 30), "Pais");
    addChange(c, "Companyies", "00002", at(6, 9), "Adreca");
    // A change of another table on the same day; it must not appear among those of the companies,
    // nor be deleted with them.
    addChange(c, "ColocacioComu", "C1", at(5, 9), "Participacio");
    addDeletion(c, "00003", at(5, 10));
    addDeletion(c, "00004", at(7, 10));
}

// The form on a seeded session. The order of the fields matters: members are destroyed in reverse,
// so the form goes before the session it was built on.
struct Window {
    SessioProva t;
    std::unique_ptr<frmHistoric> w;

    explicit Window(const QString& accessos = QString(13, 'E'))
        : t(accessos)
    {
        // The history goes in before the form is built, so whatever the form reads from then on
        // already finds it.
        seedHistory(t.c());
        w = std::make_unique<frmHistoric>(t.sessio);
        w->show();
    }
    // Looks a control up by object name and type. The warning tells which name was not found,
    // which a null pointer alone would not.
    template <typename T> T* find(const QString& name) const
    {
        T* child = w->findChild<T*>(name);
        if (!child) qWarning() << "no control" << name;
        return child;
    }
    // Grid 0 lists the changes and grid 1 the deletions; the numbered buttons for marking and
    // deleting follow the same numbers.
    QTableView* grid(int i) const
    {
        return find<QTableView>(QString("grdModificacions_%1").arg(i));
    }
    void choose(const QString& comboName, const QString& text) const
    {
        auto* combo = find<QComboBox>(comboName);
        const int i = combo->findText(text);
        combo->setCurrentIndex(i);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand once the index is set.
        emit combo->activated(i);
    }
    void chooseTable(const QString& description) const { choose("dcomboFields_0", description); }
    void click(const QString& name) const
    {
        // The base class is asked for because the form mixes push buttons and tool buttons.
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    void setDates(const QString& from, const QString& to) const
    {
        find<QLineEdit>("mtxtFields_0")->setText(from);
        find<QLineEdit>("mtxtFields_1")->setText(to);
        // The button applies the dates, so both texts must be in place before the click.
        click("cmbFiltrar");
    }
    // A grid without a model counts as empty, so it can be asked before a table is chosen.
    int rows(int i) const { return grid(i)->model() ? grid(i)->model()->rowCount() : 0; }
    // Gives the displayed texts of one column from top to bottom, so a comparison checks the order
    // of the rows as well as their content.
    QStringList column(int i, int column) const
    {
        QStringList out;
        for (int r = 0; r < rows(i); ++r)
            out << grid(i)->model()->index(r, column).data().toString();
        return out;
    }
    // Acts on the cell of the first row, so the grid must have one. visualRect is in viewport
    // coordinates, which is why the events go to the viewport and not to the view.
    void doubleClick(int i, int column) const
    {
        // A view takes a double click on the cell its press went to.
        const QPoint cell = grid(i)->visualRect(grid(i)->model()->index(0, column)).center();
        QTest::mouseClick(grid(i)->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid(i)->viewport(), Qt::LeftButton, {}, cell);
    }
    void selectRows(int i, const QList<int>& rowList) const
    {
        // Select adds to what is already marked, and Rows widens the cell of column 0 to its whole
        // row, which selectedRows needs in order to count it.
        for (const int r : rowList)
            grid(i)->selectionModel()->select(grid(i)->model()->index(r, 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }
};

// SQL takes no bound value for a table name, so it is joined to the text; the callers pass
// literals.
int filesDe(Connexio& c, const QString& table)
{
    return ValorProva(c, "SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

void frmHistoricTest::initTestCase()
{
    DOVREL_REQUIRE_ENGINE();
}

void frmHistoricTest::startsWithOnlyTheTableList()
{
    Window f;
    QCOMPARE(f.w->objectName(), "frmHistoric");
    QCOMPARE(f.w->windowTitle(), "Histórico de modificaciones");
    QVERIFY(f.find<QWidget>("frameTaula")->isVisible());
    for (const char* hidden :
         {"frameModificacions", "frameEliminats", "frameDates", "frameFiltres", "lblFields_0",
          "lblFields_1", "cmbMonitoritzar_0", "cmbMonitoritzar_1"})
        QVERIFY2(!f.find<QWidget>(hidden)->isVisible(), hidden);
    // These starting dates are wide enough to take in the whole seeded history.
    QCOMPARE(f.find<QLineEdit>("mtxtFields_0")->text(), "01/01/1980");
    QCOMPARE(f.find<QLineEdit>("mtxtFields_1")->text(), "01/01/2051");
    auto* tables = f.find<QComboBox>("dcomboFields_0");
    QCOMPARE(tables->count(), filesDe(f.t.c(), "HistoricTaules"));
    // No table is preselected, so the history frames have nothing to show yet and stay hidden.
    QCOMPARE(tables->currentIndex(), -1);
    QCOMPARE(f.find<QToolButton>("cmbBorrar_1")->toolTip(), "Borrar todos los registros marcados");
}

void frmHistoricTest::choosingATableShowsItsHistory()
{
    Window f;
    f.chooseTable("Compañías");
    for (const char* shown : {"frameModificacions", "frameEliminats", "frameDates", "frameFiltres",
                              "lblFields_1", "cmbMonitoritzar_1"})
        QVERIFY2(f.find<QWidget>(shown)->isVisible(), shown);
    QVERIFY(!f.find<QWidget>("lblFields_0")->isVisible());
    QCOMPARE(f.find<QLabel>("lblFields_1")->text(), "MONITORIZADA");
    // Oldest first, the order before any sorting. The placement's "Participacio" is absent.
    QCOMPARE(f.column(0, FieldColumn), QStringList({"CP", "Nom", "Pais", "Adreca"}));
    QCOMPARE(f.column(1, 6), QStringList({"00003", "00004"}));
    QCOMPARE(f.grid(0)->model()->headerData(11, Qt::Horizontal).toString(), "Fecha");
    QCOMPARE(f.grid(1)->model()->headerData(12, Qt::Horizontal).toString(), "Usuario");
    // Columns 6 to 10 are shown according to the table: companies need just 6, where the company
    // code stands, and placements below need 6, 7 and 8.
    for (int c = 0; c <= 10; ++c)
        QCOMPARE(f.grid(0)->isColumnHidden(c), c != 6);

    f.chooseTable("Colocación de contratos");
    QCOMPARE(f.column(0, FieldColumn), QStringList{"Participacio"});
    QCOMPARE(f.rows(1), 0);
    for (int c = 6; c <= 10; ++c)
        QCOMPARE(f.grid(1)->isColumnHidden(c), c > 8);
    auto* keys = f.find<QComboBox>("dcomboFields_1");
    QCOMPARE(keys->count(), 1);
    QCOMPARE(keys->itemText(0), "C1");
    // The key is offered but not chosen, so the list starts without a key filter.
    QVERIFY(keys->currentText().isEmpty());
}

void frmHistoricTest::dateFilter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("deletions");
    // With the same day at both ends, the changes at 00:00 and 14:30 and the deletion at 10:00 all
    // count. The placement's change at 09:00 that day does not.
    QTest::newRow("one day counts whole") << "05/03/2024"
                                          << "05/03/2024" << QStringList{"Nom", "Pais"} << 1;
    QTest::newRow("last second of a day") << "31/12/2023"
                                          << "31/12/2023" << QStringList{"CP"} << 0;
    // The end day is included, so "Adreca", on the 6th at 09:00, is in, while the deletion of the
    // 7th is out.
    QTest::newRow("a range") << "01/01/2024"
                             << "06/03/2024" << QStringList{"Nom", "Pais", "Adreca"} << 1;
    QTest::newRow("before everything") << "01/01/1990"
                                       << "01/01/2000" << QStringList{} << 0;
}

void frmHistoricTest::dateFilter()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, changes);
    QFETCH(int, deletions);
    Window f;
    f.chooseTable("Compañías");
    f.setDates(from, to);
    QCOMPARE(f.column(0, FieldColumn), changes);
    QCOMPARE(f.rows(1), deletions);
    // A range that finds nothing is a normal answer and brings no message.
    QVERIFY(f.t.dialegs.missatges.isEmpty());
}

void frmHistoricTest::invalidDateKeepsTheLists()
{
    Window f;
    f.chooseTable("Compañías");
    // February has no day 31, so the filter stops at the message and the four changes shown before
    // remain.
    f.setDates("31/02/2024", "01/01/2051");
    QCOMPARE(f.t.dialegs.texts(), QStringList{"Fecha incorrecta"});
    QCOMPARE(f.t.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QCOMPARE(f.rows(0), 4);
}

void frmHistoricTest::keyFilterNarrowsChangesOnly()
{
    Window f;
    f.chooseTable("Compañías");
    auto* keys = f.find<QComboBox>("dcomboFields_1");
    // Two keys, "00001" and "00002", for four changes: repeated keys are listed once, and those
    // found only among the deletions are left out.
    QCOMPARE(keys->count(), 2);
    f.choose("dcomboFields_1", "00001");
    QCOMPARE(f.column(0, FieldColumn), QStringList({"Nom", "Pais"}));
    QCOMPARE(f.rows(1), 2);

    // The Delete key empties the box and drops the filter at once, without the filter button.
    QTest::keyClick(keys->lineEdit(), Qt::Key_Delete);
    QVERIFY(keys->currentText().isEmpty());
    QCOMPARE(f.rows(0), 4);
}

void frmHistoricTest::doubleClickSorts()
{
    Window f;
    f.chooseTable("Compañías");
    f.doubleClick(0, 11); // already the sort column: reversed
    QCOMPARE(f.column(0, FieldColumn), QStringList({"Adreca", "Pais", "Nom", "CP"}));
    // Another column starts in ascending order; a second double click on it, below, reverses it.
    f.doubleClick(0, FieldColumn);
    QCOMPARE(f.column(0, FieldColumn), QStringList({"Adreca", "CP", "Nom", "Pais"}));
    f.doubleClick(0, FieldColumn);
    QCOMPARE(f.column(0, FieldColumn), QStringList({"Pais", "Nom", "CP", "Adreca"}));
    QCOMPARE(f.rows(1), 2); // the other grid keeps its order
}

void frmHistoricTest::deleteMarkedRows()
{
    Window f;
    f.chooseTable("Compañías");
    f.click("cmbBorrar_0");
    QCOMPARE(f.t.dialegs.texts(), QStringList{"Antes hay que seleccionar los registros a borrar"});

    f.click("cmbMarcar_0");
    QCOMPARE(f.grid(0)->selectionModel()->selectedRows().size(), 4);
    f.click("cmbDesmarcar_0");
    QVERIFY(f.grid(0)->selectionModel()->selectedRows().isEmpty());

    // Forgets the earlier message, so that the next comparison sees just the question.
    f.t.dialegs.neteja();
    // In date order these are "CP", "Nom" and "Adreca", which leaves "Pais" as the one to survive.
    f.selectRows(0, {0, 1, 3});
    f.t.dialegs.respostes << Dialegs::No;
    f.click("cmbBorrar_0");
    QCOMPARE(f.t.dialegs.texts(), QStringList{"Seguro que quiere eliminar estos 3 registros?"});
    QCOMPARE(f.t.dialegs.missatges[0].perDefecte, Dialegs::No);
    QCOMPARE(f.rows(0), 4);

    // The rows are not marked again: refusing must keep the selection, or this click would find
    // nothing to delete.
    f.t.dialegs.respostes << Dialegs::Si;
    f.click("cmbBorrar_0");
    QCOMPARE(f.column(0, FieldColumn), QStringList{"Pais"});
    // "Pais" and the placement's "Participacio": the deletion reaches neither unmarked rows nor
    // other tables.
    QCOMPARE(filesDe(f.t.c(), "HistoricModificacions"), 2); // the placement's change stays

    f.click("cmbMarcar_1");
    f.t.dialegs.respostes << Dialegs::Si;
    f.click("cmbBorrar_1");
    QCOMPARE(f.rows(1), 0);
    QCOMPARE(filesDe(f.t.c(), "HistoricBorrats"), 0);
}

void frmHistoricTest::toggleMonitoring()
{
    Window f;
    f.chooseTable("Compañías");
    // Asks the database each time, so the test sees what was stored and not what the window shows.
    auto monitored = [&f] {
        return ValorProva(f.t.c(),
                          "SELECT Monitoritzar FROM HistoricTaules WHERE NomTaula = 'Companyies'");
    };
    f.t.dialegs.respostes << Dialegs::No;
    // Button 1 stops the monitoring and button 0 starts it; the one visible, like its label, tells
    // the present state.
    f.click("cmbMonitoritzar_1");
    QCOMPARE(f.t.dialegs.texts(),
             QStringList{"Seguro que quiere desmonitorizar la tabla Companyies?"});
    QVERIFY(ValorLogic(monitored()));

    f.t.dialegs.respostes << Dialegs::Si;
    f.click("cmbMonitoritzar_1");
    QVERIFY(!ValorLogic(monitored()));
    QVERIFY(f.find<QWidget>("lblFields_0")->isVisible());
    QVERIFY(f.find<QWidget>("cmbMonitoritzar_0")->isVisible());
    QVERIFY(!f.find<QWidget>("lblFields_1")->isVisible());
    // The saving windows keep the list they loaded at the start.
    QVERIFY(TaulaAuditada(f.t.sessio.TaulesHistoric, "Companyies"));

    f.t.dialegs.respostes << Dialegs::Si;
    f.click("cmbMonitoritzar_0");
    // The earlier questions are still in the list, so the last one is looked at.
    QCOMPARE(f.t.dialegs.texts().last(), "Seguro que quiere monitorizar la tabla Companyies?");
    QVERIFY(ValorLogic(monitored()));
    QVERIFY(f.find<QWidget>("cmbMonitoritzar_1")->isVisible());
}

void frmHistoricTest::readOnlyUserBrowsesOnly()
{
    // The first letter is the one that differs from full rights, and it takes away deleting and
    // switching the monitoring. Marking and filtering change no data and stay enabled.
    Window f("LEEEEEEEEEEEE");
    f.chooseTable("Compañías");
    for (const char* name :
         {"cmbBorrar_0", "cmbBorrar_1", "cmbMonitoritzar_0", "cmbMonitoritzar_1"})
        QVERIFY2(!f.find<QWidget>(name)->isEnabled(), name);
    for (const char* name : {"cmbMarcar_0", "cmbDesmarcar_1", "cmbFiltrar"})
        QVERIFY2(f.find<QWidget>(name)->isEnabled(), name);
    f.click("cmbMarcar_0");
    QCOMPARE(f.grid(0)->selectionModel()->selectedRows().size(), 4);
}

void frmHistoricTest::exitCloses()
{
    Window f;
    // Closing destroys the form, so the unique_ptr must give it up first or it would be deleted
    // twice. The QPointer turns null when the form is gone.
    QPointer<frmHistoric> window = f.w.release();
    QTest::mouseClick(window->findChild<QToolButton*>("cmbSortir"), Qt::LeftButton);
    // Waits with the event loop running, since the destruction may come after the click has
    // returned.
    QTRY_VERIFY(window.isNull());
}

void frmHistoricTest::sameCriteriaDoNotReread()
{
    SessioProva t;
    seedHistory(t.c());
    ConsultaHistoric q(t.c());
    QVERIFY(q.obre());
    QVERIFY(q.triaTaula("Companyies"));
    QVERIFY(q.canviaTaula());
    // False because the table is the same as in the call before: there is no change to apply.
    QVERIFY(!q.canviaTaula());
    const ConsultaHistoric::Filtre filter{QDate(1980, 1, 1), QDate(2051, 1, 1), {}};
    using L = ConsultaHistoric::Llista;
    // The lists read again, or none when the read failed.
    const auto refresca = [&q](const ConsultaHistoric::Filtre& f) -> std::optional<QList<L>> {
        const Result<QList<L>> llegides = q.llegeixLlistes(f);
        return llegides ? std::optional(*llegides) : std::nullopt;
    };
    QCOMPARE(refresca(filter), std::optional(QList<L>({L::Modificacions, L::Eliminats})));
    QCOMPARE(refresca(filter), std::optional(QList<L>()));
    // The key filters the changes alone, so the deletions need no new read.
    QCOMPARE(refresca({filter.desde, filter.fins, "00002"}), std::optional(QList<L>{L::Modificacions}));

    // Only a column of the list's table sorts it.
    q.ordena(L::Eliminats, "CodiUsuari; DROP TABLE HistoricBorrats");
    QCOMPARE(refresca({filter.desde, filter.fins, "00002"}), std::optional(QList<L>()));
    // The column is found without regard to case and kept in the table's own spelling. Only the
    // list whose order changed is read again.
    q.ordena(L::Eliminats, "codiusuari");
    QCOMPARE(q.campOrdre(L::Eliminats), "CodiUsuari");
    QCOMPARE(refresca({filter.desde, filter.fins, "00002"}), std::optional(QList<L>{L::Eliminats}));
}

void frmHistoricTest::deleteIsAllOrNone()
{
    SessioProva t;
    seedHistory(t.c());
    ConsultaHistoric q(t.c());
    QVERIFY(q.obre() && q.triaTaula("Companyies") && q.canviaTaula());
    QVERIFY(q.llegeixLlistes({QDate(1980, 1, 1), QDate(2051, 1, 1), {}}));
    RowSet* changes = q.files(ConsultaHistoric::Modificacions);
    QCOMPARE(changes->recordCount(), 4);
    // Another workstation deletes one of the marked rows first.
    ExecutaSQL(*t.db.altra(), "DELETE FROM HistoricModificacions WHERE NomCampModificat = 'Nom'");
    // In date order rows 0 to 2 are "CP", "Nom" and "Pais". "Nom" is already gone from the
    // database, so the whole deletion fails and the other two stay.
    const Result<> esborrat = q.esborra(ConsultaHistoric::Modificacions, {0, 1, 2});
    QVERIFY(!esborrat);
    QVERIFY(!esborrat.failure().message().isEmpty());
    // Five changes were seeded, the placement's among them, and the other workstation took one:
    // this deletion removed none.
    QCOMPARE(filesDe(t.c(), "HistoricModificacions"), 4);
    QCOMPARE(changes->recordCount(), 3); // read again: what the database holds
}

// A table of the history that cannot be read is told with the engine's
// words, never shown as an empty history; the lists keep their rows.
void frmHistoricTest::aHistoryThatCannotBeReadIsTold()
{
    SessioProva t;
    TallaLectura(t.c(), "HistoricTaules");
    // The form tells the failure while it is being built, without being shown.
    frmHistoric sensTaules(t.sessio);
    QCOMPARE(t.dialegs.missatges.size(), 1);
    QCOMPARE(t.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QVERIFY(!t.dialegs.missatges[0].text.trimmed().isEmpty());

    Window f;
    f.chooseTable("Compañías");
    // The dates the form already had: with the same criteria the lists stay and no message comes.
    f.setDates("01/01/1980", "01/01/2051");
    QCOMPARE(f.rows(0), 4);
    QVERIFY(f.t.dialegs.missatges.isEmpty());
    TallaLectura(f.t.c(), "HistoricBorrats");
    // Another end date forces a new read; with the old one the broken table would not be touched.
    // One list fails, yet both keep their rows, 4 and 2, under a single message.
    f.setDates("01/01/1980", "31/12/2050");
    QCOMPARE(f.t.dialegs.missatges.size(), 1);
    QCOMPARE(f.t.dialegs.missatges[0].icona, Dialegs::Icona::Error);
    QVERIFY(!f.t.dialegs.missatges[0].text.trimmed().isEmpty());
    QCOMPARE(f.rows(0), 4);
    QCOMPARE(f.rows(1), 2);
}
