#pragma once

#include <dlfcn.h>

#include <type_traits>

// Libraries the program opens at run time rather than links: only where they
// are used, and out of the symbol scope every later library is resolved in.

// Sets function to the address of name in library; false where it lacks it.
template <typename Function> bool FindSymbol(void* library, Function& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<Function>>(dlsym(library, name));
    return function != nullptr;
}
