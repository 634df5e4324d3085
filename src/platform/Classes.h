#pragma once

#include <QChar>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <functional>

// The sender of every event handler.
using TObject = QObject;

class QFont;
class QKeyEvent;
class TBitBtn;
class TLabel;

using TNotifyEvent = std::function<void(TObject *sender)>;
using TKeyPressEvent = std::function<void(TObject *sender, QChar &key)>;

// The character a key types, as a classic window receives it, or a null character when it types none.
// Enter, Escape, Backspace and Ctrl with a letter type control characters; Tab and Delete type none.
// Alt with a key is a menu shortcut and types nothing, unless Ctrl is held too: Ctrl+Alt stands for AltGr.
QChar TypedCharacter(const QKeyEvent *event);

// Creates a control on a window's client area with its name, place and size,
// so that a window's constructor reads like its table of controls.
template <class Control>
Control *Create(QWidget *client, const char *name, const QRect &bounds)
{
    auto *control = new Control(client);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(bounds);
    return control;
}

// A label with its caption in its font.
TLabel *CreateLabel(QWidget *client, const char *name, const QRect &bounds, const QString &caption, const QFont &font);

// A button with its caption and, when a resource is named, its glyph of numGlyphs pictures.
TBitBtn *CreateButton(QWidget *client, const char *name, const QRect &bounds, const QString &caption,
                      const QString &glyph = QString(), int numGlyphs = 1);
