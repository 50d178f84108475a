# The card pictures' file names in cards/pictures: the mask, the faces, the
# tool pictures and the backs. The card library embeds these files; the
# tests check the same list.
set(CARD_PICTURE_FILES MASK)
foreach(i RANGE 0 53)
    list(APPEND CARD_PICTURE_FILES F${i})
endforeach()
foreach(i RANGE 0 4)
    list(APPEND CARD_PICTURE_FILES T${i})
endforeach()
foreach(i RANGE 0 10)
    list(APPEND CARD_PICTURE_FILES B${i})
endforeach()
list(TRANSFORM CARD_PICTURE_FILES APPEND .bmp)
