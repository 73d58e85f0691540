#pragma once
// StatePictureButton: a push button with five more pictures, one of which, chosen by the state, is drawn to the
// right of the main picture. The main picture is never dimmed or grey; the state picture tells the state:
// state 0 picture 0, 1 picture 1, 2 picture 3, 3 picture 2 while pressed and picture 1 otherwise, 4 picture 2.
// States 2 and 3 are set by the owner; a press in them highlights and tracks as usual, and the release only
// takes the pressed look away again (no sound, no click).
#include <cstdint>
#include <memory>

#include "framework/ui/PushButton.h"

class StatePictureButton : public PushButton {
public:
    static constexpr int32_t kStatePictureCount = 5;

    // A new button, opened and shown by its constructor. "exNilPtr" when the button or one of its pictures
    // cannot be made.
    static StatePictureButton* Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName,
                                      const char* const stateNames[kStatePictureCount]);

    // The state pictures lie right of the up picture; the pane is as wide as both (state picture 0's width) and
    // as high as the up picture, and its hit rectangle is the up picture's area.
    StatePictureButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName,
                       const char* const stateNames[kStatePictureCount]);
    ~StatePictureButton() override;

    // The constructor opens the button.
    void Open() override {}
    void Draw(const zRect& rect) override;
    bool MouseUp(zEvent& event) override;

    // The state picture drawn for the state and highlight now (-1: none).
    int32_t ShownStatePicture() const;
    zPicture* StatePicture(int32_t index) const { return mStatePictures[index].get(); }

protected:
    void UpdatePictureCanvases() override;

private:
    std::unique_ptr<zPicture> mStatePictures[kStatePictureCount];
};
