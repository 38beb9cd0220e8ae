#include "screens/units/Unit4.h"

#include "screens/elements/window_hints.h"

#include <QWindow>

using namespace elements;

TForm4* Form4 = nullptr;

namespace {

constexpr WindowRow backdropWindowRow{.caption = "Form4",
                                      .clientWidth = 854, // replaced by the screen's size
                                      .clientHeight = 462,
                                      .fill = colours::darkFill,
                                      .placement = Placement::FullScreen,
                                      .enabled = false};

} // namespace

TForm4::TForm4() : Window(backdropWindowRow, {}, {}, PictureProvider{}) {
    Form4 = this;
    setMainWindow(true);
    onActivate = [this] { FormActivate(); };
}

TForm4::~TForm4() {
    if (Form4 == this)
        Form4 = nullptr;
}

void TForm4::FormActivate() {
    emit activated();
}

// The backdrop covers the whole screen in one colour: painted by the program
// it would hold megabytes of pixels and make the first screen wait for them.
// Done on every show, since the native window can be made anew.
void TForm4::aboutToShow() {
    winId();
    filledByServer_ = letServerFill(*windowHandle(), backdropWindowRow.fill);
    // Qt then neither keeps pixels for the window nor paints it.
    setAttribute(Qt::WA_PaintOnScreen, filledByServer_);
}

QPaintEngine* TForm4::paintEngine() const {
    return filledByServer_ ? nullptr : Window::paintEngine();
}

void TForm4::paintEvent(QPaintEvent* event) {
    if (!filledByServer_)
        Window::paintEvent(event);
}

// moc's code for the class, compiled here rather than in a file of its own that would parse
// the same Qt headers again.
#include "moc_Unit4.cpp"
