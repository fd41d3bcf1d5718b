#pragma once
// Everything one scene tells the next lives here: plain process-wide variables
// that start from their load values in each process. None is persisted; the
// store keys (app/keys.h) are what survives a restart. Their names, types and
// start values are rows of app/globals_table.h; this header declares them.

#include <string>

#include "engine/core/math.h"

#define MANDAP_VAR(type, name, start) extern type name;
#define MANDAP_TABLE(name, size) extern std::string name[size];
#define MANDAP_CONSTANT_TEXT(name) extern const char* name;
#define MANDAP_CONSTANT_TABLE(name, size) extern const std::string name[size];
#include "app/globals_table.h"
#undef MANDAP_VAR
#undef MANDAP_TABLE
#undef MANDAP_CONSTANT_TEXT
#undef MANDAP_CONSTANT_TABLE

// Puts every global back to its load value, as in a new process (tests).
void resetGlobals();
