#pragma once
// The category registry as the catalogue tests walk it: a category's input
// form, a row for every variant, the layer box an edit can change.

#include "app/frminput.h"
#include "app/ingressi.h"
#include "core/categorie.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <vector>

namespace registro {

// The category's input form; nullptr while the category is not built.
inline FrmInput* formDati(int k) {
    const categoria::Ingresso* in = categoria::ingresso(k);
    return in ? qobject_cast<FrmInput*>(in->form()) : nullptr;
}

// The columns k and v, a row for every variant of every category ("R1" … "GF16").
inline void righeVarianti() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("v");
    for (int k = 0; k < categoria::numero; ++k)
        for (int v = 1; v <= categoria::varianti(k); ++v)
            QTest::addRow("%s", qPrintable(categoria::codice(k, v))) << k << v;
}

// The columns k and v, a row for each variant listed for its category.
inline void righeVarianti(const std::map<int, std::vector<int>>& varianti) {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("v");
    for (const auto& [k, vv] : varianti)
        for (int v : vv)
            QTest::addRow("%s", qPrintable(categoria::codice(k, v))) << k << v;
}

// The thickness box of the first layer frame the variant shows.
inline QLineEdit* primoSpessore(const FrmInput* dati) {
    for (const FrmInput::Strato& s : dati->strati)
        if (s.fraMat->isVisibleTo(dati) && s.txtSpess->isVisibleTo(dati)) return s.txtSpess;
    return nullptr;
}

} // namespace registro
