// The screen view of the main window: PaintBox1Paint brings the paint box
// to the diagram's size and, once the size is right, renders the whole plot
// into FBitmap and copies it onto the paint box in one operation.
#include "app/main_form.h"

#include "app/diagram_size.h"
#include "app/plotwerk_application.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

namespace plotwerk {

namespace {

bool SameValue(Extended a, Extended b)
{
    return a == b || (a != a && b != b);
}

bool SameSettings(const PlotSettings& a, const PlotSettings& b)
{
    return a.Terms == b.Terms && SameValue(a.MinX, b.MinX) && SameValue(a.MaxX, b.MaxX) &&
           SameValue(a.MinY, b.MinY) && SameValue(a.MaxY, b.MaxY) &&
           SameValue(a.StepX, b.StepX) && SameValue(a.StepY, b.StepY) &&
           SameValue(a.LineThicknessMm, b.LineThicknessMm) && a.ShowAchsen == b.ShowAchsen &&
           a.ShowValues == b.ShowValues && a.GitterCheck == b.GitterCheck &&
           a.DrawTermsCheck == b.DrawTermsCheck && a.CurveColors == b.CurveColors &&
           a.BackgroundColor == b.BackgroundColor && a.AxesColor == b.AxesColor &&
           a.GridColor == b.GridColor && a.Font == b.Font;
}

class EBitmapTooLarge : public std::runtime_error {
public:
    explicit EBitmapTooLarge(QSize size)
        : std::runtime_error(QStringLiteral("Das Diagramm ist mit %1 × %2 Pixeln zu groß für "
                                            "den Speicher; bitte eine kleinere Größe wählen")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .toStdString())
    {
    }
};

} // namespace

QSize TMainForm::WantedSize(int dpi) const
{
    const QSize wanted = WantedDiagramSize(AutoSize->isChecked(), ScrollBox1->size(),
                                           BreitEd->Value(), HochEd->Value(), dpi);
    // A widget cannot be smaller than empty; such a size draws nothing.
    return wanted.expandedTo(QSize(0, 0));
}

void TMainForm::PaintBox1Paint(QObject*)
{
    const int dpi = PaintBox1->logicalDpiX();
    if (FitPaintBox(WantedSize(dpi)))
        return; // the toolkit repaints at the new size, and that paint draws
    if (PaintBox1->size().isEmpty()) {
        // Nothing to draw on: the bitmap follows the box to empty.
        FBitmap = QImage();
        FRendered.reset();
        FFailure.reset();
        return;
    }
    RenderBitmap(CurrentPlotSettings(), dpi);
    CopyBitmap();
}

bool TMainForm::FitPaintBox(QSize wanted)
{
    bool changed = false;
    if (wanted.width() != PaintBox1->width()) {
        PaintBox1->resize(wanted.width(), PaintBox1->height());
        changed = true;
    }
    if (wanted.height() != PaintBox1->height()) {
        PaintBox1->resize(PaintBox1->width(), wanted.height());
        changed = true;
    }
    return changed;
}

void TMainForm::RenderBitmap(const PlotSettings& settings, int dpi)
{
    const QSize size = PaintBox1->size();
    FRendered.reset();
    if (FBitmap.size() != size) {
        FBitmap = QImage();
        if (BitmapSizeFits(size))
            FBitmap = QImage(size, QImage::Format_RGB32);
        if (FBitmap.isNull()) {
            FFailure = Failure{true, settings, size};
            throw EBitmapTooLarge(size);
        }
    }
    if (OnRender)
        OnRender(settings);
    // Recorded before the call and cleared after it, so a failure is known
    // to the next repaint without catching it here.
    FFailure = Failure{false, settings, size};
    {
        QPainterCanvas canvas(FBitmap, dpi);
        plotwerk::DrawGraph(canvas, settings, FormulaEngine1, dpi, size.width(), size.height(), 0,
                            0);
    }
    FFailure.reset();
    FRendered = Rendering{settings, size, dpi};
}

void TMainForm::CopyBitmap()
{
    if (FActivePainter) {
        FActivePainter->drawImage(0, 0, FBitmap);
        ++FCopyCount;
        return;
    }
    FCopyRequested = true;
    PaintBox1->repaint();
    FCopyRequested = false;
}

bool TMainForm::BitmapIsCurrent(const PlotSettings& settings, int dpi) const
{
    return FRendered && FRendered->Dpi == dpi && FRendered->Size == PaintBox1->size() &&
           WantedSize(dpi) == PaintBox1->size() && SameSettings(FRendered->Settings, settings);
}

bool TMainForm::FailureStands(const PlotSettings& settings) const
{
    // A bitmap failure stands while the size does, a drawing failure while
    // the settings do: resizing the window must not repeat the message.
    if (!FFailure)
        return false;
    if (FFailure->BitmapTooLarge)
        return FFailure->Size == PaintBox1->size();
    return SameSettings(FFailure->Settings, settings);
}

void TMainForm::PaintBoxPaintEvent(QPainter& painter)
{
    // The paint box is opaque, so the toolkit paints nothing beneath the
    // plot; whatever no plot covers shows the work space.
    const int copies = FCopyCount;
    ShowOnPaintBox(painter);
    if (FCopyCount == copies)
        painter.fillRect(PaintBox1->rect(), ScrollBox1->viewport()->palette().window());
}

void TMainForm::ShowOnPaintBox(QPainter& painter)
{
    if (FCopyRequested) {
        painter.drawImage(0, 0, FBitmap);
        ++FCopyCount;
        return;
    }
    // A repaint by the toolkit (scrolling, uncovering) with nothing changed
    // shows the plot already drawn; a failure already reported shows the
    // work space until the user changes something.
    const int dpi = PaintBox1->logicalDpiX();
    const PlotSettings settings = CurrentPlotSettings();
    if (BitmapIsCurrent(settings, dpi)) {
        painter.drawImage(0, 0, FBitmap);
        ++FCopyCount;
        return;
    }
    if (WantedSize(dpi) == PaintBox1->size() && FailureStands(settings))
        return;
    FActivePainter = &painter;
    try {
        PaintBox1Paint(PaintBox1);
    } catch (...) {
        // Not through the toolkit's painting: the error box follows the
        // paint.
        FActivePainter = nullptr;
        ReportHandlerError(std::current_exception());
        return;
    }
    FActivePainter = nullptr;
}

void TMainForm::ScrollBox1Resize()
{
    if (AutoSize->isChecked())
        PaintBox1->repaint();
}

void TMainForm::FormMouseWheelDown()
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() + 10);
}

void TMainForm::FormMouseWheelUp()
{
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() - 10);
}

void TMainForm::WheelTurned(int angleDelta)
{
    // Every 120 units of rotation are one wheel event, as a classic mouse
    // reports one notch; finer wheels add up to it.
    FWheelRemainder += angleDelta;
    while (FWheelRemainder >= 120) {
        FWheelRemainder -= 120;
        FormMouseWheelUp();
    }
    while (FWheelRemainder <= -120) {
        FWheelRemainder += 120;
        FormMouseWheelDown();
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1 && event->type() == QEvent::Resize) {
        ScrollBox1Resize();
        return false;
    }
    if (event->type() == QEvent::Wheel && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // The window scrolls the view for a wheel turned anywhere over it;
        // the scroll area and the fields must not scroll or step as well.
        WheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace plotwerk
