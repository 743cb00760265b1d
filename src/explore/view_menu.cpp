// The menu "Ansicht": zoom in and out around the centre and go back to the
// ranges typed last. The window places it in its menu bar.
#include "explore/plot_explorer.h"

#include <QAction>
#include <QMenu>

namespace plotwerk {

void PlotExplorer::CreateMenu(QWidget* window)
{
    FMenu = new QMenu(QStringLiteral("&Ansicht"), window);
    FMenu->setObjectName(QStringLiteral("Ansicht1"));
    FZoomIn = FMenu->addAction(QStringLiteral("&Vergrößern"));
    FZoomIn->setObjectName(QStringLiteral("Vergroessern1"));
    FZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)});
    FZoomOut = FMenu->addAction(QStringLiteral("Ver&kleinern"));
    FZoomOut->setObjectName(QStringLiteral("Verkleinern1"));
    FZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    FMenu->addSeparator();
    FReset = FMenu->addAction(QStringLiteral("Ansicht &zurücksetzen"));
    FReset->setObjectName(QStringLiteral("AnsichtZuruecksetzen1"));
    FReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(FZoomIn, &QAction::triggered, this, [this] { ZoomAtCentre(kZoomPerNotch); });
    connect(FZoomOut, &QAction::triggered, this, [this] { ZoomAtCentre(1 / kZoomPerNotch); });
    connect(FReset, &QAction::triggered, this, [this] { ResetView(); });
}

} // namespace plotwerk
