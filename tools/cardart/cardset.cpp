/*
 * Collects the whole set in one list, each picture painted on the spot; an exception from any
 * painter ends the run with no list returned.
 */
#include "cardset.h"

#include "backs.h"
#include "faces.h"
#include "toolcards.h"

namespace CardArt {

std::vector<TNamedPicture> PaintAllPictures() {
    std::vector<TNamedPicture> pictures;
    // The index picks both name and picture: F13 is the king of clubs.
    for (int i = 0; i < FaceCount; ++i)
        pictures.push_back({QStringLiteral("F%1").arg(i), PaintFace(i)});
    for (int i = 0; i < ToolCount; ++i)
        pictures.push_back({QStringLiteral("T%1").arg(i), PaintTool(i)});
    for (int i = 0; i < BackCount; ++i)
        pictures.push_back({QStringLiteral("B%1").arg(i), PaintBack(i)});
    pictures.push_back({QStringLiteral("MASK"), PaintMask()});
    return pictures;
}

} // namespace CardArt
