// Writes the four 20 x 20 suit symbols as 16-colour Windows bitmaps and the
// 32 x 32 program icon as a 16-colour icon with a transparency mask. The
// pictures are drawn by hand below, one character a pixel: '#' is the symbol,
// '.' the background.

#include "dibwriter.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Art = std::vector<std::string>;

// The card pictures' 16-colour palette; the symbols use only three entries.
using CardArt::Black;
using CardArt::Palette;
using CardArt::Red;
using CardArt::White;

// Each row must be as long as the first, since the encoders take the width from the first row and
// index the others without a check.
const Art Heart20 = {
    "....................", "....................", "...#####....#####...", "..#######..#######..",
    ".##################.", ".##################.", ".##################.", ".##################.",
    ".##################.", "..################..", "...##############...", "....############....",
    ".....##########.....", "......########......", ".......######.......", "........####........",
    "........####........", ".........##.........", "....................", "....................",
};

const Art Diamond20 = {
    "....................", ".........##.........", ".........##.........", "........####........",
    ".......######.......", "......########......", "......########......", ".....##########.....",
    "....############....", "...##############...", "...##############...", "....############....",
    ".....##########.....", "......########......", "......########......", ".......######.......",
    "........####........", ".........##.........", ".........##.........", "....................",
};

const Art Spade20 = {
    "....................", ".........##.........", ".........##.........", "........####........",
    ".......######.......", "......########......", ".....##########.....", "...##############...",
    "..################..", "..################..", ".##################.", ".##################.",
    "..################..", "..################..", "...#####.##.#####...", "........####........",
    ".......######.......", "......########......", "......########......", "....................",
};

const Art Club20 = {
    "....................", "........####........", ".......######.......", "......########......",
    "......########......", "......########......", "......########......", ".......######.......",
    "...####.####.####...", "..######.##.######..", ".##################.", ".##################.",
    ".##################.", ".##################.", "..######.##.######..", "...####..##..####...",
    "........####........", ".......######.......", "......########......", "....................",
};

// Smaller versions for the four quarters of the icon.
const Art Heart16 = {
    "................", "................", "..####....####..", ".######..######.",
    ".##############.", ".##############.", ".##############.", "..############..",
    "..############..", "...##########...", "....########....", ".....######.....",
    "......####......", ".......##.......", "................", "................",
};

// Like the other quarters this must be 16 x 16, the size mainIcon loops over.
const Art Diamond16 = {
    "................", ".......##.......", ".......##.......", "......####......",
    ".....######.....", "....########....", "...##########...", "...##########...",
    "...##########...", "...##########...", "....########....", ".....######.....",
    "......####......", ".......##.......", ".......##.......", "................",
};

const Art Spade16 = {
    "................", ".......##.......", "......####......", ".....######.....",
    "....########....", "...##########...", "..############..", ".##############.",
    ".##############.", ".##############.", "..####.##.####..", ".......##.......",
    "......####......", ".....######.....", "................", "................",
};

const Art Club16 = {
    "................", "......####......", ".....######.....", ".....######.....",
    ".....######.....", "......####......", "..###..##..###..", ".#####.##.#####.",
    ".##############.", ".##############.", ".#####.##.#####.", "..###..##..###..",
    "......####......", ".....######.....", "................", "................",
};

// Palette indices, top row first.
using Pixels = std::vector<std::vector<std::uint8_t>>;

// Only '#' becomes ink; any other character counts as paper. The rows keep their order, because
// the encoder does the bottom-up flip.
Pixels paint(const Art& art, std::uint8_t ink, std::uint8_t paper) {
    Pixels pixels;
    for (const std::string& row : art) {
        std::vector<std::uint8_t> line;
        for (char c : row)
            line.push_back(c == '#' ? ink : paper);
        pixels.push_back(line);
    }
    return pixels;
}

// The symbols' and the icon's header states no resolution and all 16 colours.
std::string dib(const Pixels& pixels, int headerHeight) {
    // The width comes from the first row, so pixels must not be empty. The header's height is
    // passed separately because an icon states twice its number of colour rows.
    return CardArt::EncodeDib(static_cast<int>(pixels.front().size()),
                              static_cast<int>(pixels.size()), {headerHeight, 0, 16},
                              [&pixels](int x, int y) { return int(pixels[y][x]); });
}

std::string bitmapFile(const Pixels& pixels) {
    const int height = static_cast<int>(pixels.size());
    // Here the header states the real height. A 20 x 20 symbol takes 12 bytes a row, 80 bits
    // padded to 96, so the file has 14 + 40 + 64 + 240 = 358 bytes.
    return CardArt::EncodeBitmapFile(static_cast<int>(pixels.front().size()), height,
                                     {height, 0, 16},
                                     [&pixels](int x, int y) { return int(pixels[y][x]); });
}

// One 32 x 32 image: the colour rows, then the 1-bit mask in which a set bit
// leaves the pixel transparent.
std::string iconFile(const Pixels& pixels, const std::vector<std::vector<bool>>& transparent) {
    // The row count serves as the width too, so the image must be square and the mask must have
    // the same size.
    const int size = static_cast<int>(pixels.size());
    // The icon format counts colour and mask rows together: 64 for a 32 x 32 picture.
    std::string image = dib(pixels, 2 * size);
    // One bit a pixel, rounded up to whole 32-bit words: 32 pixels take 4 bytes, 33 would take 8.
    const int maskStride = ((size + 31) / 32) * 4;
    // Bottom row first, like the colour rows, or the mask would lie upside down over the picture.
    for (int y = size - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(maskStride), '\0');
        // The highest bit of a byte is its leftmost pixel: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < size; ++x)
            if (transparent[y][x])
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        image += row;
    }
    // The image is built first because the directory in front of it must state its size.
    std::string out;
    CardArt::PutWord(out, 0); // reserved
    CardArt::PutWord(out, 1); // an icon
    CardArt::PutWord(out, 1); // one image
    // Width and height have a single byte each in the directory entry.
    out += static_cast<char>(size);
    out += static_cast<char>(size);
    // The number of colours, followed by a reserved byte.
    out += static_cast<char>(16);
    out += '\0';
    CardArt::PutWord(out, 1); // planes
    CardArt::PutWord(out, 4); // bits per pixel
    // For the 32 x 32 icon this is 40 + 64 + 512 + 128 = 744 bytes: header, palette, colour rows
    // and mask.
    CardArt::PutLong(out, static_cast<std::uint32_t>(image.size()));
    // The image follows the 6-byte directory header and its one 16-byte entry, so it starts at
    // byte 22. A second entry would move it.
    CardArt::PutLong(out, 6 + 16);
    return out + image;
}

bool write(const std::string& path, const std::string& bytes) {
    // An existing file is replaced. If opening fails, the stream is left in a failed state, the
    // write below adds nothing and the result is false.
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Heart top left, club top right, spade bottom left, diamond bottom right.
std::string mainIcon() {
    // Quarters and inks share the index q, counted left to right and then top to bottom, so they
    // must be reordered together.
    const std::array<const Art*, 4> quarters = {&Heart16, &Club16, &Spade16, &Diamond16};
    const std::array<std::uint8_t, 4> inks = {Red, Black, Black, Red};
    // The icon starts black and fully transparent. Black matters under the mask: Windows may
    // combine the colour of a masked pixel with the screen by XOR, and only 0 leaves the
    // background as it was.
    Pixels pixels(32, std::vector<std::uint8_t>(32, Black));
    std::vector<std::vector<bool>> transparent(32, std::vector<bool>(32, true));
    for (int q = 0; q < 4; ++q) {
        // The remainder picks the column and the quotient the row: q = 2 gives left 0 and top 16,
        // the bottom left quarter.
        const int left = (q % 2) * 16;
        const int top = (q / 2) * 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((*quarters[q])[y][x] == '#') {
                    // Colour and mask change together; with its mask bit still set, a black suit
                    // could not be told from the background.
                    pixels[top + y][left + x] = inks[q];
                    transparent[top + y][left + x] = false;
                }
    }
    return iconFile(pixels, transparent);
}

} // namespace

// Exits with 2 for a wrong number of arguments, 1 when a file cannot be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: resourceart OUTPUT_DIRECTORY\n");
        return 2;
    }
    // The directory must already exist, since opening an output file does not create one.
    const std::string dir = std::string(argv[1]) + "/";
    // The chain stops at the first failure: the files after it are not attempted, and those
    // already written stay.
    const bool ok = write(dir + "heart.bmp", bitmapFile(paint(Heart20, Red, White))) &&
                    write(dir + "diamond.bmp", bitmapFile(paint(Diamond20, Red, White))) &&
                    write(dir + "spade.bmp", bitmapFile(paint(Spade20, Black, White))) &&
                    write(dir + "club.bmp", bitmapFile(paint(Club20, Black, White))) &&
                    write(dir + "mainicon.ico", mainIcon());
    if (!ok) {
        std::fprintf(stderr, "resourceart: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
