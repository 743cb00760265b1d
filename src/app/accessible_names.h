// Names for screen readers that the toolkit cannot find on its own.
#pragma once

#include <initializer_list>

class QWidget;

namespace plotwerk {

// A field that hands its focus to an inner editor (the numeric fields) is
// named by its label through the label's buddy, but the screen reader
// reads the editor that has the focus. Every such editor below container
// gets its field's label text as its name, unless it has a name already.
void NameFocusProxiesAfterLabels(QWidget* container);

// The formula fields share one visible label, "y="; a screen reader tells
// them apart by their numbers: "y= (Funktion 1)" and so on.
void NameFormulaFields(std::initializer_list<QWidget*> fields);

} // namespace plotwerk
