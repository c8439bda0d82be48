#pragma once
// The intermediate floor's and the internal wall's forms and models by category.

#include "bridges/floor_internal_wall/clsf.h"
#include "bridges/floor_internal_wall/frmsolaio.h"
#include "bridges/floor_internal_wall/frmsolaioris.h"
#include "bridges/floor_internal_wall/registrazione.h"
#include "core/modveltrane.h"

namespace provaSolaio {

inline FrmSolaio* dati(int k) {
    return k == categoria::IF ? static_cast<FrmSolaio*>(solaioParete::formDatiF())
                              : static_cast<FrmSolaio*>(solaioParete::formDatiIW());
}
inline FrmSolaioRis* ris(int k) {
    return k == categoria::IF ? static_cast<FrmSolaioRis*>(solaioParete::formRisultatiF())
                              : static_cast<FrmSolaioRis*>(solaioParete::formRisultatiIW());
}
// The category's current model (its global).
inline std::shared_ptr<MezzoModello> modelloCorrente(int k) {
    return k == categoria::IF ? std::shared_ptr<MezzoModello>(modVeltrane::ponteF)
                              : std::shared_ptr<MezzoModello>(modVeltrane::ponteIW);
}

} // namespace provaSolaio
