// Names for screen readers that the toolkit cannot find on its own.
#pragma once

class QWidget;

namespace plotwerk {

// A field that hands its focus to an inner editor (the numeric fields) is
// named by its label through the label's buddy, but the screen reader
// reads the editor that has the focus. Every such editor below container
// gets its field's label text as its name, unless it has a name already.
void NameFocusProxiesAfterLabels(QWidget* container);

} // namespace plotwerk
