// What one run of the program holds while its message loop runs: the
// recovery files, the main window and its about box, as members made in
// the order they must be made and gone in the reverse one. The window's
// recovery writer refers to the recovery files until the window goes, so
// the files come first and go last; the about box, a child of the window,
// goes before it.
#pragma once

#include "app/about/about_box.h"
#include "app/main_form.h"
#include "session/recovery_files.h"

#include <QString>

namespace plotwerk {

struct ProgramWindow {
    explicit ProgramWindow(const QString& recoveryFolder)
        : Recovery(recoveryFolder), AboutBox(&MainForm)
    {
        MainForm.SetAboutBox(&AboutBox);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    RecoveryFiles Recovery;
    TMainForm MainForm;
    TAboutBox AboutBox;
};

} // namespace plotwerk
