// Which of the window's controls make undo steps, and under which names
// ("Rückgängig: Formel 1"); the undo wiring records them.
#include "app/main_form.h"

#include "analysis_widgets/analysis_panel.h"
#include "analysis_widgets/analysis_side.h"
#include "document_window/undo_wiring.h"

#include <QCheckBox>

#include <utility>

namespace plotwerk {

void TMainForm::ConnectUndoSteps()
{
    // Typing merges into one step per field; every other control's change
    // is a step of its own.
    const std::pair<QLineEdit*, QString> terms[] = {{Edit1, QStringLiteral("Formel 1")},
                                                    {Edit2, QStringLiteral("Formel 2")},
                                                    {Edit3, QStringLiteral("Formel 3")}};
    for (const auto& [field, name] : terms)
        Undo->RecordOn(field, &QLineEdit::textChanged, name, name);
    const std::pair<SpinEdit*, QString> numbers[] = {
        {minx, QStringLiteral("Min x")},         {MinY, QStringLiteral("Min y")},
        {MaxX, QStringLiteral("Max x")},         {MaxY, QStringLiteral("Max y")},
        {stepx, QStringLiteral("Einteilung X")}, {stepy, QStringLiteral("Einteilung Y")},
        {DickEd, QStringLiteral("Liniendicke")}, {BreitEd, QStringLiteral("Diagrammbreite")},
        {HochEd, QStringLiteral("Diagrammhöhe")}};
    for (const auto& [field, name] : numbers)
        Undo->RecordOn(field, &SpinEdit::changed, name, name);
    const std::pair<QCheckBox*, QString> boxes[] = {
        {AutoSize, QStringLiteral("Diagrammbreite automatisch")},
        {ShowAchsen, QStringLiteral("Achsen zeigen")},
        {ShowValues, QStringLiteral("Einteilung zeigen")},
        {GitterCheck, QStringLiteral("Gitter zeigen")},
        {DrawTermsCheck, QStringLiteral("Funktionsterme aufdrucken")}};
    for (const auto& [box, name] : boxes)
        Undo->RecordOn(box, &QCheckBox::toggled, name);
    // The analysis panel's boxes: the same "f′" thrice, so named after the
    // formula each belongs to.
    for (std::size_t i = 0; i < Analysis->Panel->DerivativeBoxes.size(); ++i)
        Undo->RecordOn(Analysis->Panel->DerivativeBoxes[i], &QCheckBox::toggled,
                       QStringLiteral("f′ (Formel %1)").arg(i + 1));
    Undo->RecordOn(Analysis->Panel->MarksInPrints, &QCheckBox::toggled,
                   QStringLiteral("Punkte im Diagramm"));
    // The swatches and the font button record once their dialog has closed:
    // these connections follow the window's own, which run the dialog.
    for (ColorSwatch* swatch : {Shape1, Shape2, Shape3, Shape4, Shape5, Shape6}) {
        Undo->RecordOn(swatch, &ColorSwatch::mouseDown, swatch->accessibleName());
        Undo->RecordOn(swatch, &ColorSwatch::activated, swatch->accessibleName());
    }
    Undo->RecordOn(FontBtn, &QPushButton::clicked, QStringLiteral("Schriftart"));
    // A zoom or drag writes the ranges (and steps) in one burst with their
    // signals blocked: the whole gesture is one step.
    const QString view = QStringLiteral("Ansicht");
    connect(Explorer, &PlotExplorer::ViewGestureStarted, Undo,
            [this, view] { BeginGesture(view); });
    connect(Explorer, &PlotExplorer::ViewGestureFinished, Undo, [this, view] {
        Undo->Touched(view);
        EndGesture();
    });
}

void TMainForm::BeginGesture(const QString& name) { Undo->BeginGesture(name); }

void TMainForm::EndGesture() { Undo->EndGesture(); }

} // namespace plotwerk
