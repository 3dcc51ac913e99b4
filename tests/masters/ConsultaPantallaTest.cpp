/*
 * Checks the text work behind the maintenance windows, with no database or window involved.
 * AmbFiltre puts a filter into a query and SenseCondicions cuts the query back to the part before
 * its conditions, so each row runs both in turn. The remaining tests cover lists kept as lines of
 * text and the filter that links a detail to its master.
 */
#include "ConsultaPantallaTest.h"

#include "db/Dialecte.h"
#include "masters/ConsultaPantalla.h"
#include "masters/DefinicioPantalla.h"

#include <QTest>

void ConsultaPantallaTest::filterAndDuplicateCut_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("tall");
    const QString order = "Select * From Monedes Order By CodiMoneda";
    QTest::newRow("no filter") << order << "" << order << "Select * From Monedes ";
    // A filter of blanks alone counts as none and leaves the query untouched.
    QTest::newRow("blanks only") << order << "   " << order << "Select * From Monedes ";
    // The filter goes in exactly as given, right before the ORDER keyword. No blank is added, so
    // "A=1" touches "order", and the cut keeps both blanks in front of Where.
    QTest::newRow("before ORDER, any case, touching") << "Select * From T order by X"
                                                      << " Where A=1"
                                                      << "Select * From T  Where A=1order by X"
                                                      << "Select * From T  ";
    QTest::newRow("no ORDER: appended") << "Select * From T"
                                        << " Where A=1"
                                        << "Select * From T Where A=1"
                                        << "Select * From T ";
    // TipusBorder and NoWhereX contain the keywords, but only whole words count. This filter
    // brings its own final blank and so stays apart from Order.
    QTest::newRow("keywords inside column names")
        << "Select CodiTipus, TipusBorder, NoWhereX From TipusMovimentsEconomics Order By CodiTipus"
        << " Where CodiTipus='P' "
        << "Select CodiTipus, TipusBorder, NoWhereX From TipusMovimentsEconomics  Where "
           "CodiTipus='P' Order By CodiTipus"
        << "Select CodiTipus, TipusBorder, NoWhereX From TipusMovimentsEconomics  ";
    // Keywords in brackets, double quotes or single quotes are skipped: no ORDER is found, so the
    // filter goes at the end.
    QTest::newRow("keywords inside quotes")
        << "Select [Order], \"where\" From T"
        << " Where Nom='order where'"
        << "Select [Order], \"where\" From T Where Nom='order where'"
        << "Select [Order], \"where\" From T ";
    // The cut falls at whichever keyword comes first, here the query's own Where.
    QTest::newRow("own WHERE cut first") << "Select * From T Where X='ORDER' Order By X"
                                         << ""
                                         << "Select * From T Where X='ORDER' Order By X"
                                         << "Select * From T ";
}

void ConsultaPantallaTest::filterAndDuplicateCut()
{
    QFETCH(QString, sql);
    QFETCH(QString, filtre);
    QFETCH(QString, font);
    QFETCH(QString, tall);
    QCOMPARE(AmbFiltre(sql, filtre), font);
    QCOMPARE(SenseCondicions(font), tall);
}

void ConsultaPantallaTest::listItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("segon");
    QTest::newRow("two items") << "P\r\nS" << QStringList{"P", "S"} << "S";
    // The list stops at the first empty item, so S is never reached; position 1 is that empty
    // item.
    QTest::newRow("empty item ends the list") << "P\r\n\r\nS" << QStringList{"P"} << "";
    QTest::newRow("empty text") << "" << QStringList{} << "";
    // Access by position does not stop at empty items: the list is empty, yet position 1 still
    // gives P.
    QTest::newRow("leading separator") << "\r\nP" << QStringList{} << "P";
    QTest::newRow("trailing separator") << "P\r\nS\r\n" << QStringList{"P", "S"} << "S";
    QTest::newRow("line feeds alone") << "P\nS\nR" << QStringList{"P", "S", "R"} << "S";
}

void ConsultaPantallaTest::listItems()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QString, segon);
    QCOMPARE(ElementsLlista(text), items);
    QCOMPARE(ElementLlista(text, 1), segon);
    // Positions count from 0 and no row has more than three items, so 3 lies past the end and
    // gives an empty text.
    QCOMPARE(ElementLlista(text, 3), QString());
}

// The flag tells whether the value is text: the number 5 goes in bare, while text is quoted and
// its inner quote doubled, so O'B becomes 'O''B'.
void ConsultaPantallaTest::detailFilterQuotesItsValue()
{
    const Dialecte d(Motor::SQLite);
    QCOMPARE(FiltreDetall(d, {"Codi", 5}, false), " Where [Codi]=5");
    QCOMPARE(FiltreDetall(d, {"Codi", "O'B"}, true), " Where [Codi]='O''B'");
    // A link declared numeric whose value is no number is still quoted.
    QCOMPARE(FiltreDetall(d, {"Codi", "1 Or 1=1"}, false), " Where [Codi]='1 Or 1=1'");
}
