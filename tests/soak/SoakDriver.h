#pragma once

#include "GridInvariants.h"

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <random>

class QWidget;
class TBitBtn;
class TForm;

// A user who does anything at all: from a seed, random clicks, drags, key presses, size texts and
// title-bar closes go to every visible window in turn, message boxes are answered as they come, and
// the grids are checked along the way. After the last event it presses "Выход".
class SoakDriver final : public QObject
{
    Q_OBJECT

public:
    struct Figures
    {
        int events = 0;
        int clicks = 0;
        int drags = 0;
        int keys = 0;
        int sizeTexts = 0;
        int closes = 0;
        int messageBoxes = 0;
        int checks = 0;
        long long largestGrid = 0;
        qint64 longestEventMs = 0;
        qint64 elapsedMs = 0;
        QMap<QString, int> perWindow;
    };

    // Stops sending at the given number of events or when the time is up, whichever comes first.
    SoakDriver(std::uint32_t seed, int events, qint64 budgetMs);

    // Starts sending once the message loop runs; the windows must exist by then.
    void start();

    const Figures &figures() const;
    // A few of the texts the message boxes showed.
    QStringList messages() const;
    // The first fault seen: a broken grid rule, an event that took too long, a program that did not end.
    QString failure() const;
    // Whether the run came to its final "Выход".
    bool ended() const;

private:
    void step();
    void act(TForm *form);
    void click(TForm *form, bool twice);
    void drag(TForm *form);
    void pressKey(TForm *form);
    void enterSizeText(TForm *form);
    void closeWindow(TForm *form);
    void checkGrids();
    void finish();
    void fail(const QString &what);

    TForm *nextWindow();
    // A point on a random visible control of the window, as the window's own coordinates.
    QPoint randomPoint(TForm *form);
    // The widget a click at a random point would reach, and the point in its coordinates; none for "Выход".
    QWidget *widgetUnderRandomPoint(TForm *form, QPoint &local);
    bool endsProgram(const QWidget *widget) const;
    int below(int bound);

    std::mt19937 m_random;
    const int m_events;
    const qint64 m_budgetMs;
    std::unique_ptr<GridInvariants> m_invariants;
    Figures m_figures;
    QElapsedTimer m_clock;
    QTimer m_endWatch;
    QString m_failure;
    QSet<QString> m_messages;
    QPointer<TBitBtn> m_exitButton;
    std::size_t m_turn = 0;
    int m_splashTurns = 0;
    int m_finishTries = 0;
    bool m_ended = false;
};
