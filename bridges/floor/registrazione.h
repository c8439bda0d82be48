#pragma once
// The floor category's entry in the catalogue's "Avanti": its input form, its
// results forms and the model of the variant's kind.

class frmGF;
class frmGFris;
class frmSFris;

namespace pavimento {

void registraPavimento();
// The category's single input form and results forms, created on first use.
frmGF* formDati();
frmGFris* formRisultatiTerreno();
frmSFris* formRisultatiNonRiscaldato();

} // namespace pavimento
