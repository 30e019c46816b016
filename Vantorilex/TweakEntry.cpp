#include "Vantorilex/Vantorilex.h"

// The tweak library's initialiser: the loader's dlopen runs it, before SpringBoard launches.
__attribute__((constructor)) static void vantorilexInitialise() {
    installHooks();
}
