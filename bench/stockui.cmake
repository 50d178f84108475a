# Makes a stock-Qt copy of a window layout: every control of the program's
# own becomes the Qt class it extends, and the properties only those
# controls have (named with a capital) are dropped.
#   cmake -DIN=<layout.ui> -DOUT=<copy.ui> -P stockui.cmake
file(READ "${IN}" ui)
string(REGEX MATCHALL "<class>[A-Za-z]+</class>[ \n]*<extends>[A-Za-z]+</extends>" pairs "${ui}")
foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "<class>([A-Za-z]+)</class>.*" "\\1" own "${pair}")
    string(REGEX REPLACE ".*<extends>([A-Za-z]+)</extends>" "\\1" stock "${pair}")
    string(REPLACE "class=\"${own}\"" "class=\"${stock}\"" ui "${ui}")
endforeach()
string(REGEX REPLACE "<customwidgets>.*</customwidgets>" "" ui "${ui}")
string(REGEX REPLACE
    "<property name=\"[A-Z][A-Za-z]*\"[^>]*>[^<]*<[^>]*>([^<]*</[a-z]+>)?[^<]*</property>" "" ui
    "${ui}")
file(WRITE "${OUT}" "${ui}")
