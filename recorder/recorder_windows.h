// Windows of the transient recorder. Each window grows its controls and handlers as its features are built.
#pragma once
#include <string>

#include "platform/ui/form.h"
#include "recorder/recorder_form.h"

class TForm5_rec : public ui::Form {
public:
    explicit TForm5_rec(ui::Component* owner);
};
extern TForm5_rec* Form5_rec;

class TPreviewForm_rec : public ui::Form {
public:
    explicit TPreviewForm_rec(ui::Component* owner);
};
extern TPreviewForm_rec* PreviewForm_rec;

class TAboutBox_rec : public ui::Form {
public:
    explicit TAboutBox_rec(ui::Component* owner);
};
extern TAboutBox_rec* AboutBox_rec;


class Tform_9rec : public ui::Form {
public:
    explicit Tform_9rec(ui::Component* owner);
};
extern Tform_9rec* form_9rec;
