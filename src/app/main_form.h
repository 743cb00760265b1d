// The main window: every setting of the plot lives in one of its controls
// and is read from there at the moment of drawing; every change redraws the
// plot at once, synchronously, through PaintBox1Paint.
#pragma once

#include "ui_main_form.h"

#include "app/formula_feedback.h"
#include "document/plot_document.h"
#include "explore/explore_host.h"
#include "explore/plot_explorer.h"
#include "formula/formula_engine.h"
#include "output/export/image_export.h"
#include "output/print/plot_printer.h"
#include "plot/banded_draw.h"
#include "plot/plot_settings.h"
#include "session/undo_history.h"
#include "settings/screen_density.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

class QColorDialog;
class QDialog;
class QFontDialog;
class QPainter;
class QScreen;

namespace plotwerk {

class DocumentCommands;
class UndoWiring;
class AnalysisSide;
class FormRoom;
struct AnalysisWindow;
struct DocumentWindow;

class TMainForm : public QMainWindow, public Ui::TMainForm, public ExploreHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The about box runs modally from the help menu; the application owns it.
    void SetAboutBox(QDialog* box) { FAboutBox = box; }

    // Every setting DrawGraph reads, as the controls hold it now.
    PlotSettings CurrentPlotSettings() const override;

    // The plot as a document, read from every control (document_fields.cpp).
    PlotDocument CurrentDocument() const;
    // Sets every control from the document; the controls' signals stay
    // silent, so this makes no undo step. The plot is not redrawn here.
    void SetDocumentControls(const PlotDocument& document);
    // SetDocumentControls, then the plot redrawn once, at once.
    void ShowDocument(const PlotDocument& document);

    // The undo history of the settings, its menu items and keys, and the
    // documents of the "Datei" menu (undo_wiring.cpp, document_commands.cpp).
    UndoHistory History;
    UndoWiring* Undo = nullptr;
    DocumentCommands* Documents = nullptr;
    // A zoom or drag of the view writes several settings in a burst: every
    // change between these two calls is one undo step called `name`.
    void BeginGesture(const QString& name);
    void EndGesture();

    // The last plot drawn for the screen, in device pixels with the screen's
    // ratio and resolution set on it; image export saves it. A frame drawn
    // straight onto the window is drawn into it on the first ask.
    const QImage& Bitmap();
    // Called with the settings of every rendering of the screen view.
    std::function<void(const PlotSettings&)> OnRender;
    // How often a frame has been drawn or copied onto the paint box.
    int CopyCount() const { return FCopyCount; }

    // The status bar's line about a malformed formula (formula_fields.cpp).
    QLabel* FormulaStatus = nullptr;
    QColorDialog* ColorDialog1 = nullptr;
    QFontDialog* FontDialog1 = nullptr;
    TFormulaEngine FormulaEngine1;
    PlotPrinter Printer;
    ImageExportCommand ImageExport;
    // The menu "Analyse" with its panel and value table (analysis_side.h).
    AnalysisSide* Analysis = nullptr;
    // The form's scrolling, the window's minimum size and its widening for
    // a dock (form_room.h).
    FormRoom* Room = nullptr;
    // Coordinates, trace, zoom and pan (explore/plot_explorer.h), and what
    // the window lends it (plot_exploring.cpp).
    PlotExplorer* Explorer = nullptr;
    std::array<SpinEdit*, 6> ViewFields() const override;
    QWidget* PlotWidget() const override;
    void SetOverlay(std::function<void(QPainter&)> overlay) override;
    QSize PlotPixels() const override;
    double PixelRatio() const override;
    void RedrawPlot() override;
    QString DescribePlot() const override;
    void ReportError(std::exception_ptr error) override;

    // Settings handlers.
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void minxChange();
    void MinYChange();
    void MaxXChange();
    void MaxYChange();
    void stepxChange();
    void stepyChange();
    void AutoSizeClick();
    void ShowAchsenClick();
    void ShowValuesClick();
    void GitterCheckClick();
    void DrawTermsCheckClick();
    void Shape1MouseDown();
    void Shape2MouseDown();
    void Shape3MouseDown();
    void Shape4MouseDown();
    void Shape5MouseDown();
    void Shape6MouseDown();
    void FontBtnClick();

    // Menu handlers.
    void AlsBildspeichern1Click();
    void Drucken1Click();
    void Seitenansicht1Click();
    void Druckereinrichten1Click();
    void Beenden1Click();
    void FormelnundFunktionen1Click();
    void ber1Click();
    void DiagrammKopieren1Click();

    // The screen view.
    void PaintBox1Paint();
    void ScrollBox1Resize();
    void FormMouseWheelDown();
    void FormMouseWheelUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditSwatchColor(ColorSwatch* swatch);
    DiagramSize PrintSize() const;
    // The diagram's true size in vector dots (SVG and PDF in the copy and
    // the export).
    QSize TrueSize() const;
    void ConnectHandlers();
    void CentreOnScreen();
    // What the analysis and the document commands get to see of the window.
    AnalysisWindow AnalysisParts();
    DocumentWindow DocumentParts();
    // The controls whose changes are undo steps (undo_steps.cpp).
    void ConnectUndoSteps();

    // Feedback on malformed formulas, see formula_fields.cpp.
    void SetUpFormulaFeedback();
    void FormulaChanged(int field);
    void ShowFormulaFaults();

    // Screen view steps.
    QSize WantedSize(const ScreenDensity& density) const;
    bool FitPaintBox(QSize wanted);
    void RenderFrame(const PlotSettings& settings, const ScreenDensity& density, QSize size);
    void RenderBitmap(const PlotSettings& settings, const ScreenDensity& density);
    void PaintBoxPaintEvent(QPainter& painter);
    void RequestRedraw();
    void RedrawWhenStale();
    bool BitmapIsCurrent(const PlotSettings& settings, const ScreenDensity& density) const;
    bool FailureStands(const PlotSettings& settings, QSize wanted) const;
    void WheelTurned(int angleDelta);
    void FollowScreen();

    // What the bitmap shows, so that a repaint by the toolkit with nothing
    // changed copies it again instead of rendering anew.
    struct Rendering {
        PlotSettings Settings;
        QSize Size; // device pixels
        ScreenDensity Density;
    };
    // The last failed rendering: repaints with the same cause stay silent
    // so that one cause gives one error box, not one per repaint.
    struct Failure {
        bool BitmapTooLarge = false;
        PlotSettings Settings;
        QSize Size;
    };

    void DrawFrame(QPainter& painter, const Rendering& frame);

    FormulaFeedback FFeedback;
    QMetaObject::Connection FFocusConnection;
    QImage FBitmap;
    // The screen view's second drawing thread and its engine.
    SecondBand FSecondBand;
    std::optional<Rendering> FRendered;
    // The frame a redraw has asked the box's paint for, and what the paint
    // raised drawing it, for the redraw to pass on.
    std::optional<Rendering> FDueFrame;
    std::exception_ptr FFrameFailure;
    // The last frame went straight onto the window; the bitmap is behind.
    bool FBitmapOwed = false;
    std::optional<Failure> FFailure;
    PlotFont FFont;
    QDialog* FAboutBox = nullptr;
    int FCopyCount = 0;
    int FWheelRemainder = 0;
    QPointer<QScreen> FWatchedScreen;
    QMetaObject::Connection FScreenConnection;
};

} // namespace plotwerk
