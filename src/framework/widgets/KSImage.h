#pragma once
#include <QLabel>
#include <functional>

// A picture that tells when the mouse enters and leaves it.
class TKSImage : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
