// The menu "Ansicht": zoom in and out around the centre and go back to the
// ranges typed last, placed before "Hilfe".
#include "app/plot_explorer.h"

#include "app/main_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace plotwerk {

// Builds a menu of three actions and ties each trigger to this explorer's own zoom and reset
// methods. The form's menu bar and its Hilfe1 menu have to exist before the call, since the new
// menu is inserted relative to them.
void PlotExplorer::CreateMenu()
{
    FMenu = new QMenu(QStringLiteral("Ansicht"), &FForm);
    FMenu->setObjectName(QStringLiteral("Ansicht1"));
    FZoomIn = FMenu->addAction(QStringLiteral("Vergrößern"));
    FZoomIn->setObjectName(QStringLiteral("Vergroessern1"));
    // On keyboards where plus sits on a shifted key, Ctrl and plus arrive with Shift held; the
    // second sequence catches that.
    FZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    FZoomOut = FMenu->addAction(QStringLiteral("Verkleinern"));
    FZoomOut->setObjectName(QStringLiteral("Verkleinern1"));
    FZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    FMenu->addSeparator();
    FReset = FMenu->addAction(QStringLiteral("Ansicht zurücksetzen"));
    FReset->setObjectName(QStringLiteral("AnsichtZuruecksetzen1"));
    FReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(FZoomIn, &QAction::triggered, this, [this] { ZoomAtCentre(kZoomPerNotch); });
    // The reciprocal factor lets one step out cancel one step in.
    connect(FZoomOut, &QAction::triggered, this, [this] { ZoomAtCentre(1 / kZoomPerNotch); });
    connect(FReset, &QAction::triggered, this, [this] { ResetView(); });
    FForm.menuBar()->insertMenu(FForm.Hilfe1->menuAction(), FMenu);
}

} // namespace plotwerk
