#pragma once
// The controls a handler disabled, enabled again on every way out of it.
#include <QWidget>
#include <vector>

namespace lv {

class Reenable {
public:
    void add(QWidget* w) {
        w->setEnabled(false);
        w->repaint();  // the run that follows gives the event loop no chance to show it
        widgets_.push_back(w);
    }
    void release() {
        for (QWidget* w : widgets_) w->setEnabled(true);
        widgets_.clear();
    }
    ~Reenable() { release(); }

private:
    std::vector<QWidget*> widgets_;
};

}  // namespace lv
