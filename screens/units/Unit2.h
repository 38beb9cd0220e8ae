#pragma once

#include "screens/elements/window.h"

// The result screen: the score of the round and the way out of the program.
class TForm2 : public elements::Window {
public:
    explicit TForm2(const elements::PictureProvider& pictures);
    ~TForm2() override;

    // The game screen hands its score text over, unchanged.
    void setScore(const QString& score);
    QString score() const;

    void Label3Click();
    void Label3MouseMove();
    void Label3MouseLeave();

private:
    elements::Label& scoreLabel_; // Label2
};

extern TForm2* Form2;
