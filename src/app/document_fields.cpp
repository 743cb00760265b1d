// The main window's controls as a plot document and back: what "Speichern"
// writes, "Öffnen..." shows and every undo step holds. The document's
// formulas carry '.' as their decimal separator, the fields the user's, so
// that a file reads the same on every desktop.
#include "app/main_form.h"

#include "analysis_widgets/analysis_side.h"
#include "document_window/field_values.h"

#include <QSignalBlocker>

#include <vector>

namespace plotwerk {

PlotDocument TMainForm::CurrentDocument() const
{
    PlotDocument document;
    document.Plot = CurrentPlotSettings();
    // What the analysis boxes draw follows from the boxes and the formulas:
    // the document holds the boxes.
    document.Plot.DerivativeTerms = {};
    document.Plot.Marks.clear();
    for (std::string& term : document.Plot.Terms)
        term = DocumentFormula(term);
    document.AutoSize = AutoSize->isChecked();
    document.WidthMm = BreitEd->Value();
    document.HeightMm = HochEd->Value();
    if (Analysis) {
        document.Derivatives = Analysis->DerivativeBoxes();
        document.PointsInDiagram = Analysis->PointsInDiagram();
    }
    return document;
}

void TMainForm::SetDocumentControls(const PlotDocument& document)
{
    const PlotSettings& s = document.Plot;
    {
        std::vector<QSignalBlocker> silent;
        for (QObject* control : std::initializer_list<QObject*>{
                 Edit1, Edit2, Edit3, minx, MaxX, MinY, MaxY, stepx, stepy, DickEd, BreitEd, HochEd,
                 AutoSize, ShowAchsen, ShowValues, GitterCheck, DrawTermsCheck})
            silent.emplace_back(control);
        if (Analysis)
            Analysis->SetBoxes(document.Derivatives, document.PointsInDiagram);
        SetFormulaField(Edit1, s.Terms[0]);
        SetFormulaField(Edit2, s.Terms[1]);
        SetFormulaField(Edit3, s.Terms[2]);
        SetFieldValue(minx, s.MinX);
        SetFieldValue(MaxX, s.MaxX);
        SetFieldValue(MinY, s.MinY);
        SetFieldValue(MaxY, s.MaxY);
        SetFieldValue(stepx, s.StepX);
        SetFieldValue(stepy, s.StepY);
        SetFieldValue(DickEd, s.LineThicknessMm);
        SetFieldValue(BreitEd, document.WidthMm);
        SetFieldValue(HochEd, document.HeightMm);
        AutoSize->setChecked(document.AutoSize);
        ShowAchsen->setChecked(s.ShowAchsen);
        ShowValues->setChecked(s.ShowValues);
        GitterCheck->setChecked(s.GitterCheck);
        DrawTermsCheck->setChecked(s.DrawTermsCheck);
        Shape1->SetBrushColor(s.CurveColors[0]);
        Shape2->SetBrushColor(s.CurveColors[1]);
        Shape3->SetBrushColor(s.CurveColors[2]);
        Shape4->SetBrushColor(s.BackgroundColor);
        Shape5->SetBrushColor(s.AxesColor);
        Shape6->SetBrushColor(s.GridColor);
        FFont = s.Font;
    }
    FormulaChanged(0);
    FormulaChanged(1);
    FormulaChanged(2);
}

void TMainForm::ShowDocument(const PlotDocument& document)
{
    SetDocumentControls(document);
    PaintBox1Paint();
}

} // namespace plotwerk
