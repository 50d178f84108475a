#pragma once

#include "cardnumbering.h"

#include <QString>

#include <array>

// A card's mnemonic image and the reason why that image belongs to it.
struct TCards {
    QString Bedeutung;
    QString Grund;
};

// A fixed array indexed from 1, as cards (1..52), ranks (1..13) and suits
// (1..4) are numbered.
template <class T, int N> class TOneBased {
public:
    T& operator[](int i) { return m_items.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return m_items.at(static_cast<std::size_t>(i - 1)); }
    static constexpr int High = N;

private:
    std::array<T, N> m_items{};
};

using TCardTable = TOneBased<TCards, Cards::CardCount>;
using TValueNames = TOneBased<QString, Cards::RankCount>;
using TSuitNames = TOneBased<QString, Cards::SuitCount>;

// Fills the tables with the trainer's mnemonic system: every card's image and
// reason in card order, then the rank and suit names.
void FillCardTables(TCardTable& cards, TValueNames& values, TSuitNames& suits);

// "Kreuz As", "Herz 10", "Pik König": suit name, a blank, rank name.
QString CardName(const TValueNames& values, const TSuitNames& suits, int card);
