#pragma once

// How the card library numbers its 54 faces, in one place: the 52 cards are
// 1-52, suit by suit (Kreuz, Karo, Herz, Pik) and within a suit by rank
// (As 1 ... König 13), so face = suit * 13 + rank; the black joker is 0 and
// the red one 53. Suits count from 0 here and in the card control.
namespace Cards {

inline constexpr int SuitCount = 4;
inline constexpr int RankCount = 13;
inline constexpr int CardCount = SuitCount * RankCount;
inline constexpr int BlackJoker = 0;
inline constexpr int RedJoker = CardCount + 1;

constexpr bool IsCard(int face) {
    return face >= 1 && face <= CardCount;
}

constexpr bool IsJoker(int face) {
    return face == BlackJoker || face == RedJoker;
}

// Karo and Herz are red.
constexpr bool IsRedSuit(int suit) {
    return suit == 1 || suit == 2;
}

// The face of a card: suit 0-3, rank 1-13.
constexpr int FaceOf(int suit, int rank) {
    return suit * RankCount + rank;
}

// Suit (0-3) and rank (1-13) of a card's face (1-52).
constexpr int SuitOf(int face) {
    return (face - 1) / RankCount;
}

constexpr int RankOf(int face) {
    return (face - 1) % RankCount + 1;
}

// The joker of a suit's colour.
constexpr int JokerOf(int suit) {
    return IsRedSuit(suit) ? RedJoker : BlackJoker;
}

} // namespace Cards
