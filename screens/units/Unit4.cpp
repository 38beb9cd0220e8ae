#include "screens/units/Unit4.h"

using namespace elements;

TForm4* Form4 = nullptr;

namespace {

const WindowRow windowRow{.caption = "Form4",
                          .clientWidth = 854, // replaced by the screen's size
                          .clientHeight = 462,
                          .fill = colours::darkFill,
                          .placement = Placement::FullScreen,
                          .enabled = false};

} // namespace

TForm4::TForm4() : Window(windowRow, {}, {}, PictureProvider{}) {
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
