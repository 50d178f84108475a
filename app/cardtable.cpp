/*
 * Holds the German mnemonic text for the 52 cards, copies it into tables the caller owns and joins
 * suit and rank names into a card's full name. The source array counts from 0 and the tables from
 * 1, so indexes shift at each crossing. CardName reads what FillCardTables wrote, so the filling
 * must come first; TMainWin does it in FormCreate, before its first card.
 */
#include "cardtable.h"

#include "cardnames.h"

namespace {

// The user's own mnemonic system, exactly as written down, typos included:
// clubs crime and justice, diamonds the circus, hearts the body and the
// hospital, spades nature and the garden.
constexpr const char* Images[Cards::CardCount][2] = {
    {"Gesetzbuch", "A auf Kopf gestellt= offenes Buch"},
    {"Kirchenglocke", "Wegen der Form, links gedreht"},
    {"Schlüssel", "3 gedreht = Schlüsselbart"},
    {"Hammer / Spitzhacke", "Wegen der Form, links gedreht"},
    {"Schwere Hantel", "Gedreht, Links/rechts Verdickung"},
    {"Schornstein (Fluchtweg?)", "runder Schornstein, Rauchfahne"},
    {" Pistole", "Wegen der Form, links gedreht"},
    {"Handschelle", "Wegen der Form"},
    {"Giftspritze", "oben rund, unten spitz"},
    {"Ko-Spray", "0 = Dose, 1 (gedreht) = Sprühkopf"},
    {"Verbrecher, (tätowiert?)", "Jung, männlich"},
    {"Geld", "D wie D-Mark"},
    {"Richter", "männlich, alt"},
    {"Zirkuszelt", "A = Wegen der Form"},
    {"Hocker (z.B. für Elefanten)", "Wegen der Form"},
    {"Sicherungsring für Seiltänzer", "Wegen der Form, (3 schnappt zu)"},
    {"Zeltstange (mit Querbalken?)", "Wegen der Form"},
    {"Einrad", "Unten das Rad, oben der Sattel"},
    {"Trompete", "Wegen der Form"},
    {"Peitsche", "Wegen der Form"},
    {"2 Jonglierbälle", "8 = 2 fliegende Bälle"},
    {"Großer Clown-Schuh", "Wegen der Form, rechts gedreht"},
    {"Trommel", "1 = Schlegel, 0 = Trommel"},
    {"Clownm, bunt bemaltes Gesicht", "Männlich, jung"},
    {"Seiltänzerin", "Weiblich"},
    {"Löwe (beißt?)", "Männlich, alt (König der Tiere)"},
    {"Kopf / Hut", "A = wegen der Form"},
    {"Ohr", "Wegen der Form"},
    {"Brust", "Wegen der Form"},
    {"Nase", "Wegen der Form"},
    {"Hand", "5 Finger"},
    {"Rücken", "Krumm, gebeugt"},
    {"Arm / Knochen", "Wegen der Form"},
    {"Pulsierendes Herz", "8 = zwei Herzkammern"},
    {"Tupfer", "Wegen der Form"},
    {"Bett", "1 gedreht = Matratze, 0 = Kissen"},
    {"Baby", "Männlich, jung"},
    {"Mutter oder Krankenschwester", "Weiblich"},
    {"Vater oder Doktor", "Männlich, alt"},
    {"Tannenbaum", "A = wegen der Form"},
    {"Schwan", "Wegen der Form"},
    {"Kolibri", "Wegen der Form, links gedreht"},
    {"Laubblatt", "Wegen der Form"},
    {"Vertrockneter Ast", "Krumm und verdreht"},
    {"Birne", "Wegen der Form"},
    {"Sense", "Wegen der Form"},
    {"Schneemann", "Wegen der Form"},
    {"Sonne", "Rund, mit einem Strahl"},
    {"Blume", "1 = Stengel, 0 = Blüte (0 über 1)"},
    {"Affe", "Männlich, jung"},
    {"Ziege (leckend?)", "Weiblich, alt"},
    {"Gärtner (mit Hacke?)", "Männlich, alt"},
};

} // namespace

void FillCardTables(TCardTable& cards, TValueNames& values, TSuitNames& suits) {
    // A row's position alone ties it to its card: 13 rows per suit, ace to king, in the order
    // clubs, diamonds, hearts, spades. Card 31, the five of hearts, reads row 30, "Hand". Moving a
    // row would give cards the wrong image without any error.
    for (int n = 1; n <= TCardTable::High; ++n) {
        // An umlaut takes two bytes in the UTF-8 literal and becomes one QChar here.
        cards[n].Bedeutung = QString::fromUtf8(Images[n - 1][0]);
        cards[n].Grund = QString::fromUtf8(Images[n - 1][1]);
    }
    // The names the card library reads out for the card control.
    for (int v = 1; v <= TValueNames::High; ++v)
        values[v] = Cards::RankName(v);
    // SuitName counts from 0 but RankName from 1, so only the suit is shifted: suits[3] gets
    // SuitName(2), hearts.
    for (int s = 1; s <= TSuitNames::High; ++s)
        suits[s] = Cards::SuitName(s - 1);
}

// Expects a card from 1 to 52 and filled tables. Card 31 has suit 2 and rank 5, so suits[3] and
// values[5] make "Herz 5".
QString CardName(const TValueNames& values, const TSuitNames& suits, int card) {
    // The trainer's suit names count from 1.
    return Cards::CardName(suits[Cards::SuitOf(card) + 1], values[Cards::RankOf(card)]);
}
