#pragma once

// Installs the tweak's method replacements and added methods on SpringBoard's classes, looked up
// by name. The library's only initialiser runs it once, when the loader loads the library and
// before SpringBoard launches; it creates nothing else. A class or method the running system lacks
// leaves only its own rows out.
void installHooks();
