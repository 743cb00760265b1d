// The screen view of the main window: PaintBox1Paint brings the paint box
// to the diagram's size and, once the size is right, has the box's paint
// draw the whole plot at once, straight onto the window where the box shows
// whole, else into FBitmap and copied from there. Later paints with nothing
// changed copy FBitmap, drawn first if the last frame skipped it.
#include "app/main_form.h"

#include "analysis_widgets/analysis_side.h"
#include "app/plot_description.h"
#include "app/plotwerk_application.h"
#include "output/render/render_to_image.h"
#include "plot/banded_copy.h"
#include "plot/raster_target.h"
#include "plot/raster_image.h"
#include "settings/diagram_size.h"
#include "settings/screen_density.h"
#include "widgets/guarded_slot.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTransform>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace plotwerk {

namespace {

bool SameValue(Extended a, Extended b) { return a == b || (a != a && b != b); }

bool SameSettings(const PlotSettings& a, const PlotSettings& b)
{
    return a.Terms == b.Terms && SameValue(a.MinX, b.MinX) && SameValue(a.MaxX, b.MaxX) &&
           SameValue(a.MinY, b.MinY) && SameValue(a.MaxY, b.MaxY) && SameValue(a.StepX, b.StepX) &&
           SameValue(a.StepY, b.StepY) && SameValue(a.LineThicknessMm, b.LineThicknessMm) &&
           a.ShowAchsen == b.ShowAchsen && a.ShowValues == b.ShowValues &&
           a.GitterCheck == b.GitterCheck && a.DrawTermsCheck == b.DrawTermsCheck &&
           a.CurveColors == b.CurveColors && a.BackgroundColor == b.BackgroundColor &&
           a.AxesColor == b.AxesColor && a.GridColor == b.GridColor && a.Font == b.Font &&
           a.DerivativeTerms == b.DerivativeTerms && a.Marks == b.Marks;
}

class EBitmapTooLarge : public std::runtime_error {
public:
    explicit EBitmapTooLarge(QSize size)
        : std::runtime_error(QStringLiteral("Das Diagramm ist mit %1 × %2 Pixeln zu groß für "
                                            "den Speicher; bitte eine kleinere Größe wählen")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .toStdString())
    { }
};

// Copies the bitmap's device pixels 1:1 onto the device. Drawn at the
// painter's scale, an image with a ratio takes the toolkit's scaling path,
// which moves pixel by pixel even where the scale comes out as 1:1; drawn
// in device pixels at a whole-pixel offset, it is the plain copy of rows.
// Either way the same pixels land in the same places; on a raster target
// the rows are copied by two threads.
void DrawUnscaled(QPainter& painter, const QImage& bitmap, HelperThread& helper)
{
    const std::optional<QPoint> at = WholePixelOrigin(painter, bitmap.devicePixelRatio());
    if (!at) {
        painter.drawImage(QPointF(0, 0), bitmap);
        return;
    }
    // A view of the same pixels without the ratio; no copy is made.
    const QImage pixels(bitmap.constBits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(),
                        bitmap.format());
    if (CopyInBands(painter, pixels, *at, helper))
        return;
    const QTransform logical = painter.worldTransform();
    painter.setWorldTransform(
        QTransform::fromScale(1 / bitmap.devicePixelRatio(), 1 / bitmap.devicePixelRatio()), true);
    painter.drawImage(QPointF(0, 0), pixels);
    painter.setWorldTransform(logical);
}

} // namespace

QSize TMainForm::WantedSize(const ScreenDensity& density) const
{
    const QSize wanted = WantedDeviceSize(AutoSize->isChecked(), ScrollBox1->size(),
                                          BreitEd->Value(), HochEd->Value(), density);
    // A widget cannot be smaller than empty; such a size draws nothing.
    return wanted.expandedTo(QSize(0, 0));
}

void TMainForm::PaintBox1Paint()
{
    // The plot is drawn in device pixels at the device dpi and shown 1:1;
    // the paint box is the logical size that holds them. This is the one
    // place where the box is brought to the diagram's size.
    const ScreenDensity density = DensityOf(*PaintBox1);
    const QSize wanted = WantedSize(density);
    if (FitPaintBox(LogicalSizeFor(wanted, density.Ratio))) {
        // The box takes its new size first; the plot follows once the
        // scroll box has laid it out.
        RequestRedraw();
        return;
    }
    if (wanted.isEmpty()) {
        // Nothing to draw on: the bitmap follows the box to empty.
        FBitmap = QImage();
        FBitmapOwed = false;
        FRendered.reset();
        FFailure.reset();
        return;
    }
    RenderFrame(CurrentPlotSettings(), density, wanted);
}

bool TMainForm::FitPaintBox(QSize wanted)
{
    if (wanted == PaintBox1->size())
        return false;
    PaintBox1->resize(wanted);
    return true;
}

void TMainForm::RenderFrame(const PlotSettings& settings, const ScreenDensity& density, QSize size)
{
    FRendered.reset();
    FBitmapOwed = false;
    if (FBitmap.size() != size) {
        FBitmap = QImage();
        if (BitmapSizeFits(size))
            FBitmap = NewRasterImage(size);
        if (FBitmap.isNull()) {
            FFailure = Failure{true, settings, size};
            throw EBitmapTooLarge(size);
        }
    }
    FBitmap.setDevicePixelRatio(density.Ratio);
    if (OnRender)
        OnRender(settings);
    PaintBox1->setAccessibleDescription(PlotDescription(settings) +
                                        (Analysis ? Analysis->Follow(settings) : QString()));
    // Recorded before the drawing and cleared after it, so a failure is
    // known to the next redraw without catching it here.
    FFailure = Failure{false, settings, size};
    // Shown before the handler returns, drawn by the box's own paint: there
    // it goes straight onto the window's pixels where it can.
    FDueFrame = Rendering{settings, size, density};
    PaintBox1->repaint();
    if (std::exception_ptr failure = std::exchange(FFrameFailure, nullptr))
        std::rethrow_exception(failure);
    if (std::exchange(FDueFrame, std::nullopt))
        // Not painted now (a hidden window): the bitmap keeps it for later.
        RenderBitmap(settings, density);
    FFailure.reset();
    FRendered = Rendering{settings, size, density};
}

void TMainForm::RenderBitmap(const PlotSettings& settings, const ScreenDensity& density)
{
    // Drawn in device pixels at the device dpi, as every raster output is.
    RenderInto(FBitmap, settings, FormulaEngine1, FSecondBand, density.DeviceDpi());
    FBitmap.setDevicePixelRatio(density.Ratio);
    FBitmapOwed = false;
}

void TMainForm::DrawFrame(QPainter& painter, const Rendering& frame)
{
    // Straight onto the window's pixels where the box shows whole: at 4K
    // that spares moving 33 MB of finished picture per frame. The bitmap
    // is drawn later, when something asks for it.
    const std::optional<QPoint> at = WholePixelOrigin(painter, frame.Density.Ratio);
    if (std::optional<QImage> screen =
            at ? PixelsBeneath(painter, QRect(*at, frame.Size)) : std::nullopt) {
        RenderInto(*screen, frame.Settings, FormulaEngine1, FSecondBand, frame.Density.DeviceDpi());
        FBitmapOwed = true;
        return;
    }
    RenderBitmap(frame.Settings, frame.Density);
    DrawUnscaled(painter, FBitmap, FSecondBand.Thread);
}

const QImage& TMainForm::Bitmap()
{
    if (FBitmapOwed && FRendered)
        RenderBitmap(FRendered->Settings, FRendered->Density);
    return FBitmap;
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

void TMainForm::RequestRedraw()
{
    // Queued, so that the toolkit finishes the resize or screen change that
    // asked for it first; an error goes to the error box like a handler's.
    QMetaObject::invokeMethod(this, Guarded(ReportHandlerError, [this] { RedrawWhenStale(); }),
                              Qt::QueuedConnection);
}

void TMainForm::RedrawWhenStale()
{
    // With nothing changed the plot already drawn is shown again; a failure
    // already reported shows the work space until the user changes
    // something. A new size or density (another screen) renders anew.
    const ScreenDensity density = DensityOf(*PaintBox1);
    const PlotSettings settings = CurrentPlotSettings();
    if (BitmapIsCurrent(settings, density)) {
        PaintBox1->update();
        return;
    }
    const QSize wanted = WantedSize(density);
    if (LogicalSizeFor(wanted, density.Ratio) == PaintBox1->size() &&
        FailureStands(settings, wanted))
        return;
    PaintBox1Paint();
}

void TMainForm::PaintBoxPaintEvent(QPainter& painter)
{
    // The paint box is opaque, so the toolkit paints nothing beneath the
    // plot; whatever no plot covers shows the work space. At a fractional
    // ratio the box reaches less than one logical pixel beyond the bitmap;
    // that strip shows the work space like the rest of the scroll box.
    const QBrush workSpace = ScrollBox1->viewport()->palette().window();
    const ScreenDensity density = DensityOf(*PaintBox1);
    // A frame that does not fit the box stays due: its redraw renders it
    // into the bitmap instead.
    const std::optional<Rendering>& shows = FDueFrame ? FDueFrame : FRendered;
    if (!shows || shows->Density != density ||
        LogicalSizeFor(shows->Size, density.Ratio) != PaintBox1->size()) {
        painter.fillRect(PaintBox1->rect(), workSpace);
        return;
    }
    const QSizeF shown = QSizeF(shows->Size) / density.Ratio;
    if (shown.width() < PaintBox1->width() || shown.height() < PaintBox1->height()) {
        const QRectF box(PaintBox1->rect());
        painter.fillRect(box.adjusted(std::floor(shown.width()), 0, 0, 0), workSpace);
        painter.fillRect(box.adjusted(0, std::floor(shown.height()), 0, 0), workSpace);
    }
    if (FDueFrame) {
        const Rendering frame = *std::exchange(FDueFrame, std::nullopt);
        // The handler that asked for the frame reports its failure; the
        // toolkit's paint would only show it a second time.
        try {
            DrawFrame(painter, frame);
        } catch (...) {
            FFrameFailure = std::current_exception();
            painter.fillRect(PaintBox1->rect(), workSpace);
            return;
        }
    } else {
        DrawUnscaled(painter, Bitmap(), FSecondBand.Thread);
    }
    ++FCopyCount;
}

void TMainForm::FollowScreen()
{
    // A density change on the same screen is announced by the screen only,
    // so the view watches the screen it is on.
    QScreen* display = windowHandle() ? windowHandle()->screen() : nullptr;
    if (display == FWatchedScreen)
        return;
    disconnect(FScreenConnection);
    FWatchedScreen = display;
    if (display)
        FScreenConnection = connect(display, &QScreen::logicalDotsPerInchChanged, this,
                                    [this] { RequestRedraw(); });
}

void TMainForm::ScrollBox1Resize()
{
    if (AutoSize->isChecked())
        RequestRedraw();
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
        (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)) {
        // Shown or moved to another screen: drawn at the density it has now.
        FollowScreen();
        RequestRedraw();
    }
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
