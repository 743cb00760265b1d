// The main window's controls as a plot document and back: what "Speichern"
// writes, "Öffnen..." shows and every undo step holds.
#include "app/main_form.h"

#include "app/analysis_panel.h"
#include "app/analysis_side.h"
#include "formula/decimal_separator.h"
#include "formula/extended_text.h"
#include "settings/spin_text.h"
#include "widgets/spin_rules.h"

#include <QCheckBox>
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
    document.AutoSize = AutoSize->isChecked();
    document.WidthMm = BreitEd->Value();
    document.HeightMm = HochEd->Value();
    if (Analysis) {
        for (std::size_t i = 0; i < document.Derivatives.size(); ++i)
            document.Derivatives[i] = Analysis->Panel->DerivativeBoxes[i]->isChecked();
        document.PointsInDiagram = Analysis->Panel->MarksInPrints->isChecked();
    }
    return document;
}

namespace {

void SetText(QLineEdit* field, const std::string& text)
{
    // Only a different text is written, so the cursor of the field being
    // typed into stays where it is.
    const QString wanted = QString::fromStdString(text);
    if (field->text() != wanted)
        field->setText(wanted);
}

void SetValue(SpinEdit* field, Extended value)
{
    if (field->Value() == value)
        return;
    const SpinLimits limits{field->ValueType(), field->MinValue(), field->MaxValue()};
    if (field->ValueType() == SpinValueType::Integer || !isfinite(value) ||
        ClampSpinValue(value, limits) != value) {
        field->SetValue(value);
        return;
    }
    // The field's own form ("2.50") where it holds the value exactly, else
    // the shortest text that does: a document's value is never rounded to
    // the two decimals the field writes.
    const char separator = DecimalSeparator();
    QString text = FormatSpinValue(value, SpinValueType::Float, separator);
    if (ConvertSpinText(text, SpinValueType::Float, separator) != value)
        text =
            QString::fromStdString(ShortestText(value)).replace(u'.', QChar::fromLatin1(separator));
    field->SetText(text);
}

} // namespace

void TMainForm::SetDocumentControls(const PlotDocument& document)
{
    const PlotSettings& s = document.Plot;
    {
        std::vector<std::unique_ptr<QSignalBlocker>> silent;
        for (QObject* control : std::initializer_list<QObject*>{
                 Edit1, Edit2, Edit3, minx, MaxX, MinY, MaxY, stepx, stepy, DickEd, BreitEd, HochEd,
                 AutoSize, ShowAchsen, ShowValues, GitterCheck, DrawTermsCheck})
            silent.push_back(std::make_unique<QSignalBlocker>(control));
        if (Analysis) {
            for (std::size_t i = 0; i < document.Derivatives.size(); ++i) {
                QCheckBox* box = Analysis->Panel->DerivativeBoxes[i];
                silent.push_back(std::make_unique<QSignalBlocker>(box));
                box->setChecked(document.Derivatives[i]);
            }
            silent.push_back(std::make_unique<QSignalBlocker>(Analysis->Panel->MarksInPrints));
            Analysis->Panel->MarksInPrints->setChecked(document.PointsInDiagram);
        }
        SetText(Edit1, s.Terms[0]);
        SetText(Edit2, s.Terms[1]);
        SetText(Edit3, s.Terms[2]);
        SetValue(minx, s.MinX);
        SetValue(MaxX, s.MaxX);
        SetValue(MinY, s.MinY);
        SetValue(MaxY, s.MaxY);
        SetValue(stepx, s.StepX);
        SetValue(stepy, s.StepY);
        SetValue(DickEd, s.LineThicknessMm);
        SetValue(BreitEd, document.WidthMm);
        SetValue(HochEd, document.HeightMm);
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
