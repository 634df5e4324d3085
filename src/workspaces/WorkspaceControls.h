#pragma once

#include <QRect>
#include <QString>

class QWidget;
class TBitBtn;
class TSpinEdit;

// The controls the three workspaces have in common, each made in one call of their constructors.

// A size spin edit from 1 to 1000000000 showing 1; its OnChange is bound afterwards, so the start fires nothing.
TSpinEdit *createSizeEdit(QWidget *client, const char *name, const QRect &bounds);

enum class WorkspaceButton { Calculate, Clear, Return, Fill };

// One of the four workspace buttons with its caption and glyph.
TBitBtn *createWorkspaceButton(QWidget *client, const char *name, const QRect &bounds, WorkspaceButton button);
