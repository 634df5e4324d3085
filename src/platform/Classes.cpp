#include "Classes.h"

#include <QKeyEvent>

bool TypesCharacter(const QKeyEvent *event)
{
    if (event->text().isEmpty() || (event->modifiers() & Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return true;
    }
}
