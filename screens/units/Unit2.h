#pragma once

#include "screens/elements/window.h"

// The result screen: the score of the round and the way out of the program.
class TForm2 : public elements::Window {
    Q_OBJECT

public:
    explicit TForm2(const elements::PictureProvider& pictures);
    ~TForm2() override;

    // The game screen hands its score text over, unchanged.
    void setScore(const QString& score);
    QString score() const;

    void Label3Click();
    void Label3MouseMove();
    void Label3MouseLeave();

    elements::Label& Label2; // the score
    elements::Label& Label3; // "Ausgang"

signals:
    // "Ausgang" was clicked: the program ends.
    void quitClicked();
};

// The one result screen while it exists: its constructor sets it, its destructor
// clears it. The game itself never reads it; Screens links the screens.
extern TForm2* Form2;
