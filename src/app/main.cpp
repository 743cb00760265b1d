// Start-up of Plotwerk: the application, the main window and the hidden
// about box, then the message loop until the main window closes.
#include "app/about/about_box.h"
#include "app/main_form.h"
#include "app/plotwerk_application.h"

int main(int argc, char* argv[])
{
    plotwerk::PlotwerkApplication app(argc, argv);
    plotwerk::UseLocaleDecimalSeparator();
    plotwerk::TMainForm MainForm;
    plotwerk::TAboutBox AboutBox(&MainForm);
    MainForm.SetAboutBox(&AboutBox);
    MainForm.show();
    app.exec();
    return 0;
}
