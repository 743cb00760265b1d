// The main window: every setting of the plot lives in one of its controls
// and is read from there at the moment of drawing; every change redraws the
// plot at once, synchronously, through PaintBox1Paint.
#pragma once

#include "ui_main_form.h"

#include "app/formula_feedback.h"
#include "formula/formula_engine.h"
#include "output/export/image_export.h"
#include "output/print/plot_printer.h"
#include "plot/banded_draw.h"
#include "plot/plot_settings.h"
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

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The about box runs modally from the help menu; the application owns it.
    void SetAboutBox(QDialog* box) { FAboutBox = box; }

    // Every setting DrawGraph reads, as the controls hold it now.
    PlotSettings CurrentPlotSettings() const;

    // The last plot drawn for the screen, in device pixels with the screen's
    // ratio and resolution set on it; image export saves it.
    const QImage& Bitmap() const { return FBitmap; }
    // Called with the settings of every rendering of the screen view.
    std::function<void(const PlotSettings&)> OnRender;
    // How often the bitmap has been copied onto the paint box.
    int CopyCount() const { return FCopyCount; }

    // The status bar's line about a malformed formula (formula_fields.cpp).
    QLabel* FormulaStatus = nullptr;
    QColorDialog* ColorDialog1 = nullptr;
    QFontDialog* FontDialog1 = nullptr;
    TFormulaEngine FormulaEngine1;
    PlotPrinter Printer;
    ImageExportCommand ImageExport;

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

    // Feedback on malformed formulas, see formula_fields.cpp.
    void SetUpFormulaFeedback();
    void FormulaChanged(int field);
    void ShowFormulaFaults();

    // Screen view steps.
    QSize WantedSize(const ScreenDensity& density) const;
    bool FitPaintBox(QSize wanted);
    void RenderBitmap(const PlotSettings& settings, const ScreenDensity& density, QSize size);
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

    FormulaFeedback FFeedback;
    QMetaObject::Connection FFocusConnection;
    QImage FBitmap;
    // The screen view's second drawing thread and its engine.
    SecondBand FSecondBand;
    std::optional<Rendering> FRendered;
    std::optional<Failure> FFailure;
    PlotFont FFont;
    QDialog* FAboutBox = nullptr;
    int FCopyCount = 0;
    int FWheelRemainder = 0;
    QPointer<QScreen> FWatchedScreen;
    QMetaObject::Connection FScreenConnection;
};

} // namespace plotwerk
