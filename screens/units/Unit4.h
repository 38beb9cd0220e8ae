#pragma once

#include "screens/elements/window.h"

// The backdrop: the program's main window, covering the whole screen in the
// game's dark colour. It takes no input; closing it ends the program.
class TForm4 : public elements::Window {
    Q_OBJECT

public:
    TForm4();
    ~TForm4() override;

    void FormActivate();

signals:
    // The backdrop became active: the title screen comes up over it.
    void activated();

protected:
    void aboutToShow() override;
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Filled by the X server, where it can be.
    bool filledByServer_ = false;
};

// The one backdrop while it exists: its constructor sets it, its destructor
// clears it. The game itself never reads it; Screens links the screens.
extern TForm4* Form4;
