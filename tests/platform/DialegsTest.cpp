/*
 * Checks how notices, failures and questions from the logic turn into message boxes.
 * ScriptedDialegs stands in for the screen: it records each box in missatges and answers from
 * respostes, so a test queues its answers first and inspects the records afterwards.
 */
#include "DialegsTest.h"

#include "ScriptedDialegs.h"
#include "platform/Result.h"

#include <QTest>

using Icona = Dialegs::Icona;

void DialegsTest::noticesAndFailuresShowWithTheIconOfTheirKind()
{
    ScriptedDialegs d;
    d.mostra(Notices{{Notice::Kind::Information, "i"},
                     {Notice::Kind::Error, "e"},
                     {Notice::Kind::Warning, "w"},
                     {Notice::Kind::Plain, "p"}});
    d.mostra(Failure("duplicate key", "23505"));
    d.mostra(Failure("Código incorrecto"));

    // In the order shown above. A failure with a code reads as code, space, message; one without a
    // code is its message alone.
    const QList<std::pair<QString, Icona>> esperats = {
        {"i", Icona::Informacio}, {"e", Icona::Error},
        {"w", Icona::Exclamacio}, {"p", Icona::Cap},
        {"23505 duplicate key", Icona::Error}, {"Código incorrecto", Icona::Error}};
    // Compared first, since a shorter list would be indexed past its end below.
    QCOMPARE(d.missatges.size(), esperats.size());
    for (qsizetype i = 0; i < esperats.size(); ++i) {
        QCOMPARE(d.missatges[i].text, esperats[i].first);
        QCOMPARE(d.missatges[i].icona, esperats[i].second);
        QCOMPARE(d.missatges[i].botons, Dialegs::Acceptar);
    }
}

void DialegsTest::questionsFromLogicAreAskedAsTheyWereWritten()
{
    ScriptedDialegs d;
    const Asks asks = d.asks();
    // Taken in order: the first question gets Si, the second No.
    d.respostes << Dialegs::Si << Dialegs::No;
    QVERIFY(asks({"¿Reintentamos?", Question::Icon::Warning, true, "ATENCIÓN"}));
    QVERIFY(!asks({"¿Borrar?"}));

    QCOMPARE(d.missatges.size(), 2);
    const ScriptedDialegs::Missatge& primer = d.missatges[0];
    QCOMPARE(primer.text, "¿Reintentamos?");
    QCOMPARE(primer.icona, Icona::Exclamacio);
    QCOMPARE(primer.botons, Dialegs::Si | Dialegs::No);
    // The question's third field, true here, makes No the default button; left out below, the
    // default is Si.
    QCOMPARE(primer.perDefecte, Dialegs::No);
    QCOMPARE(primer.titol, "ATENCIÓN");
    const ScriptedDialegs::Missatge& segon = d.missatges[1];
    QCOMPARE(segon.icona, Icona::Pregunta);
    QCOMPARE(segon.perDefecte, Dialegs::Si);
    QCOMPARE(segon.titol, QString());
}
