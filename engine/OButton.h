// The push button: a control whose look comes from one clip file, split by frame index into
// normal, hover and pressed animations, with a centred text label on top.
#pragma once
#include "engine/Ocontrol.h"

class OButton : public OControl {
public:
    OButton(const char* label, const char* clipPath, int normalStart, int hoverStart,
            int pressedStart, bool focusable);

    void ReleaseContent() override;                                     // slot 1
    OGraph* Clone() override;                                           // slot 5
    void RequestRepaint(OGraph* source, bool hide, ORect& area) override; // slot 17
    void SetText(const char* text) override;                            // slot 21
    void SetFont(const OFont& font) override;                           // slot 22
    const char* GetText() override;                                     // slot 23
    void UpdateState() override;                                        // slot 24

    bool CopyFrom(const OButton* source);
    // The label text, or null while the label is gone.
    OText* Label() const;
    // The font a new button's label is written in.
    static OFont LabelFont();

    // The button's children, in this order (CopyFrom relies on it).
    OClip* normalClip = nullptr;
    OClip* hoverClip = nullptr;
    OClip* pressedClip = nullptr;
    OGroup* labelGroup = nullptr;

protected:
    // Takes the four links from the children in their order.
    void LinkChildren();
};
