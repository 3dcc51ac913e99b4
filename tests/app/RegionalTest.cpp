#include "RegionalTest.h"

#include "ScriptedDialegs.h"
#include "app/ConfiguracioRegional.h"
#include "app/ConfiguracioRegionalDialegs.h"

#include <QTest>

void RegionalTest::euroSettings_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("euros");
    // The tests run under es_ES.UTF-8.
    QTest::newRow("process") << QLocale::system() << true;
    QTest::newRow("es_ES") << QLocale(QLocale::Spanish, QLocale::Spain) << true;
    QTest::newRow("C") << QLocale::c() << false;
    QTest::newRow("fr_FR, blank thousands") << QLocale(QLocale::French, QLocale::France) << false;
    QTest::newRow("en_IE, symbol first") << QLocale(QLocale::English, QLocale::Ireland) << false;
}

void RegionalTest::euroSettings()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, euros);
    ScriptedDialegs d;
    QCOMPARE(ComprovaConfiguracioRegional(locale, d), euros);
    if (euros) {
        const ElementsRegionals e = LlegeixElementsRegionals(locale);
        QCOMPARE(QStringList({e.simbolMoneda, e.separadorDecimal, e.separadorMilers,
                              e.decimalsMoneda, e.formatNegatiu, e.formatPositiu}),
                 QStringList({"€", ",", ".", "2", "8", "3"}));
        QVERIFY(d.missatges.isEmpty());
        return;
    }
    QCOMPARE(d.texts(), QStringList{"El ordenador no está correctamente configurado para trabajar "
                                    "en euros.\nRealice los cambios necesarios en la configuración "
                                    "regional del panel de control"});
    QCOMPARE(d.missatges.first().icona, Dialegs::Icona::Error);
}
