#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types the text into the widget as the keyboard does, a key press a character: a Latin character by its
// key, any other (Cyrillic) by its text alone, as a keyboard layout delivers it.
inline void typeCharacters(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
