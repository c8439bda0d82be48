#pragma once
// The wall-roof junction's entry in the catalogue's "Avanti": its two forms and its model.

class frmR;
class frmRris;

namespace tetto {

void registraTetto();
// The wall-roof junction's single input and results forms, created on first use.
frmR* formDati();
frmRris* formRisultati();

} // namespace tetto
