/*
 * Checks the tables that give each playing card its name, its memory image and the reason for that
 * image. The three tables are filled once, before the first test, and only read afterwards.
 * Selected cards are compared with literal texts, the ends of the index range are probed, and the
 * names of all cards are matched against those that Cards::FaceName gives.
 */
#include "testmain.h"

#include "cardnames.h"
#include "cardtable.h"

#include <QObject>

class TestCardTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void onlyValidIndices();
    void panelNameIsTheSpokenName();

private:
    // Shared by all tests and filled by initTestCase, which Qt Test runs once ahead of the others;
    // a test that changed them would affect those after it.
    TCardTable m_cards;
    TValueNames m_values;
    TSuitNames m_suits;
};

void TestCardTable::initTestCase() {
    FillCardTables(m_cards, m_values, m_suits);
}

// Cards count from 1 in blocks of 13: Kreuz from 1, Karo from 14, Herz from 27, Pik from 40. So 34
// = 26 + 8 is "Herz 8", and 24 = 13 + 11 is "Karo Bube". The rows cover the first card of each
// suit and the last of the deck.
void TestCardTable::entries_data() {
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first card") << 1 << "Kreuz As"
                                << "Gesetzbuch"
                                << "A auf Kopf gestellt= offenes Buch";
    // The blank is part of the stored text; trimming the table entries would break this row.
    QTest::newRow("image with a leading blank") << 7 << "Kreuz 7"
                                                << " Pistole"
                                                << "Wegen der Form, links gedreht";
    QTest::newRow("ten of clubs") << 10 << "Kreuz 10"
                                  << "Ko-Spray"
                                  << "0 = Dose, 1 (gedreht) = Sprühkopf";
    QTest::newRow("king of clubs") << 13 << "Kreuz König"
                                   << "Richter"
                                   << "männlich, alt";
    QTest::newRow("ace of diamonds") << 14 << "Karo As"
                                     << "Zirkuszelt"
                                     << "A = Wegen der Form";
    QTest::newRow("typo kept") << 24 << "Karo Bube"
                               << "Clownm, bunt bemaltes Gesicht"
                               << "Männlich, jung";
    QTest::newRow("ace of hearts") << 27 << "Herz As"
                                   << "Kopf / Hut"
                                   << "A = wegen der Form";
    QTest::newRow("eight of hearts") << 34 << "Herz 8"
                                     << "Pulsierendes Herz"
                                     << "8 = zwei Herzkammern";
    QTest::newRow("ten of hearts") << 36 << "Herz 10"
                                   << "Bett"
                                   << "1 gedreht = Matratze, 0 = Kissen";
    QTest::newRow("ace of spades") << 40 << "Pik As"
                                   << "Tannenbaum"
                                   << "A = wegen der Form";
    QTest::newRow("last card") << 52 << "Pik König"
                               << "Gärtner (mit Hacke?)"
                               << "Männlich, alt";
}

void TestCardTable::entries() {
    QFETCH(int, card);
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, reason);
    // The name is put together from the value and suit tables, while image and reason come
    // straight from the card's entry, so a row tests all three tables.
    QCOMPARE(CardName(m_values, m_suits, card), name);
    QCOMPARE(m_cards[card].Bedeutung, image);
    QCOMPARE(m_cards[card].Grund, reason);
}

// Index 0 has no card although the storage might suggest one, and 53 is one past the end; both
// must raise rather than return an empty entry. Card 52 shows that the upper limit itself is still
// valid.
void TestCardTable::onlyValidIndices() {
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_cards[0]);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m_cards[53]);
    QVERIFY(!m_cards[52].Grund.isEmpty());
}

// The meaning panel and the screen reader name a card alike.
void TestCardTable::panelNameIsTheSpokenName() {
    // Both sides take the same number, so card n of the table has to be face n of the picture
    // list.
    for (int card = 1; card <= TCardTable::High; ++card)
        QCOMPARE(CardName(m_values, m_suits, card), Cards::FaceName(card));
}

TESSARO_TEST_MAIN(TestCardTable)
#include "tst_cardtable.moc"
