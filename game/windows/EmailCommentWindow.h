#pragma once
// EmailCommentWindow: the comment of an e-mail turn. The alert dialog with a side-coloured background, a
// multi-line text field and its own button places. Written while the local turn is recorded (the field editable,
// "OK" and "Cancel", Enter starts a new line), read when the opponent's turn is replayed (read-only, one "OK" that
// Enter or the letter O chooses). The field takes at most 254 characters; while the window is not the active one
// its text cannot be changed.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zString.h"
#include "game/windows/AlertDialog.h"

class zEditPane;

class EmailCommentWindow : public AlertDialog {
public:
    static constexpr uint16_t kTextLimit = 254;
    static constexpr int32_t kFieldLeft = 24;
    static constexpr int32_t kFieldTop = 26;
    static constexpr int32_t kFieldRight = 329;
    static constexpr int32_t kFieldBottom = 120;

    // Builds and opens the window (not shown yet). "exNilPtr" when the font or the field cannot be made.
    EmailCommentWindow();
    // The field goes, then the dialog.
    ~EmailCommentWindow() override;

    // Shows the text, editable or read-only, and waits for a button: 0 the first ("OK"), 1 "Cancel". On return
    // the text holds the field's text, also after a read-only run.
    int32_t Run(zString& text, bool editable);

    // ---- dialog and window overrides ----
    // The background, the content size and the two button places; then the field is shown. The arguments are
    // not used.
    void Setup(const zString& text, int32_t kind) override;
    // The background; the field and the buttons draw themselves.
    void Draw(const zRect& rect) override;
    // The field writable again (when written in) with the caret in it.
    void Activate() override;
    // The field read-only.
    void Deactivate() override;

    zEditPane* EditPane() const { return mEditPane.get(); }
    bool IsEditable() const { return mEditable != 0; }

protected:
    void DescribeForObserver(zDialogInfo& info) const override;

private:
    std::unique_ptr<zEditPane> mEditPane;
    uint8_t mEditable = 0;
    zColor mBackColors[3];
    zColor mTextColors[3];
};

// A comment window run once and closed: `text` (capacity bytes) shows the comment, of which at most 255 bytes up
// to the first zero are taken; an edited text comes back terminated within the capacity. Answers the button chosen
// (0 "OK").
int32_t runEmailComment(char* text, size_t capacity, bool editable);
