// The main window's construction, settings and handlers. The screen view's
// part of the window is in screen_view.cpp.
#include "app/main_form.h"

#include "analysis_widgets/analysis_side.h"
#include "app/accessible_names.h"
#include "app/form_room.h"
#include "app/formula_field_keys.h"
#include "app/plot_clipboard.h"
#include "app/plotwerk_application.h"
#include "app/true_size.h"
#include "document_window/document_commands.h"
#include "document_window/undo_wiring.h"
#include "help/formula_help_window.h"
#include "output/render/png_encode.h"
#include "output/render/vector_render.h"
#include "settings/dialog_font.h"
#include "settings/qt_colors.h"
#include "widgets/guarded_slot.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

#include <utility>

namespace plotwerk {

namespace {

// A handler as a slot: an error it raises goes to the error box without
// unwinding through the toolkit that emitted the signal.
template <class Handler>
auto Guarded(TMainForm* form, Handler handler)
{
    return plotwerk::Guarded(ReportHandlerError, [form, handler] { (form->*handler)(); });
}

// The work-space grey shown where the paint box leaves the scroll box free.
constexpr QRgb AppWorkSpace = qRgb(0xAB, 0xAB, 0xAB);

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    // No minimum taken from the layout: the form's room sets the window's
    // (form_room.h), so that a long status line does not widen the window.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    for (QLabel* label : Panel1->findChildren<QLabel*>())
        label->adjustSize();

    QPalette workSpace = ScrollBox1->viewport()->palette();
    workSpace.setColor(QPalette::Window, QColor(AppWorkSpace));
    ScrollBox1->viewport()->setPalette(workSpace);
    ScrollBox1->viewport()->setAutoFillBackground(true);

    ColorDialog1 = new QColorDialog(this);
    FontDialog1 = new QFontDialog(this);
    FFont = PlotSettings{}.Font;

    PaintBox1->OnPaint = [this](QPainter& painter) {
        PaintBoxPaintEvent(painter);
        if (Analysis)
            Analysis->PaintMarks(painter, FBitmap.deviceIndependentSize());
    };
    ScrollBox1->installEventFilter(this);
    qApp->installEventFilter(this);
    ConnectHandlers();
    SetUpFormulaFeedback();
    Explorer = new PlotExplorer(*this, this);
    StatusBar1->addPermanentWidget(Explorer->Status());
    menuBar()->insertMenu(Hilfe1->menuAction(), Explorer->ViewMenu());
    // The help on formulas leads "Hilfe", before the about box.
    Hilfe1->insertAction(ber1, FormelnundFunktionen1);
    QWidget::setTabOrder(Shape4, PaintBox1);
    // After "Ansicht", so that "Analyse" stands just before "Hilfe".
    Analysis = new AnalysisSide(AnalysisParts());
    NameFocusProxiesAfterLabels(Panel1);
    NameFormulaFields({Edit1, Edit2, Edit3});
    for (QLineEdit* field : {Edit1, Edit2, Edit3})
        KeepAltKeysOut(*field);
    // Once the panel "Besondere Punkte" is there.
    Room = new FormRoom(this, PanelScroll);
    PaintBox1->setAccessibleName(QStringLiteral("Diagramm"));
    // The plot's own menu: the same commands as the main menu's.
    PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    PaintBox1->addActions({DiagrammKopieren1, AlsBildspeichern1, Drucken1});
    ImageExport.SetVectorDrawing([this](TOwnImageType type) {
        const QSize dots = TrueSize();
        return type == TOwnImageType::Svg ? RenderSvg(CurrentPlotSettings(), FormulaEngine1, dots)
                                          : RenderPdf(CurrentPlotSettings(), FormulaEngine1, dots);
    });
    // After the handlers, so that a change is recorded once it is drawn.
    History.Reset(CurrentDocument());
    Undo = new UndoWiring(DocumentParts());
    ConnectUndoSteps();
    Documents = new DocumentCommands(DocumentParts(), *Undo);
    CentreOnScreen();
    Edit1->setFocus();
}

TMainForm::~TMainForm()
{
    // Gone before the docks it watches.
    delete Room;
    Room = nullptr;
    // Gone before the widgets are, whose destruction moves the focus and
    // would reach the window through them.
    delete Documents;
    delete Undo;
    // Before the widgets it watches go.
    delete Explorer;
    // Gone before the window hides its panel on the way out, which would
    // otherwise ask for a drawing of a window half destroyed.
    delete Analysis;
    Analysis = nullptr;
    qApp->removeEventFilter(this);
    disconnect(FFocusConnection);
    PaintBox1->OnPaint = nullptr;
}

void TMainForm::ConnectHandlers()
{
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &TMainForm::Edit1Change));
    connect(Edit2, &QLineEdit::textChanged, this, Guarded(this, &TMainForm::Edit2Change));
    connect(Edit3, &QLineEdit::textChanged, this, Guarded(this, &TMainForm::Edit3Change));
    for (SpinEdit* field : {minx, BreitEd, HochEd, DickEd})
        connect(field, &SpinEdit::changed, this, Guarded(this, &TMainForm::minxChange));
    connect(MinY, &SpinEdit::changed, this, Guarded(this, &TMainForm::MinYChange));
    connect(MaxX, &SpinEdit::changed, this, Guarded(this, &TMainForm::MaxXChange));
    connect(MaxY, &SpinEdit::changed, this, Guarded(this, &TMainForm::MaxYChange));
    connect(stepx, &SpinEdit::changed, this, Guarded(this, &TMainForm::stepxChange));
    connect(stepy, &SpinEdit::changed, this, Guarded(this, &TMainForm::stepyChange));
    connect(AutoSize, &QCheckBox::toggled, this, Guarded(this, &TMainForm::AutoSizeClick));
    connect(ShowAchsen, &QCheckBox::toggled, this, Guarded(this, &TMainForm::ShowAchsenClick));
    connect(ShowValues, &QCheckBox::toggled, this, Guarded(this, &TMainForm::ShowValuesClick));
    connect(GitterCheck, &QCheckBox::toggled, this, Guarded(this, &TMainForm::GitterCheckClick));
    connect(DrawTermsCheck, &QCheckBox::toggled, this,
            Guarded(this, &TMainForm::DrawTermsCheckClick));
    const std::pair<ColorSwatch*, void (TMainForm::*)()> swatches[] = {
        {Shape1, &TMainForm::Shape1MouseDown}, {Shape2, &TMainForm::Shape2MouseDown},
        {Shape3, &TMainForm::Shape3MouseDown}, {Shape4, &TMainForm::Shape4MouseDown},
        {Shape5, &TMainForm::Shape5MouseDown}, {Shape6, &TMainForm::Shape6MouseDown}};
    for (const auto& [swatch, handler] : swatches) {
        connect(swatch, &ColorSwatch::mouseDown, this, Guarded(this, handler));
        // The keyboard and screen readers edit a colour as a press does.
        connect(swatch, &ColorSwatch::activated, this, Guarded(this, handler));
    }
    connect(FontBtn, &QPushButton::clicked, this, Guarded(this, &TMainForm::FontBtnClick));
    // Menu commands run once the menu, or a screen reader's call, has
    // returned: most open a modal box, which would hold the caller until
    // it closes.
    const std::pair<QAction*, void (TMainForm::*)()> commands[] = {
        {AlsBildspeichern1, &TMainForm::AlsBildspeichern1Click},
        {Drucken1, &TMainForm::Drucken1Click},
        {Seitenansicht1, &TMainForm::Seitenansicht1Click},
        {Druckereinrichten1, &TMainForm::Druckereinrichten1Click},
        {Beenden1, &TMainForm::Beenden1Click},
        {DiagrammKopieren1, &TMainForm::DiagrammKopieren1Click},
        {FormelnundFunktionen1, &TMainForm::FormelnundFunktionen1Click},
        {ber1, &TMainForm::ber1Click}};
    for (const auto& [action, handler] : commands)
        connect(action, &QAction::triggered, this, Guarded(this, handler), Qt::QueuedConnection);
}

AnalysisWindow TMainForm::AnalysisParts()
{
    AnalysisWindow parts;
    parts.Window = this;
    parts.MenuBefore = Hilfe1->menuAction();
    parts.Plot = PaintBox1;
    parts.Formulas = {Edit1, Edit2, Edit3};
    parts.Settings = [this] { return CurrentPlotSettings(); };
    parts.Redraw = [this] { PaintBox1Paint(); };
    parts.ReportError = ReportHandlerError;
    return parts;
}

DocumentWindow TMainForm::DocumentParts()
{
    DocumentWindow parts;
    parts.Window = this;
    parts.FileMenu = Datei1;
    parts.EditMenu = Bearbeiten1;
    parts.History = &History;
    parts.Document = [this] { return CurrentDocument(); };
    parts.SetControls = [this](const PlotDocument& document) { SetDocumentControls(document); };
    parts.Redraw = [this] { PaintBox1Paint(); };
    parts.ReportError = ReportHandlerError;
    return parts;
}

void TMainForm::CentreOnScreen()
{
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

PlotSettings TMainForm::CurrentPlotSettings() const
{
    PlotSettings s;
    s.Terms = {Edit1->text().toStdString(), Edit2->text().toStdString(),
               Edit3->text().toStdString()};
    s.MinX = minx->Value();
    s.MaxX = MaxX->Value();
    s.MinY = MinY->Value();
    s.MaxY = MaxY->Value();
    s.StepX = stepx->Value();
    s.StepY = stepy->Value();
    s.LineThicknessMm = DickEd->Value();
    s.ShowAchsen = ShowAchsen->isChecked();
    s.ShowValues = ShowValues->isChecked();
    s.GitterCheck = GitterCheck->isChecked();
    s.DrawTermsCheck = DrawTermsCheck->isChecked();
    s.CurveColors = {Shape1->BrushColor(), Shape2->BrushColor(), Shape3->BrushColor()};
    s.BackgroundColor = Shape4->BrushColor();
    s.AxesColor = Shape5->BrushColor();
    s.GridColor = Shape6->BrushColor();
    s.Font = FFont;
    if (Analysis) {
        s.DerivativeTerms = Analysis->DerivativeTerms();
        s.Marks = Analysis->MarksFor(s);
    }
    return s;
}

void TMainForm::Edit1Change()
{
    FormulaChanged(0);
    PaintBox1Paint();
}

void TMainForm::Edit2Change()
{
    FormulaChanged(1);
    PaintBox1Paint();
}

void TMainForm::Edit3Change()
{
    FormulaChanged(2);
    PaintBox1Paint();
}
void TMainForm::minxChange() { PaintBox1Paint(); }
void TMainForm::MinYChange() { PaintBox1Paint(); }
void TMainForm::MaxXChange() { PaintBox1Paint(); }
void TMainForm::MaxYChange() { PaintBox1Paint(); }
void TMainForm::stepxChange() { PaintBox1Paint(); }
void TMainForm::stepyChange() { PaintBox1Paint(); }
void TMainForm::AutoSizeClick() { PaintBox1Paint(); }
// Axes and scale values redraw at once like every other setting, so what
// the window shows always matches its controls.
void TMainForm::ShowAchsenClick() { PaintBox1Paint(); }
void TMainForm::ShowValuesClick() { PaintBox1Paint(); }
void TMainForm::GitterCheckClick() { PaintBox1Paint(); }
void TMainForm::DrawTermsCheckClick() { PaintBox1Paint(); }

void TMainForm::Shape1MouseDown() { EditSwatchColor(Shape1); }
void TMainForm::Shape2MouseDown() { EditSwatchColor(Shape2); }
void TMainForm::Shape3MouseDown() { EditSwatchColor(Shape3); }
void TMainForm::Shape4MouseDown() { EditSwatchColor(Shape4); }
void TMainForm::Shape5MouseDown() { EditSwatchColor(Shape5); }
void TMainForm::Shape6MouseDown() { EditSwatchColor(Shape6); }

void TMainForm::EditSwatchColor(ColorSwatch* swatch)
{
    ColorDialog1->setCurrentColor(ToQColor(swatch->BrushColor()));
    if (ColorDialog1->exec() != QDialog::Accepted)
        return;
    swatch->SetBrushColor(FromQColor(ColorDialog1->selectedColor()));
    PaintBox1Paint();
}

void TMainForm::FontBtnClick()
{
    const int dpi = PaintBox1->logicalDpiX();
    FontDialog1->setCurrentFont(FontForDialog(FFont, dpi));
    // What the dialog shows now, after its own choice among the installed
    // faces and sizes: whatever the user leaves so keeps the plot's value.
    const QFont shown = FontDialog1->currentFont();
    if (FontDialog1->exec() == QDialog::Accepted)
        FFont = FontFromDialog(FontDialog1->selectedFont(), shown, FFont, dpi);
    PaintBox1Paint();
}

void TMainForm::AlsBildspeichern1Click() { ImageExport.Run(this, Bitmap()); }

DiagramSize TMainForm::PrintSize() const
{
    DiagramSize size;
    size.AutoSize = AutoSize->isChecked();
    size.WidthMm = BreitEd->Value();
    size.HeightMm = HochEd->Value();
    return size;
}

void TMainForm::Drucken1Click()
{
    Printer.Print(PrintSize(), PaintBox1->logicalDpiX(), CurrentPlotSettings(), FormulaEngine1);
}

void TMainForm::Seitenansicht1Click()
{
    Printer.Preview(this, PrintSize(), PaintBox1->logicalDpiX(), CurrentPlotSettings(),
                    FormulaEngine1, [this] { Drucken1Click(); });
}

void TMainForm::Druckereinrichten1Click() { Printer.Setup(this); }

void TMainForm::Beenden1Click() { close(); }

void TMainForm::FormelnundFunktionen1Click() { ShowFormulaHelp(this); }

void TMainForm::ber1Click()
{
    if (FAboutBox)
        FAboutBox->exec();
}

QSize TMainForm::TrueSize() const
{
    // The screen's pixels at the resolution the bitmap was drawn at.
    const int screenDpi = FRendered ? FRendered->Density.DeviceDpi() : kScreenDpi;
    return TrueSizeDots(PrintSize(), FBitmap.size(), screenDpi);
}

void TMainForm::DiagrammKopieren1Click()
{
    const PlotSettings settings = CurrentPlotSettings();
    const QSize dots = TrueSize();
    // Every form is made here, on the one thread, before the handler
    // returns.
    QGuiApplication::clipboard()->setMimeData(
        PlotMimeData(EncodePng(Bitmap()), RenderSvg(settings, FormulaEngine1, dots),
                     RenderPdf(settings, FormulaEngine1, dots)));
}

} // namespace plotwerk
