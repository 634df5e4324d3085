#pragma once

#include <QChar>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <functional>

// The sender of every event handler.
using TObject = QObject;

class QKeyEvent;

using TNotifyEvent = std::function<void(TObject *sender)>;
using TKeyPressEvent = std::function<void(TObject *sender, QChar &key)>;

// A key that a classic window receives as a character (OnKeyPress), Enter, Escape and Backspace included;
// Tab, Delete and anything with Alt are not.
bool TypesCharacter(const QKeyEvent *event);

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
