// Start-up of Plotwerk: the application, the main window and the hidden
// about box, the window's session (recovery, a file from the command line),
// then the message loop until the main window closes. A clean end removes
// the recovery file; a crash or kill leaves it for the next start.
#include "app/about/about_box.h"
#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "document_window/session_start.h"
#include "session/recovery_files.h"

int main(int argc, char* argv[])
{
    plotwerk::PlotwerkApplication app(argc, argv);
    plotwerk::UseLocaleDecimalSeparator();
    plotwerk::TMainForm MainForm;
    plotwerk::TAboutBox AboutBox(&MainForm);
    MainForm.SetAboutBox(&AboutBox);
    plotwerk::RecoveryFiles recovery(plotwerk::DefaultRecoveryFolder());
    plotwerk::StartSession(*MainForm.Documents, recovery, QApplication::arguments().mid(1));
    MainForm.show();
    app.exec();
    recovery.Remove();
    return 0;
}
