/*
 * Checks NextCard in its two modes: stepping through the 52 cards in order, and drawing at random.
 * Both get their suits as a predicate built by ticked, and init reseeds the generator before each
 * run. The order rows give exact successors, while the random tests chain draws to check the rules
 * and then count many draws from one card to check the spread.
 */
#include "testmain.h"

#include "nextcard.h"
#include "random.h"

#include <QObject>

#include <array>

namespace {

// Suits as the four boxes tick them: Kreuz 1-13, Karo 14-26, Herz 27-39, Pik 40-52.
TSuitTest ticked(std::array<bool, 4> suits) {
    // Integer division picks the box: card 13 gives 12 / 13 = 0, card 14 gives 13 / 13 = 1. Cards
    // must lie in 1 to 52, since 53 would index a fifth box.
    return [suits](int card) { return suits[static_cast<std::size_t>((card - 1) / 13)]; };
}

int drawRandom(int cur, const TSuitTest& suits) {
    return NextCard(cur, true, suits, Rtl::Random);
}

} // namespace

class TestNextCard : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every data row too, so a row's draws don't depend on which rows
    // ran before it.
    void init() { Rtl::SetRandSeed(20261215); }
    void deckOrder_data();
    void deckOrder();
    void randomNeverRepeatsAndKeepsToTickedSuits_data();
    void randomNeverRepeatsAndKeepsToTickedSuits();
    void randomIsUniformOverTheOtherCards();
};

void TestNextCard::deckOrder_data() {
    QTest::addColumn<int>("cur");
    QTest::addColumn<QList<bool>>("suits");
    QTest::addColumn<int>("next");
    const QList<bool> all{true, true, true, true};
    const QList<bool> hearts{false, false, true, false};
    QTest::newRow("king of clubs to ace of diamonds") << 13 << all << 14;
    QTest::newRow("last card wraps to the first") << 52 << all << 1;
    QTest::newRow("ace to two") << 1 << all << 2;
    QTest::newRow("hearts only, king wraps to ace") << 39 << hearts << 27;
    QTest::newRow("hearts only, from a club") << 5 << hearts << 27;
    QTest::newRow("hearts only, from a spade") << 45 << hearts << 27;
    // From 13 the unticked cards 14 to 39 are skipped, so 40 follows.
    QTest::newRow("clubs and spades, king of clubs")
        << 13 << QList<bool>{true, false, false, true} << 40;
    QTest::newRow("spades only, from the last card")
        << 52 << QList<bool>{false, false, false, true} << 40;
}

void TestNextCard::deckOrder() {
    QFETCH(int, cur);
    QFETCH(QList<bool>, suits);
    QFETCH(int, next);
    QCOMPARE(NextCard(cur, false, ticked({suits[0], suits[1], suits[2], suits[3]}), Rtl::Random),
             next);
}

void TestNextCard::randomNeverRepeatsAndKeepsToTickedSuits_data() {
    QTest::addColumn<QList<bool>>("suits");
    QTest::newRow("all suits") << QList<bool>{true, true, true, true};
    QTest::newRow("hearts only") << QList<bool>{false, false, true, false};
    QTest::newRow("clubs and spades") << QList<bool>{true, false, false, true};
}

void TestNextCard::randomNeverRepeatsAndKeepsToTickedSuits() {
    QFETCH(QList<bool>, suits);
    const TSuitTest acceptable = ticked({suits[0], suits[1], suits[2], suits[3]});
    // 27 is unticked in the clubs and spades row, which so also covers a start outside the ticked
    // suits.
    int cur = 27;
    for (int i = 0; i < 5000; ++i) {
        const int next = drawRandom(cur, acceptable);
        QVERIFY2(next != cur, qPrintable(QString::number(next)));
        // The range is tested first because acceptable indexes its array by the card.
        QVERIFY2(next >= 1 && next <= 52 && acceptable(next), qPrintable(QString::number(next)));
        cur = next;
    }
}

void TestNextCard::randomIsUniformOverTheOtherCards() {
    const TSuitTest all = ticked({true, true, true, true});
    constexpr int Draws = 51 * 1000;
    // With 53 slots a card number from 1 to 52 is the index itself.
    std::array<int, 53> seen{};
    for (int i = 0; i < Draws; ++i)
        ++seen[static_cast<std::size_t>(drawRandom(27, all))];
    QCOMPARE(seen[27], 0);
    double chiSquare = 0;
    for (int card = 1; card <= 52; ++card) {
        if (card == 27)
            continue;
        QVERIFY2(seen[static_cast<std::size_t>(card)] > 0, qPrintable(QString::number(card)));
        // 51000 / 51 = 1000, so a card seen 1050 times adds 50 * 50 / 1000 = 2.5 to the sum.
        const double expected = Draws / 51.0;
        const double d = seen[static_cast<std::size_t>(card)] - expected;
        chiSquare += d * d / expected;
    }
    // 50 degrees of freedom: a fair generator exceeds 113 less than once in
    // a million runs.
    QVERIFY2(chiSquare < 113.0, qPrintable(QString::number(chiSquare)));
}

TESSARO_TEST_MAIN(TestNextCard)
#include "tst_nextcard.moc"
