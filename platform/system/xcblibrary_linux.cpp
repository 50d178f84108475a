/*
 * Loads libxcb on the first call and keeps the outcome, table or failure, for the rest of the run,
 * so later calls get the same answer without another attempt.
 */
#include "xcblibrary_linux.h"

#include "runtimelibrary_linux.h"

#include <optional>

const TXcbLibrary* XcbLibrary() {
    static const std::optional<TXcbLibrary> xcb = []() -> std::optional<TXcbLibrary> {
        // The handle stays open on purpose of the table: its pointers hold only while the library
        // is loaded.
        void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        TXcbLibrary x{};
        // One missing symbol ends the chain and gives up the table, so a caller that gets a
        // pointer can use each member.
        if (FindSymbol(library, x.connect, "xcb_connect") &&
            FindSymbol(library, x.connectionHasError, "xcb_connection_has_error") &&
            FindSymbol(library, x.disconnect, "xcb_disconnect") &&
            FindSymbol(library, x.flush, "xcb_flush") &&
            FindSymbol(library, x.getSetup, "xcb_get_setup") &&
            FindSymbol(library, x.internAtom, "xcb_intern_atom") &&
            FindSymbol(library, x.internAtomReply, "xcb_intern_atom_reply") &&
            FindSymbol(library, x.sendEvent, "xcb_send_event") &&
            FindSymbol(library, x.setupRootsIterator, "xcb_setup_roots_iterator"))
            return x;
        return std::nullopt;
    }();
    return xcb ? &*xcb : nullptr;
}
