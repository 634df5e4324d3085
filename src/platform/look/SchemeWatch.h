#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QEvent;

// Whether the desktop's scheme is a high-contrast one, asked once and kept until the scheme changes: every
// marked grid cell wants it at each paint, and on Windows the question costs two system calls. A switch of
// scheme reaches the application as a change of its palette or of the theme, and either drops the answer, so
// that the next paint asks again.
class SchemeWatch final : public QObject
{
    Q_OBJECT

public:
    // To be made once the application object exists; without one the question is asked every time.
    explicit SchemeWatch(std::function<bool()> highContrast, QObject *parent = nullptr);
    ~SchemeWatch() override;

    bool HighContrast() const;
    // Drops the answer kept, for a question that now reads another source (another desktop).
    void Forget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_highContrast;
    mutable std::optional<bool> m_answer;
    bool m_watching = false;
};
