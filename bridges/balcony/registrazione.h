#pragma once
// The balcony's entry in the catalogue's "Avanti": its two forms and its model.

class frmB;
class frmBris;

namespace balcone {

void registraBalcone();
// The balcony's single input and results forms, created on first use.
frmB* formDati();
frmBris* formRisultati();

} // namespace balcone
