#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>

class OptimumHighlight;
class QAction;
class QMenu;
class TForm;
class TStringGrid;

// The way from a workspace to the steps of its problem: the item «Решение по шагам…» of its cost and
// assignment grids' menu, and the key F7. Both do nothing until a calculation (one that found an optimum, or
// found that the prohibitions leave none) keeps its problem; the item says why it is not offered. The steps
// shown follow the workspace: they go when its problem goes, come anew with its next calculation, and close
// when the workspace is hidden.
class WorkspaceSteps final : public QObject
{
    Q_OBJECT

public:
    // The problem's name is the one the steps' caption gives it.
    WorkspaceSteps(TForm *form, OptimumHighlight &optimum, QStringView problemName,
                   std::initializer_list<TStringGrid *> grids);

    QMenu *Menu() const;
    QAction *Item() const;
    // Brings the item up to date with the problem kept, as the menu does when it opens.
    void Update();
    // Shows the steps of the problem kept, where they are offered.
    void Open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void problemChanged();

    const OptimumHighlight &m_optimum;
    QString m_problemName;
    QMenu *m_menu;
    QAction *m_item;
};
