#pragma once

#include <xcb/xcb.h>

// What the program calls of libxcb. Linked, libxcb would stand in the
// program's global symbol scope ahead of Qt's libraries, and each of the
// libraries loaded later (a desktop's platform theme brings dozens) would
// look its symbols up there first. Opened here with its symbols kept to
// itself; Qt's X11 plugin loads the same library.
struct TXcbLibrary {
    decltype(&xcb_connect) connect;
    decltype(&xcb_connection_has_error) connectionHasError;
    decltype(&xcb_disconnect) disconnect;
    decltype(&xcb_flush) flush;
    decltype(&xcb_get_setup) getSetup;
    decltype(&xcb_intern_atom) internAtom;
    decltype(&xcb_intern_atom_reply) internAtomReply;
    decltype(&xcb_send_event) sendEvent;
    decltype(&xcb_setup_roots_iterator) setupRootsIterator;
};

// The library's functions, or nullptr where it cannot be loaded.
const TXcbLibrary* XcbLibrary();
