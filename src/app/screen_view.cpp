// The screen view of the main window: PaintBox1Paint brings the paint box
// to the diagram's size and, once the size is right, renders the whole plot
// into FBitmap and copies it onto the paint box in one operation.
#include "app/main_form.h"

#include "app/diagram_size.h"
#include "app/plot_description.h"
#include "app/plotwerk_application.h"
#include "app/screen_density.h"
#include "plot/draw_graph.h"
#include "plot/qpainter_canvas.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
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

QSize TMainForm::WantedSize(const ScreenDensity& density) const
{
    const QSize wanted = WantedDeviceSize(AutoSize->isChecked(), ScrollBox1->size(),
                                          BreitEd->Value(), HochEd->Value(), density);
    // A widget cannot be smaller than empty; such a size draws nothing.
    return wanted.expandedTo(QSize(0, 0));
}

void TMainForm::PaintBox1Paint(QObject*)
{
    // The plot is drawn in device pixels at the device dpi and shown 1:1;
    // the paint box is the logical size that holds them.
    const ScreenDensity density = DensityOf(*PaintBox1);
    const QSize wanted = WantedSize(density);
    if (FitPaintBox(LogicalSizeFor(wanted, density.Ratio)))
        return; // the toolkit repaints at the new size, and that paint draws
    if (wanted.isEmpty()) {
        // Nothing to draw on: the bitmap follows the box to empty.
        FBitmap = QImage();
        FRendered.reset();
        FFailure.reset();
        return;
    }
    RenderBitmap(CurrentPlotSettings(), density, wanted);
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

void TMainForm::RenderBitmap(const PlotSettings& settings, const ScreenDensity& density,
                             QSize size)
{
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
    const int dpi = density.DeviceDpi();
    // Drawn in device pixels: a painter on an image with a ratio would scale
    // by it. The resolution travels with the image into exported files.
    FBitmap.setDevicePixelRatio(1);
    FBitmap.setDotsPerMeterX(DotsPerMetre(dpi));
    FBitmap.setDotsPerMeterY(DotsPerMetre(dpi));
    if (OnRender)
        OnRender(settings);
    PaintBox1->setAccessibleDescription(PlotDescription(settings));
    // Recorded before the call and cleared after it, so a failure is known
    // to the next repaint without catching it here.
    FFailure = Failure{false, settings, size};
    {
        PlotSettings drawn = settings;
        drawn.Font = FontAtDensity(settings.Font, density);
        QPainterCanvas canvas(FBitmap, dpi);
        plotwerk::DrawGraph(canvas, drawn, FormulaEngine1, dpi, size.width(), size.height(), 0,
                            0);
    }
    FFailure.reset();
    FBitmap.setDevicePixelRatio(density.Ratio);
    FRendered = Rendering{settings, size, density};
}

void TMainForm::CopyBitmap()
{
    if (FActivePainter) {
        ShowBitmap(*FActivePainter);
        return;
    }
    FCopyRequested = true;
    PaintBox1->repaint();
    FCopyRequested = false;
}

void TMainForm::ShowBitmap(QPainter& painter)
{
    // At a fractional ratio the box reaches less than one logical pixel
    // beyond the bitmap; that strip shows the work space like the rest of
    // the scroll box. The bitmap goes on top, device pixel for pixel.
    const QSizeF shown = FBitmap.deviceIndependentSize();
    if (shown.width() < PaintBox1->width() || shown.height() < PaintBox1->height()) {
        const QBrush workSpace = ScrollBox1->viewport()->palette().window();
        const QRectF box(PaintBox1->rect());
        painter.fillRect(box.adjusted(std::floor(shown.width()), 0, 0, 0), workSpace);
        painter.fillRect(box.adjusted(0, std::floor(shown.height()), 0, 0), workSpace);
    }
    painter.drawImage(QPointF(0, 0), FBitmap);
    ++FCopyCount;
}

bool TMainForm::BitmapIsCurrent(const PlotSettings& settings, const ScreenDensity& density) const
{
    const QSize wanted = WantedSize(density);
    return FRendered && FRendered->Density == density && FRendered->Size == wanted &&
           LogicalSizeFor(wanted, density.Ratio) == PaintBox1->size() &&
           SameSettings(FRendered->Settings, settings);
}

bool TMainForm::FailureStands(const PlotSettings& settings, QSize wanted) const
{
    // A bitmap failure stands while the size does, a drawing failure while
    // the settings do: resizing the window must not repeat the message.
    if (!FFailure)
        return false;
    if (FFailure->BitmapTooLarge)
        return FFailure->Size == wanted;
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
        ShowBitmap(painter);
        return;
    }
    // A repaint by the toolkit (scrolling, uncovering) with nothing changed
    // shows the plot already drawn; a failure already reported shows the
    // work space until the user changes something. A new density (another
    // screen) renders anew.
    const ScreenDensity density = DensityOf(*PaintBox1);
    const PlotSettings settings = CurrentPlotSettings();
    if (BitmapIsCurrent(settings, density)) {
        ShowBitmap(painter);
        return;
    }
    const QSize wanted = WantedSize(density);
    if (LogicalSizeFor(wanted, density.Ratio) == PaintBox1->size() &&
        FailureStands(settings, wanted))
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

void TMainForm::FollowScreen()
{
    // A move to another screen repaints the window, and that paint renders
    // at the new density. A density change on the same screen is announced
    // by the screen only, so the view asks for the repaint itself.
    QScreen* display = windowHandle() ? windowHandle()->screen() : nullptr;
    if (display == FWatchedScreen)
        return;
    disconnect(FScreenConnection);
    FWatchedScreen = display;
    if (display)
        FScreenConnection = connect(display, &QScreen::logicalDotsPerInchChanged, PaintBox1,
                                    qOverload<>(&QWidget::update));
    PaintBox1->update();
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
    if (watched == this &&
        (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
        FollowScreen();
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
