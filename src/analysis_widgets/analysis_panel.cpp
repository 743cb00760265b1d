// The panel's widgets, built in code: a tree of formulas, kinds and points.
#include "analysis_widgets/analysis_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plotwerk {

namespace {

// Shows the sections as a tree and lets one point be selected and copied. Each point's item stores
// under this role its index into FEntries, which ShowPoints refills together with the tree;
// Selected follows that index back to the entry. Titles and the placeholder line store nothing and
// so never count as a selected point. Tree and FEntries must change together, or an index would
// lead to the wrong point.
constexpr int kEntryRole = Qt::UserRole;

} // namespace

AnalysisPanel::AnalysisPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Besondere Punkte"), parent)
{
    // Qt's main window finds a dock by its object name when it saves and restores the layout, so
    // the name must stay unique and unchanged.
    setObjectName(QStringLiteral("AnalysisPanel"));
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    auto* derivatives = new QHBoxLayout;
    derivatives->addWidget(new QLabel(QStringLiteral("Ableitung zeichnen:"), content));
    // The array counts from 0, while names and texts shown to the user count formulas from 1.
    for (int i = 0; i < 3; ++i) {
        DerivativeBoxes[i] = new QCheckBox(QStringLiteral("f′"), content);
        DerivativeBoxes[i]->setObjectName(QStringLiteral("DerivativeBox%1").arg(i + 1));
        DerivativeBoxes[i]->setAccessibleName(QStringLiteral("f′ von Formel %1").arg(i + 1));
        DerivativeBoxes[i]->setToolTip(
            QStringLiteral("Die erste Ableitung der Formel %1 gestrichelt zeichnen").arg(i + 1));
        derivatives->addWidget(DerivativeBoxes[i]);
    }
    derivatives->addStretch();
    layout->addLayout(derivatives);
    MarksInPrints = new QCheckBox(QStringLiteral("Punkte im Diagramm"), content);
    MarksInPrints->setObjectName(QStringLiteral("MarksInPrints"));
    MarksInPrints->setToolTip(QStringLiteral(
        "Die Punkte auch beim Drucken, Kopieren und Speichern als Bild einzeichnen"));
    layout->addWidget(MarksInPrints);
    PointTree = new QTreeWidget(content);
    PointTree->setObjectName(QStringLiteral("PointTree"));
    PointTree->setAccessibleName(QStringLiteral("Besondere Punkte"));
    PointTree->setHeaderHidden(true);
    PointTree->setColumnCount(1);
    PointTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(PointTree);
    setWidget(content);

    // Ctrl+C is the tree's own key, not a shortcut of the window's: in a
    // text field it stays the field's.
    auto* copy = new QAction(QStringLiteral("&Kopieren"), PointTree);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopySelected(); });
    PointTree->addAction(copy);
    // The tree's own actions become its context menu, so the copy action serves both the key and
    // the right click.
    PointTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Passes on the tree's changes as the panel's own signal; ShowPoints silences this path while
    // it rebuilds.
    connect(PointTree, &QTreeWidget::itemSelectionChanged, this, &AnalysisPanel::selectionChanged);
}

void AnalysisPanel::ShowPoints(const std::vector<PointSection>& sections,
                               const std::array<QColor, 3>& colors)
{
    // Has to come before the clearing: it reads both the tree and FEntries, and it holds a copy
    // that outlives them.
    const std::optional<PointEntry> before = Selected();
    // Keeps clear and setCurrentItem from reporting a change while the tree is half built. It
    // lasts to the end of the method.
    const QSignalBlocker quiet(PointTree);
    PointTree->clear();
    FEntries.clear();
    QTreeWidgetItem* reselect = nullptr;
    for (const PointSection& section : sections) {
        auto* top = new QTreeWidgetItem(PointTree, {QString::fromStdString(section.Title)});
        // The intersections have Curve 0, which would give an index below the array.
        if (section.Curve > 0)
            top->setForeground(0, colors[std::size_t(section.Curve - 1)]);
        if (section.Groups.empty())
            new QTreeWidgetItem(top, {QStringLiteral("keine besonderen Punkte")});
        for (const PointGroup& group : section.Groups) {
            QTreeWidgetItem* parent = top;
            // Intersections hang directly under their section, since their only group would repeat
            // its title.
            if (section.Curve > 0)
                parent = new QTreeWidgetItem(top, {QString::fromStdString(group.Title)});
            for (const PointEntry& entry : group.Entries) {
                auto* item = new QTreeWidgetItem(parent, {QString::fromStdString(entry.Text)});
                item->setForeground(0, colors[std::size_t(entry.Curve - 1)]);
                // The size before push_back is the index this entry is about to get.
                item->setData(0, kEntryRole, int(FEntries.size()));
                item->setToolTip(0, QString::fromStdString(entry.FullText));
                // Points are recognised again by their shown text, so one that moved only beyond
                // the tenth digit stays selected. With equal texts the first one wins.
                if (before && before->Text == entry.Text && !reselect)
                    reselect = item;
                FEntries.push_back(entry);
            }
        }
    }
    PointTree->expandAll();
    if (reselect)
        PointTree->setCurrentItem(reselect);
    // The blocker silences only the tree, so the panel can still emit. The signal is sent once,
    // and only if the selected point is no longer listed; a reselected one sends nothing, even if
    // its hidden digits changed.
    if (bool(before) != bool(Selected()))
        emit selectionChanged();
}

std::optional<PointEntry> AnalysisPanel::Selected() const
{
    const QList<QTreeWidgetItem*> items = PointTree->selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    // Titles and the placeholder hold no data under this role, which comes back as an invalid
    // QVariant.
    const QVariant index = items.first()->data(0, kEntryRole);
    if (!index.isValid())
        return std::nullopt;
    return FEntries.at(std::size_t(index.toInt()));
}

void AnalysisPanel::CopySelected() const
{
    // With no point selected the clipboard keeps what it had.
    if (const std::optional<PointEntry> entry = Selected())
        QApplication::clipboard()->setText(QString::fromStdString(entry->FullText));
}

} // namespace plotwerk
