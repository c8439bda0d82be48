#pragma once
// The intermediate floor's and the internal wall's entries in the catalogue's
// "Avanti": their forms and their models.

class frmF;
class frmFris;
class frmIW;
class frmIWris;

namespace solaioParete {

// Registers both categories.
void registraSolaioParete();
// Each category's single input and results forms, created on first use.
frmF* formDatiF();
frmFris* formRisultatiF();
frmIW* formDatiIW();
frmIWris* formRisultatiIW();

} // namespace solaioParete
