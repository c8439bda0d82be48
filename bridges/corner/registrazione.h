#pragma once
// The corner's entry in the catalogue's "Avanti": its two forms and its model.

class frmC;
class frmCris;

namespace angolo {

void registraAngolo();
// The corner's single input and results forms, created on first use.
frmC* formDati();
frmCris* formRisultati();

} // namespace angolo
