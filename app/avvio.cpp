#include "app/avvio.h"
#include "app/frmsplashveltrane.h"
#include "core/modveltrane.h"

namespace modVeltrane {

void Main() {
    caricaTabelle();
    auto* splash = new frmSplashVeltrane;
    splash->show();
    splash->activateWindow(); // its keys work at once
}

} // namespace modVeltrane
