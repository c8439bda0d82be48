#pragma once
// The pillar's entry in the catalogue's "Avanti": its two forms and its model.

class frmP;
class frmPris;

namespace pilastro {

void registraPilastro();
// The pillar's single input and results forms, created on first use.
frmP* formDati();
frmPris* formRisultati();

} // namespace pilastro
