// The widget classes behind the controls (private to the forms layer).
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include "platform/forms/controls.h"

namespace widgets {

TMouseButton mouseButton(const QMouseEvent* e);
TShiftState shiftOf(const QInputEvent* e);

// Forwards mouse presses, releases and double clicks of any widget to its control. With
// `clickOnRelease` a release inside the widget after a press is the control's click.
template <class Base> class Bridged : public Base {
public:
    template <class... A>
    explicit Bridged(TControl* control, bool clickOnRelease, A&&... args)
        : Base(std::forward<A>(args)...), control_(control), clickOnRelease_(clickOnRelease)
    {
    }
    TControl* control() const { return control_; }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        pressed_ = true;
        const QPoint p = e->position().toPoint();
        control_->userMouse(0, mouseButton(e), shiftOf(e), p.x(), p.y());
        Base::mousePressEvent(e);
        // The press belongs to the control under the mouse: the window behind it never sees it.
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        control_->userMouse(1, mouseButton(e), shiftOf(e), p.x(), p.y());
        if (clickOnRelease_ && pressed_ && e->button() == Qt::LeftButton && this->rect().contains(p))
            control_->userClick();
        pressed_ = false;
        Base::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        control_->userDblClick();
        Base::mouseDoubleClickEvent(e);
    }

private:
    TControl* control_;
    bool clickOnRelease_;
    bool pressed_ = false;
};

QColor qcolor(TColor c);

} // namespace widgets
