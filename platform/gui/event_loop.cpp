// The event queue and the ACCEPT loop: the widgets report their events here,
// and the program takes them one per pass.
#include <QCoreApplication>
#include <QEventLoop>

#include "window_impl.h"

namespace lafrance::gui {

namespace {
std::function<void()> gIdleHook;
}  // namespace

void setIdleHook(std::function<void()> hook) { gIdleHook = std::move(hook); }

void WindowImpl::report(int event, int control, DefaultAction def) {
    if (!open_) return;
    queue_.push_back({event, control, def});
    if (waiting_) waiting_->quit();
}

void WindowImpl::enterRegion(int number) {
    if (entered_ == number) return;
    // At most one region counts as entered: the old one is left first.
    if (entered_ != 0) leaveRegion(entered_);
    entered_ = number;
    report(EVENT::MouseIn, number);
}

void WindowImpl::leaveRegion(int number) {
    if (entered_ != number) return;
    entered_ = 0;
    report(EVENT::MouseOut, number);
}

bool WindowImpl::acceptLoopBegin() {
    if (!open_ || ended_) return false;
    if (!started_) {
        started_ = true;
        display(0, 0, false);
    }
    while (queue_.empty() && !ended_ && open_) {
        if (gIdleHook) {
            // What the pass left for the toolkit settles before the hook looks.
            QCoreApplication::processEvents();
            if (!queue_.empty()) break;
            gIdleHook();
            QCoreApplication::processEvents();
        } else {
            QEventLoop loop;
            waiting_ = &loop;
            loop.exec();
            waiting_ = nullptr;
        }
    }
    if (queue_.empty() || ended_ || !open_) return false;
    current_ = queue_.front();
    queue_.pop_front();
    return true;
}

void WindowImpl::acceptLoopNext(PassEnd end) {
    if (!open_) return;
    if (end == PassEnd::Normal) {
        switch (current_.def) {
            case DefaultAction::None: break;
            case DefaultAction::Close:
                ended_ = true;
                top_->hide();
                break;
        }
    }
    display(0, 0, false);
}

}  // namespace lafrance::gui
