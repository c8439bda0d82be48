#pragma once
// The window frame's entry in the catalogue's "Avanti": its two forms and its model.

class frmW;
class frmWris;

namespace serramento {

void registraSerramento();
// The window frame's single input and results forms, created on first use.
frmW* formDati();
frmWris* formRisultati();

} // namespace serramento
