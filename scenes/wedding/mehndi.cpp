#include "scenes/wedding/mehndi.h"

#include "app/globals.h"

bool Lag_Mhedi::init() {
    return initPlaceholder(choise_mhedi_View ? "hands   tap: next   back: loading"
                                             : "feet   tap: next   back: loading");
}
