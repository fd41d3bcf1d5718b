/*
 * Hands web addresses and notices from the game to the browser through inline JavaScript, with a
 * prefix check deciding which addresses may open.
 */
#include "host/web/web_platform.h"

#include <emscripten.h>

#include "engine/core/log.h"

namespace web {

bool WebPlatform::opensInTab(const std::string& address) {
    // Searching backwards from position 0 can match only at the very start. Case counts, so an
    // address beginning with HTTPS in capitals is refused.
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

void WebPlatform::openUrl(const std::string& address) {
    if (!opensInTab(address)) {
        engine::log("openUrl: refused the address '" + address + "'");
        return;
    }
    // noopener: the new tab cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
}

void WebPlatform::messageBox(const std::string& text, const std::string& title) {
    EM_ASM(
        {
            if (window.MandapPage) MandapPage.notice(UTF8ToString($0), UTF8ToString($1));
        },
        title.empty() ? "Mandap" : title.c_str(), text.c_str());
}

}  // namespace web
